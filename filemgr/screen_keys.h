// The keys, clicks and buttons the file manager's screens share: upper-casing, the map from a left
// click to the key of a button, the button repeat, the cursor of a scrolling list and the raised or
// pressed command button.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "common/key_input.h"
#include "common/program.h"

// A region of the screen: a left click strictly inside (x1, y1)-(x2, y2) gives key.
struct ClickArea {
  int16_t x1, x2, y1, y2;
  int16_t key;
  bool repeating = false;
  bool scrollingOnly = false;  // taken only when the list scrolls
};

// The key of the area (x, y) lies in, or key_code::kNone.
const ClickArea* FindClickArea(std::span<const ClickArea> areas, int16_t x, int16_t y, bool scrolling);

// Button repeat: a repeating button acts once per pass while it is held; the first two passes wait 5
// ticks each before acting. A pass without such a press starts the count again.
struct ButtonRepeat {
  int passes = 0;
  void Held(Program& prog);
  void Released() { passes = 0; }
};

// The mouse as one poll read it.
struct MouseState {
  int16_t x = 0, y = 0, buttons = 0;
};

// One poll of the mouse and the keyboard with the clock kept: the key typed (upper-cased) or, when a
// left press falls in an area, that area's key; repeat is updated for repeating areas. area is the area
// hit or nullptr; mouse is the state the poll read, so a press is judged once per pass.
int16_t PollScreenKey(Program& prog, std::span<const ClickArea> areas, bool scrolling, ButtonRepeat& repeat,
                      std::string& lastTime, const ClickArea*& area, MouseState& mouse);
inline int16_t PollScreenKey(Program& prog, std::span<const ClickArea> areas, bool scrolling,
                             ButtonRepeat& repeat, std::string& lastTime, const ClickArea*& area) {
  MouseState mouse;
  return PollScreenKey(prog, areas, scrolling, repeat, lastTime, area, mouse);
}
inline int16_t PollScreenKey(Program& prog, std::span<const ClickArea> areas, bool scrolling,
                             ButtonRepeat& repeat, std::string& lastTime) {
  const ClickArea* area = nullptr;
  return PollScreenKey(prog, areas, scrolling, repeat, lastTime, area);
}

// The cursor of a list of entries shown in rows of a window of `page` rows: row c (1 .. V) and the top
// entry t; the current entry is t + c - 1. Up, Down, PgUp, PgDn, Home and End move it; other keys
// leave it. V is the number of rows shown (the entries, at most page).
struct ListCursor {
  int32_t c = 1;
  int32_t t = 1;
  int32_t Current() const { return t + c - 1; }
};
void MoveListCursor(ListCursor& cursor, int16_t key, int32_t entries, int32_t page);

// The test for Esc between the steps of a long operation: true when Esc is among the keys waiting (it
// is taken, also from behind other keys), or a left click is strictly inside (x1, y1)-(x2, y2). Every
// other key stays in the buffer for the screen that follows, so nothing typed ahead is lost.
bool EscWaiting(Program& prog);

// After an answer or a command: waits for the release of the click that gave it. After a key nothing is
// waited for, so a click made right after the key is kept for the next step.
void ReleaseAnswerClick(Program& prog, bool clicked);
bool EscWaiting(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// A command button: a panel with its label, drawn raised or pressed (light and dark exchanged, the
// label engraved).
struct CommandButton {
  int16_t x1, y1, x2, y2;
  int16_t light, fill, frame;
  const char* label;  // nullptr: the Enter symbol
  int16_t labelX, labelY;
  int16_t labelColour;
  int16_t dx;
  int16_t hotKey;
  int16_t size = 1;
};
void DrawCommandButton(Program& prog, const CommandButton& button, bool pressed);

// The six cursor buttons of a list's scroll column, in the order Up, Dn, PgUp, PgDn, Home, End.
using MoveButtons = std::array<CommandButton, 6>;

// The cursor buttons that DrawScrollButtons draws beside a list at text column and row.
MoveButtons ScrollMoveButtons(int16_t column, int16_t row);

// A cursor key (Up, Down, PgUp, PgDn, Home, End; the last four only when the list scrolls) moves the
// cursor with its button drawn pressed while the rows are redrawn. False for any other key.
bool MoveByKey(Program& prog, int16_t key, const MoveButtons& buttons, ListCursor& cursor, int32_t entries,
               int32_t page, bool scrolls, const std::function<void()>& drawRows);
