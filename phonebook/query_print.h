// VGAREPRT's printed output: the nine-line record blocks of the printed list, the address labels and
// the test labels, sent to the printer device "LPT" + the printer number of CONFIG.DAT. The device is
// opened at the first line printed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/program.h"
#include "phonebook/phone_record.h"

struct QueryPrinter {
  explicit QueryPrinter(Program& program) : prog(program) {}
  ~QueryPrinter();
  QueryPrinter(const QueryPrinter&) = delete;
  QueryPrinter& operator=(const QueryPrinter&) = delete;

  Program& prog;
  int16_t number = 1;       // CONFIG.DAT line 6
  int16_t pageLength = 66;  // CONFIG.DAT line 7
  int16_t linesOnPage = 2;
  uint16_t handle = 0;
  bool isOpen = false;
  bool failed = false;  // the device could not be opened or refused a line
};

// The printer number and page length of CONFIG.DAT.
void ReadQueryPrinterSettings(QueryPrinter& printer);
// Sends the lines, each ended by CR LF; false once the device failed.
bool PrintLines(QueryPrinter& printer, const std::vector<std::string>& lines);
void ClosePrinter(QueryPrinter& printer);

// The nine lines of a record's block; label1 and label2 are the phone labels.
std::vector<std::string> RecordBlockLines(const PhoneRecord& record, const std::string& label1,
                                          const std::string& label2);
// The six lines of a record's address label.
std::vector<std::string> LabelLines(const PhoneRecord& record);
// The six lines of a test label.
std::vector<std::string> TestLabelLines();
// The empty lines that end a page before a block when the block would not fit (none for a page length
// that leaves no room); lines on the page start again at 2.
std::vector<std::string> PageBreakLines(QueryPrinter& printer);
