// What one run of ORBA05 keeps: the routine library's record, the current database, its open file and
// the list window over it (count, top, loaded, cursor and the 16 row buffers).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/program.h"
#include "machine/pc.h"
#include "phonebook/phone_record.h"
#include "phonebook/profile.h"
#include "phonebook/record_file.h"

constexpr int kListRows = 16;

struct ListWindow {
  int32_t count = 0;   // records in the file
  int32_t top = 1;     // record shown in row 1
  int16_t loaded = 0;  // rows filled, 0 to 16
  int16_t cursor = 1;  // 1 to loaded + 1; loaded + 1 is the bottom-of-file row
  std::array<PhoneRecord, kListRows> rows{};
  PhoneRecord& Row(int16_t row) { return rows[static_cast<size_t>(row - 1)]; }
};

struct PhoneBook {
  explicit PhoneBook(machine::Pc& pc) : prog(pc, PhoneBookProfile()), database(prog, kPhoneRecordSize) {}

  Program prog;
  std::string DatabaseName;  // the current database's file name, without directory
  RecordFile database;       // open while the list screen is shown
  ListWindow window;
  std::string lastTimeText;  // the wait loops' last system time text seen
};
