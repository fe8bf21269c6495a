// The keys and clicks of the wait loops of menus and questions: upper-casing, and the poll of a question
// that is answered by a key or by a left click on one of its buttons while the clock keeps running.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "common/panel_button.h"
#include "common/program.h"
#include "common/rectangle.h"

// The letters a to z as A to Z; every other key code unchanged.
int16_t UpperCaseKey(int16_t key);

// A button of a question: a left click strictly inside area gives key.
struct AnswerArea {
  Rectangle area;
  int16_t key;
};

// The area of a button, answering key.
AnswerArea AnswerAreaOf(const PanelButton& button, int16_t key);

// Polls until a key (upper-cased) or a click with the left button alone gives the key of one of the
// areas, and returns it; the clock is redrawn whenever the time of day changes.
int16_t AwaitAnswer(Program& prog, std::span<const AnswerArea> areas);
// The same; clicked tells whether a click gave the answer. After a key the mouse was not read, and a
// caller that waits for the release only then leaves a click that follows the key to its next read.
int16_t AwaitAnswer(Program& prog, std::span<const AnswerArea> areas, bool& clicked);
inline int16_t AwaitAnswer(Program& prog, std::initializer_list<AnswerArea> areas) {
  return AwaitAnswer(prog, std::span<const AnswerArea>(areas.begin(), areas.size()));
}

// The clock hook of the wait loops: redraws the clock when the time of day's text differs from
// lastTime, which is then updated.
void KeepClock(Program& prog, std::string& lastTime);
