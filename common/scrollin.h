// SCROLLIN: the one-line input field of the graphical programs and two small text printers.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

// Key codes as EditField reports them and the suite's code passes keys around: 0 no key, 1 to 255 a
// character, minus the scan code for an extended key, 1000 a left click outside the field.
namespace key_code {
constexpr int16_t kNone = 0;
constexpr int16_t kBackspace = 8;
constexpr int16_t kTab = 9;
constexpr int16_t kEnter = 13;
constexpr int16_t kEsc = 27;
constexpr int16_t kUp = -72;
constexpr int16_t kDown = -80;
constexpr int16_t kLeft = -75;
constexpr int16_t kRight = -77;
constexpr int16_t kPgUp = -73;
constexpr int16_t kPgDn = -81;
constexpr int16_t kHome = -71;
constexpr int16_t kEnd = -79;
constexpr int16_t kIns = -82;
constexpr int16_t kDel = -83;
constexpr int16_t kCtrlLeft = -115;
constexpr int16_t kCtrlRight = -116;
constexpr int16_t kAltR = -19;
constexpr int16_t kAltC = -46;
constexpr int16_t kF1 = -59;
constexpr int16_t kF2 = -60;
constexpr int16_t kF3 = -61;
constexpr int16_t kClickOutside = 1000;
}  // namespace key_code

// The key code of a BIOS key word (scan code high, character low).
int16_t KeyCodeOf(uint16_t keyWord);

// One key from the keyboard buffer without waiting, as a key code: kNone when none is waiting.
int16_t ReadKeyNoWait(Program& prog);

// What an input field takes of the typed characters (the double quote is never taken).
namespace field_filter {
constexpr int16_t kAny = 0;        // every character unchanged (as every number not below)
constexpr int16_t kDigits = 1;     // "1234567890- "
constexpr int16_t kNumber = 2;     // "1234567890.^ed+-/ ", letters in either case
constexpr int16_t kNone = 3;       // no typed character: only the editing keys act
constexpr int16_t kUpperCase = 4;  // every character, a to z upper-cased
}  // namespace field_filter

// Edits text in a window of width cells at row, from the screen column `column`, over a working copy
// of maxLen characters, taking typed characters through filter (field_filter). Returns
// with text the working copy (maxLen characters, blank-padded), key the ending key code, column the
// cursor's screen column, offset the cursor's place in the window, foreground and background set to
// foregroundAfter and backgroundAfter, and the mouse pointer hidden.
void EditField(Program& prog, std::string& text, int16_t& offset, int16_t width, int16_t maxLen,
               int16_t filter, int16_t& key, int16_t row, int16_t& column, int16_t& foreground,
               int16_t& background, int16_t foregroundAfter, int16_t backgroundAfter);

// text with the suite's font on a filled background at a text cell (row and column from 1) or at a pixel.
void PrintCellText(Program& prog, const std::string& text, int16_t row, int16_t column, int16_t foreground,
                   int16_t background);
void PrintPixelText(Program& prog, const std::string& text, int16_t x, int16_t y, int16_t foreground,
                    int16_t background);
