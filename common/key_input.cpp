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
  std::string lastTime = SystemTimeText(prog);
  while (true) {
    KeepClock(prog, lastTime);
    const int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouseState(prog, x, y, buttons);
    for (const AnswerArea& area : areas) {
      if (key == area.key) return key;
      if (buttons == 1 && area.area.StrictlyContains(x, y)) return area.key;
    }
  }
}
