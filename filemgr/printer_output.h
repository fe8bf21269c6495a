// Lines sent to a printer device ("LPT1") opened as a file, each ended with CR LF, and the column
// padding the printed pages use.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

struct PrinterOutput {
  explicit PrinterOutput(Program& program) : prog(program) {}
  ~PrinterOutput();
  PrinterOutput(const PrinterOutput&) = delete;
  PrinterOutput& operator=(const PrinterOutput&) = delete;

  Program& prog;
  uint16_t handle = 0;
  bool isOpen = false;
};

// Opens printer port n (1 = LPT1): true when the device could be opened.
bool OpenPrinter(PrinterOutput& printer, int16_t port);
// One line; false when the device refused it.
bool PrintLine(PrinterOutput& printer, const std::string& line);
void ClosePrinter(PrinterOutput& printer);

// text padded with blanks so that what follows stands at 1-based column `column`.
std::string PadToColumn(const std::string& text, size_t column);
// An integer as it is printed: a blank (or "-") before the digits and a blank after them.
std::string PrintedNumber(int64_t value);
