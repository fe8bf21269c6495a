/*
 * Paints the calendar's buttons from constant tables that keep a button's rectangle, label,
 * colours and key together, so one routine draws them all, raised or pressed.
 */
#include "calendar/buttons.h"

#include "common/colours.h"
#include "common/drawvga.h"
#include "common/scrollin.h"

using namespace colour;

// Rows follow at a pitch of 23 pixels, 100 to 122 and then 123 to 145, so neighbouring panels meet
// without overlapping.
const Command kCommands[7] = {
    {{443, 100, 580, 122}, 456, 108, "-    Prev Year", kWhite, kLightGrey, 0, '-'},
    {{443, 123, 580, 145}, 456, 131, "+    Next Year", kWhite, kLightGrey, 0, '+'},
    {{443, 146, 580, 168}, 456, 154, "\x1B   Prev Month", kWhite, kLightGrey, 0, key_code::kLeft},
    {{443, 169, 580, 191}, 456, 177, "\x1A   Next Month", kWhite, kLightGrey, 0, key_code::kRight},
    {{443, 192, 580, 214}, 456, 199, "\x18     Prev Day", kWhite, kLightGrey, 0, key_code::kUp},
    {{443, 215, 580, 237}, 456, 222, "\x19     Next Day ", kWhite, kLightGrey, 0, key_code::kDown},
    {{443, 238, 580, 260}, 458, 245, "Erase Notes", kLightCyan, kCyan, 1, 'E'},
};
const Command kNotesButton{{364, 77, 422, 112}, 373, 92, "Notes", kLightCyan, kCyan, 1, 'N'};
const Command kEscButton{{45, 77, 90, 112}, 55, 92, "Esc", kLightRed, kRed, 0, key_code::kEsc};

// Pressing swaps the two edge colours and leaves the fill alone: Erase Notes goes from light cyan
// and dark grey to dark grey and light cyan.
void DrawCommand(Program& prog, const Command& command, bool pressed) {
  const Rectangle& p = command.panel;
  DrawPanel(prog, p.x1, p.y1, p.x2, p.y2, pressed ? kDarkGrey : command.light,
            pressed ? command.light : kDarkGrey, command.fill, command.fill, -1);
  int16_t x = command.labelX;
  DrawLabel(prog, command.label, x, command.labelY, 1, command.light, 8, command.hotKey, pressed ? 1 : 0);
}
