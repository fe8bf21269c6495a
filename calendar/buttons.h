// The calendar screen's buttons: the seven commands of the right panel, Notes and Esc, drawn raised or
// pressed (light and dark swapped, the label engraved) and clicked strictly inside their panels.
#pragma once

#include <cstdint>

#include "common/drawvga.h"
#include "common/program.h"
#include "common/rectangle.h"
#include "common/scrollin.h"

// The command buttons of the right panel: their place, their label and their key.
struct Command {
  Rectangle panel;
  int16_t labelX, labelY;
  const char* label;
  int16_t light, fill, hotKey;
  int16_t key;
};
inline const Command kCommands[] = {
    {{443, 100, 580, 122}, 456, 108, "-    Prev Year", 15, 7, 0, '-'},
    {{443, 123, 580, 145}, 456, 131, "+    Next Year", 15, 7, 0, '+'},
    {{443, 146, 580, 168}, 456, 154, "\x1B   Prev Month", 15, 7, 0, key_code::kLeft},
    {{443, 169, 580, 191}, 456, 177, "\x1A   Next Month", 15, 7, 0, key_code::kRight},
    {{443, 192, 580, 214}, 456, 199, "\x18     Prev Day", 15, 7, 0, key_code::kUp},
    {{443, 215, 580, 237}, 456, 222, "\x19     Next Day ", 15, 7, 0, key_code::kDown},
    {{443, 238, 580, 260}, 458, 245, "Erase Notes", 11, 3, 1, 'E'},
};
inline const Command kNotesButton{{364, 77, 422, 112}, 373, 92, "Notes", 11, 3, 1, 'N'};
inline const Command kEscButton{{45, 77, 90, 112}, 55, 92, "Esc", 12, 4, 0, key_code::kEsc};

inline void DrawCommand(Program& prog, const Command& command, bool pressed) {
  const Rectangle& p = command.panel;
  DrawPanel(prog, p.x1, p.y1, p.x2, p.y2, pressed ? 8 : command.light, pressed ? command.light : 8,
            command.fill, command.fill, -1);
  int16_t x = command.labelX;
  DrawLabel(prog, command.label, x, command.labelY, 1, command.light, 8, command.hotKey, pressed ? 1 : 0);
}
