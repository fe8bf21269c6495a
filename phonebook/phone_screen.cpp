/*
 * Holds the input, drawing and waiting helpers that the phone book's screens share.
 */
#include "phonebook/phone_screen.h"

#include <algorithm>
#include <cmath>

#include "common/colours.h"
#include "common/devices.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/scrollin.h"

using namespace colour;

int16_t EditFieldText(Program& prog, std::string& text, int16_t width, int16_t maxLen, int16_t filter,
                      int16_t row, int16_t column) {
  int16_t offset = 1, key = 0, foreground = kBlue, background = kLightGrey;
  EditField(prog, text, offset, width, maxLen, filter, key, row, column, foreground, background, kBlack,
            kLightGrey);
  return key;
}

int32_t RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
  // gives 4, where std::round would give 3 for the first.
  return static_cast<int32_t>(std::nearbyint(value));
}

void DrawTitleStrip(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const std::string& text,
                    int16_t x, int16_t y, int16_t dx, int16_t size) {
  DrawStripedStrip(prog, x1, y1, x2, y2);
  DrawShadowText(prog, text, x, y, dx, 0, size);
}

// Polls until a key or left click matches; other keys are read and dropped. Area keys must be
// upper case to match, and the first match in list order wins. It returns while the mouse button
// may still be down, so the wait for release is left to the caller, for instance through
// PressButton.
int16_t AwaitButton(PhoneBook& book, std::initializer_list<AnswerArea> areas, bool keepClock) {
  Program& prog = book.prog;
  ShowMouseCursor(prog);
  while (true) {
    if (keepClock) KeepClock(prog, book.lastTimeText);
    const int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouseState(prog, x, y, buttons);
    for (const AnswerArea& area : areas) {
      if ((key != 0 && key == area.key) || (buttons == 1 && area.area.StrictlyContains(x, y))) {
        HideMouseCursor(prog);
        return area.key;
      }
    }
  }
}

void PressButton(Program& prog, const PanelButton& button) {
  DrawPanelButton(prog, button, ButtonLook::kPressed);
  WaitMouseRelease(prog);
}

std::string Shown(std::string text) {
  // Works on a copy and keeps the length, so the stored record is unchanged and columns stay
  // aligned.
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}
