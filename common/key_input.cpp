#include "common/key_input.h"

#include <string>

#include "common/devices.h"
#include "common/frame.h"
#include "common/scrollin.h"
#include "common/strings.h"
#include "machine/pc.h"

int16_t UpperCaseKey(int16_t key) {
  return key >= 'a' && key <= 'z' ? static_cast<int16_t>(UpperCaseLetter(static_cast<char>(key))) : key;
}

void KeepClock(Program& prog, std::string& lastTime) {
  const std::string now = SystemTimeText(prog);
  if (now == lastTime) return;
  lastTime = now;
  std::string clock;
  UpdateClock(prog, clock);
}

AnswerArea AnswerAreaOf(const PanelButton& button, int16_t key) {
  return {button.box, key};
}

int16_t AwaitAnswer(Program& prog, std::span<const AnswerArea> areas) {
  bool clicked = false;
  return AwaitAnswer(prog, areas, clicked);
}

int16_t AwaitAnswer(Program& prog, std::span<const AnswerArea> areas, bool& clicked) {
  clicked = false;
  std::string lastTime = SystemTimeText(prog);
  while (true) {
    KeepClock(prog, lastTime);
    // A pass that takes a key answers by the key alone: a click read in the same pass would answer in
    // its place (S to skip, then a click on Delete, deleted the file meant to be skipped). The click
    // stays held until read and is seen in the next pass.
    const int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
    if (key != key_code::kNone) {
      for (const AnswerArea& area : areas) {
        if (key == area.key) return key;
      }
      continue;
    }
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouseState(prog, x, y, buttons);
    for (const AnswerArea& area : areas) {
      if (buttons == 1 && area.area.StrictlyContains(x, y)) {
        clicked = true;
        return area.key;
      }
    }
  }
}
