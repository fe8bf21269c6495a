// The calendar screen's buttons: the seven commands of the right panel, Notes and Esc, drawn raised or
// pressed (light and dark swapped, the label engraved) and clicked strictly inside their panels.
#pragma once

#include <cstdint>

#include "common/program.h"
#include "common/rectangle.h"

// The command buttons of the right panel: their place, their label and their key.
struct Command {
  Rectangle panel;
  int16_t labelX, labelY;
  const char* label;
  int16_t light, fill, hotKey;
  int16_t key;
};
extern const Command kCommands[7];
extern const Command kNotesButton;
extern const Command kEscButton;

void DrawCommand(Program& prog, const Command& command, bool pressed);
