/*
 * Draws the rows of a lettered list and turns keys and clicks into the letter chosen.
 * DrawLetteredRow gives row k its bar, letter and text, and PressLetteredRow redraws a chosen row
 * as pressed before its page opens. The waits are polling loops that upper-case each typed key,
 * replace it when the mouse is on something clickable, and keep the clock going between polls.
 * Callers get back a key code and find their item from key - 'A'.
 */
#include "setup/lettered_rows.h"

#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/drawboxf.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/menu_frame.h"
#include "common/scrollin.h"

namespace {

constexpr int16_t kMenuRowCount = 15;
constexpr Rectangle kEscButton{122, 122, 166, 159};  // the page frame's Esc button

// Rows are 16 pixels apart: row 1 is at y 164 and row 15 at y 388.
int16_t RowY(int k) {
  return static_cast<int16_t>(148 + 16 * k);
}

}  // namespace

RowState MenuRowState(const std::string& text) {
  return TrimBothEnds(text).empty() ? RowState::kFlat : RowState::kRaised;
}

void DrawLetteredRow(Program& prog, int k, const std::string& text, RowState state,
                     const LetteredRowLook& look) {
  const auto row = static_cast<int16_t>(k + 10);
  const bool pressed = state == RowState::kPressed;
  if (pressed) {
    DrawItemBar(prog, row, 0, 8, 15, 7);
  } else {
    DrawItemBar(prog, row, state == RowState::kRaised ? 0 : 1, 15, 8, 7);
    // A flat row ends here with no letter, while kFlatLabelled goes on to get its letter and text.
    if (state == RowState::kFlat) return;
  }
  const std::string letter(1, static_cast<char>(64 + k));
  int16_t x = look.letterX;
  DrawLabel(prog, letter, x, RowY(k), 1, pressed ? look.pressedLetterColour : 9, 8, 0, pressed ? 1 : 0);
  x = look.textX;
  DrawLabel(prog, text, x, RowY(k), 1, 15, 8, 0, pressed ? 1 : 0);
}

void PressLetteredRow(Program& prog, int k, const std::string& text, const LetteredRowLook& look) {
  DrawLetteredRow(prog, k, text, RowState::kPressed, look);
  WaitMouseRelease(prog);
}

int16_t AwaitLetteredKey(Program& prog, char lastLetter) {
  std::string lastTime = SystemTimeText(prog);
  while (true) {
    int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
    MapMenuClickToKey(prog, key, kMenuRowCount);
    if (key == key_code::kEsc || key == key_code::kTab || (key >= 'A' && key <= lastLetter)) return key;
    KeepClock(prog, lastTime);
  }
}

int16_t AwaitLetteredChoice(Program& prog, char lastLetter) {
  ShowMouseCursor(prog);
  const int16_t key = AwaitLetteredKey(prog, lastLetter);
  HideMouseCursor(prog);
  // The callers have no case for Tab and would index their tables with it, so this relies on the
  // log-off not coming back.
  if (key == key_code::kTab) prog.LogOff(prog);
  if (key == key_code::kEsc) {
    DrawMenuEscPressed(prog);
    WaitMouseRelease(prog);
  }
  return key;
}

int16_t AwaitListKey(Program& prog, const ListClicks& list, char lastLetter,
                     std::initializer_list<AnswerArea> extra) {
  std::string lastTime = SystemTimeText(prog);
  while (true) {
    int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouseState(prog, x, y, buttons);
    if (buttons == 1) {
      if (kTabButton.StrictlyContains(x, y)) key = key_code::kTab;
      if (kEscButton.StrictlyContains(x, y)) key = key_code::kEsc;
      for (const AnswerArea& area : extra) {
        if (area.area.StrictlyContains(x, y)) key = area.key;
      }
      // A click 20 pixels below origin gives 20 / 16 + 64 = 65, the letter "A". One below the last
      // row gives a letter past lastLetter, which the test further down ignores.
      if (list.x1 < x && x < list.x2 && y >= list.top)
        key = static_cast<int16_t>((y - list.origin) / 16 + 64);
    }
    if (key == key_code::kTab) {
      HideMouseCursor(prog);
      prog.LogOff(prog);
    }
    if (key == key_code::kEsc || (key >= 'A' && key <= lastLetter)) return key;
    // The typed key is upper-cased by now, so a letter in extra has to be given as a capital to
    // match.
    for (const AnswerArea& area : extra) {
      if (key == area.key) return key;
    }
    KeepClock(prog, lastTime);
  }
}
