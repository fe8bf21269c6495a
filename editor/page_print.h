// Pages of text on the printer device "LPT" + the printer number: each page starts with two empty
// lines, the head line and a rule of 79 "-", and ends, after pageLength - 12 rows, with the rule, the
// page line ("Page: " from column 36 with the number) and six empty lines more of the eight that start
// the next page. The last page ends with the rule, the page line with "tolvaren ORBA (tm) " and the
// version from column 54, and empty lines up to pageLength. No form feed is sent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/program.h"

// rowCount rows, row(i) for i = 1 .. rowCount. With stoppable, one key is taken from the keyboard
// before each row (other keys are dropped) and Esc stops the rows; the closing foot is still printed.
void PrintPages(Program& prog, int16_t printer, int16_t pageLength, const std::string& headLine, int rowCount,
                const std::function<std::string(int)>& row, bool stoppable);
