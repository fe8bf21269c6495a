// Small pieces the phone book's screens share: the input field in the phone book's colours, the
// half-to-even rounding of the click rows, the striped title strip with its shadowed text, and the
// wait for a key or a click on one of a screen's buttons.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/key_input.h"
#include "common/panel_button.h"
#include "phonebook/phone_book.h"

// EditField from offset 1 in blue on light grey, black on light grey after; text comes back
// blank-padded to maxLen. Returns the ending key.
int16_t EditFieldText(Program& prog, std::string& text, int16_t width, int16_t maxLen, int16_t filter,
                      int16_t row, int16_t column);

// value rounded to the nearest whole number, a half to the even neighbour.
int32_t RoundHalfEven(double value);

// A striped strip from (x1, y1) to (x2, y2) with a shadowed text at (x, y).
void DrawTitleStrip(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const std::string& text,
                    int16_t x, int16_t y, int16_t dx, int16_t size);

// Shows the pointer, waits for a key (upper-cased) or a left click strictly inside an area and returns
// its key; the clock runs when keepClock. The pointer is hidden again.
int16_t AwaitButton(PhoneBook& book, std::initializer_list<AnswerArea> areas, bool keepClock = true);

// The button drawn pressed and then the wait for the mouse buttons to be released.
void PressButton(Program& prog, const PanelButton& button);

// Zero bytes as blanks: how a field the user never visited is shown, printed and dialled.
std::string Shown(std::string text);
