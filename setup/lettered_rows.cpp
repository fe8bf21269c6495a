#include "setup/lettered_rows.h"

#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/drawboxf.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/menu_frame.h"
#include "common/scrollin.h"

namespace {

constexpr int16_t kMenuRowCount = 15;

int16_t RowY(int k) {
  return static_cast<int16_t>(148 + 16 * k);
}

}  // namespace

void DrawLetteredRow(Program& prog, int k, const std::string& text, bool pressed, const LetteredRowLook& look,
                     bool drawLabelsWhenBlank) {
  const auto row = static_cast<int16_t>(k + 10);
  const bool blank = TrimBothEnds(text).empty();
  if (pressed) {
    DrawItemBar(prog, row, 0, 8, 15, 7);
  } else {
    DrawItemBar(prog, row, blank ? 1 : 0, 15, 8, 7);
    if (blank && !drawLabelsWhenBlank) return;
  }
  const std::string letter(1, static_cast<char>(64 + k));
  int16_t x = look.letterX;
  DrawLabel(prog, letter, x, RowY(k), 1, pressed ? look.pressedLetterColour : 9, 8, 0, pressed ? 1 : 0);
  x = look.textX;
  DrawLabel(prog, text, x, RowY(k), 1, 15, 8, 0, pressed ? 1 : 0);
}

void PressLetteredRow(Program& prog, int k, const std::string& text, const LetteredRowLook& look) {
  DrawLetteredRow(prog, k, text, true, look);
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
