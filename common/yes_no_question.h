// The Yes/No questions: a panel with the question in shadowed text on a striped strip
// and a Yes and a No button, answered by Y, N or a left click on a button.
#pragma once

#include <cstdint>
#include <string>

#include "common/key_input.h"
#include "common/panel_button.h"
#include "common/program.h"

struct YesNoQuestion {
  struct Rectangle {
    int16_t x1, y1, x2, y2;
  };
  struct TextPlace {
    int16_t x, y, dx;
  };
  Rectangle panel;
  Rectangle strip;  // the striped strip under the question
  TextPlace text;
  PanelButton yes, no;
  AnswerArea yesArea, noArea;  // where a click answers, strictly inside
};

// Asks the question; true for Yes. The chosen button is drawn pressed and the mouse released before it
// returns.
bool AskYesNo(Program& prog, const YesNoQuestion& layout, const std::string& question);
