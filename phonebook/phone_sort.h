// The order of the sort: records by one field as stored (padding and zero bytes included), the letters
// a to z compared as capitals, equal keys keeping their order.
#pragma once

#include <cstdint>
#include <vector>

#include "phonebook/phone_record.h"

// The record numbers (from 0) of records[0 .. count - 1], a flat array of 302-byte records, in sorted order.
std::vector<int32_t> SortedOrder(const char* records, int32_t count, PhoneField field);
