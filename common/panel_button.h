// The buttons of questions and dialogs: a raised panel (or a bevelled box) with its
// label, drawn raised or pressed (light and dark swapped, the label engraved).
#pragma once

#include <cstdint>

#include "common/program.h"
#include "common/rectangle.h"

enum class ButtonShape { kPanel, kBevelBox };

struct PanelButton {
  Rectangle box;
  int16_t light;  // the label's colour too
  int16_t fill;   // the frame's colour too
  const char* label;
  int16_t labelX, labelY;
  int16_t dx;
  int16_t hotKey;  // 1 underlines the label's first letter
  ButtonShape shape = ButtonShape::kPanel;
};

enum class ButtonLook { kRaised, kPressed };

void DrawPanelButton(Program& prog, const PanelButton& button, ButtonLook look);
