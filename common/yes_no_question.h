// The Yes/No questions: a panel with the question in shadowed text on a striped strip
// and a Yes and a No button, answered by Y, N or a left click on a button.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/key_input.h"
#include "common/panel_button.h"
#include "common/program.h"
#include "common/rectangle.h"

struct YesNoQuestion {
  struct TextPlace {
    int16_t x, y, dx;
  };
  Rectangle panel;
  Rectangle strip;  // the striped strip under the question
  TextPlace text;
  PanelButton yes, no;
  // Where a click answers No, when that is not the whole No button (a click on Yes is always the button).
  std::optional<Rectangle> noArea;
  // Tab (typed, or a click on the Tab button) logs off instead of being ignored.
  bool tabLogsOff = false;
};

// Asks the question; true for Yes. drawBeforeAnswer, when given, draws more of the page once the question
// is shown and before the answer is read. The chosen button is drawn pressed and the mouse released before
// it returns.
bool AskYesNo(Program& prog, const YesNoQuestion& layout, const std::string& question,
              const std::function<void()>& drawBeforeAnswer = {});
