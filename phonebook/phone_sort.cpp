/*
 * Copies one field of each record, capitalised, into a flat table of keys and stably sorts the
 * record numbers by those keys; the records themselves are only read.
 */
#include "phonebook/phone_sort.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "common/strings.h"

std::vector<int32_t> SortedOrder(const char* records, int32_t count, PhoneField field) {
  const FieldPlace place = PlaceOf(field);
  const size_t width = static_cast<size_t>(place.width);
  std::vector<unsigned char> keys(static_cast<size_t>(count) * width);
  for (int32_t i = 0; i < count; ++i) {
    const char* from = records + static_cast<size_t>(i) * kPhoneRecordSize + place.offset;
    unsigned char* to = keys.data() + static_cast<size_t>(i) * width;
    for (size_t k = 0; k < width; ++k) {
      const auto c = static_cast<unsigned char>(from[k]);
      to[k] = static_cast<unsigned char>(UpperCaseLetter(static_cast<char>(c)));
    }
  }
  std::vector<int32_t> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  // memcmp compares the whole width as unsigned bytes, so bytes from 0x80 up sort after the plain
  // letters and a zero byte sorts before a blank.
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return std::memcmp(keys.data() + static_cast<size_t>(a) * width,
                       keys.data() + static_cast<size_t>(b) * width, width) < 0;
  });
  return order;
}
