/*
 * Turns mouse and keyboard into one stream of keys for the list screens: a poll yields a key,
 * MoveByKey matches it with a cursor button, and MoveListCursor works out the new top and row
 * before the rows are redrawn. The caller owns what lasts between calls, the ListCursor and the
 * ButtonRepeat. EscWaiting stands apart: it works on the BIOS keyboard buffer itself to take one
 * key out of the middle.
 */
#include "filemgr/screen_keys.h"

#include <algorithm>

#include "common/devices.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/scrollin.h"
#include "machine/hardware/memory.h"
#include "machine/pc.h"

// The first match wins where areas overlap. The result points into the caller's areas and is valid
// only as long as they are.
const ClickArea* FindClickArea(std::span<const ClickArea> areas, int16_t x, int16_t y, bool scrolling) {
  for (const ClickArea& area : areas) {
    if (area.scrollingOnly && !scrolling) continue;
    if (x > area.x1 && x < area.x2 && y > area.y1 && y < area.y2) return &area;
  }
  return nullptr;
}

void ButtonRepeat::Held(Program& prog) {
  // The wait gives a brief click time to end after one step; from the third pass on, a held button
  // runs at the speed of the caller's loop.
  if (passes < 2) WaitTicks(prog, 5);
  ++passes;
}

int16_t PollScreenKey(Program& prog, std::span<const ClickArea> areas, bool scrolling, ButtonRepeat& repeat,
                      std::string& lastTime, const ClickArea*& area, MouseState& mouse) {
  KeepClock(prog, lastTime);
  // The mouse first: a short click seen in the same pass as a key would go unseen after it.
  ReadMouseState(prog, mouse.x, mouse.y, mouse.buttons);
  int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
  area = nullptr;
  if (mouse.buttons == 1) area = FindClickArea(areas, mouse.x, mouse.y, scrolling);
  // A typed key wins over the click, yet area stays set, so the caller still sees the press and
  // the repeat count goes on.
  if (area && key == key_code::kNone) key = area->key;
  if (area && area->repeating) {
    repeat.Held(prog);
  } else {
    repeat.Released();
  }
  return key;
}

void MoveListCursor(ListCursor& cursor, int16_t key, int32_t entries, int32_t page) {
  const int32_t rows = std::min(entries, page);
  int32_t& c = cursor.c;
  int32_t& t = cursor.t;
  switch (key) {
    case key_code::kUp:
      if (--c < 1) {
        --t;
        c = 1;
      }
      if (t < 1) t = c = 1;
      break;
    case key_code::kDown:
      if (++c > rows) {
        ++t;
        c = rows;
        // With 30 entries and a page of 10, Down on the last entry (t 21, c 10) makes t 22; 22 +
        // 10 exceeds 31, so t returns to 21.
        if (t + rows > entries + 1) --t;
      }
      break;
    case key_code::kPgUp:
      t -= page;
      if (t < 1) t = c = 1;
      break;
    case key_code::kPgDn:
      t += page;
      // With 25 entries and a page of 10, PgDn from t 10 gives t 20, which would leave rows empty:
      // t becomes 16 and c 10, the last entry.
      if (t + page > entries) {
        t = entries - page + 1;
        c = std::min(c + page - 1, page);
      }
      break;
    case key_code::kHome:
      t = c = 1;
      break;
    case key_code::kEnd:
      t = entries - page + 1;
      c = page;
      break;
    default:
      break;
  }
  // A list shorter than its window never scrolls.
  t = std::max(t, 1);
  // End with 4 entries and a page of 10 arrives here as t -5, c 10 and leaves as 1 and 4. For an
  // empty list the inner max keeps the upper bound from falling below the lower one, and c is 1.
  c = std::clamp(c, 1, std::max(rows, 1));
}

void DrawCommandButton(Program& prog, const CommandButton& button, bool pressed) {
  const int16_t light = pressed ? 8 : button.light;
  const int16_t dark = pressed ? button.light : 8;
  DrawPanel(prog, button.x1, button.y1, button.x2, button.y2, light, dark, button.fill, button.frame, -1);
  int16_t x = button.labelX;
  if (!button.label) {
    int16_t colour = button.labelColour;
    DrawEnterSymbol(prog, x, button.labelY, colour);
    return;
  }
  DrawLabel(prog, button.label, x, button.labelY, button.size, button.labelColour, button.dx, button.hotKey,
            pressed ? 1 : 0);
}

bool EscWaiting(Program& prog) {
  namespace bda = machine::bda;
  uint16_t word = 0;
  if (!prog.pc.keyboard().PeekKey(word)) return false;
  machine::Pc& pc = prog.pc;
  // An Esc typed behind other keys stops the operation too. It alone is taken out of the buffer: the
  // keys before and after it move up and stay for the screen that follows.
  const uint16_t tail = pc.PeekWord(bda::kSegment, bda::kKeyboardTail);
  for (uint16_t slot = pc.PeekWord(bda::kSegment, bda::kKeyboardHead); slot != tail;
       slot = bda::NextKeyboardSlot(slot)) {
    if (KeyCodeOf(pc.PeekWord(bda::kSegment, slot)) != key_code::kEsc) continue;
    // The earlier state is noted and put back, so a caller that already runs with interrupts off
    // keeps them off.
    const bool enabled = pc.InterruptsEnabled();
    pc.DisableInterrupts();
    // With A, Esc, B, C waiting, B moves into Esc's slot and C into B's; slot ends on C's old
    // place, which becomes the new tail. If Esc is the last key nothing moves and the tail steps
    // back onto it.
    for (uint16_t from = bda::NextKeyboardSlot(slot); from != tail;
         slot = from, from = bda::NextKeyboardSlot(from))
      pc.PokeWord(bda::kSegment, slot, pc.PeekWord(bda::kSegment, from));
    pc.PokeWord(bda::kSegment, bda::kKeyboardTail, slot);
    if (enabled) pc.EnableInterrupts();
    return true;
  }
  return false;
}

void ReleaseAnswerClick(Program& prog, bool clicked) {
  if (clicked) WaitMouseRelease(prog);
}

bool EscWaiting(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (EscWaiting(prog)) return true;
  int16_t x = 0, y = 0, buttons = 0;
  // This is the mouse as it stands now, so a click that begins and ends between two calls goes
  // unseen.
  ReadMouseState(prog, x, y, buttons);
  return buttons == 1 && x > x1 && x < x2 && y > y1 && y < y2;
}

bool MoveByKey(Program& prog, int16_t key, const MoveButtons& buttons, ListCursor& cursor, int32_t entries,
               int32_t page, bool scrolls, const std::function<void()>& drawRows) {
  // The order must match MoveButtons, since the index found here also picks the button to draw.
  static constexpr std::array<int16_t, 6> kKeys = {key_code::kUp,   key_code::kDown, key_code::kPgUp,
                                                   key_code::kPgDn, key_code::kHome, key_code::kEnd};
  for (size_t i = 0; i < kKeys.size(); ++i) {
    if (kKeys[i] != key) continue;
    // The key still counts as handled, so the caller does not try it as another command; nothing
    // is redrawn.
    if (i >= 2 && !scrolls) return true;
    DrawCommandButton(prog, buttons[i], true);
    MoveListCursor(cursor, key, entries, page);
    drawRows();
    DrawCommandButton(prog, buttons[i], false);
    return true;
  }
  return false;
}

// A text cell is 8 by 16 pixels, and the negative offsets put the buttons left of the column: for
// column 80, row 5, Up spans x 557 to 591 and y 89 to 114.
MoveButtons ScrollMoveButtons(int16_t column, int16_t row) {
  const auto x = [column](int offset) { return static_cast<int16_t>(column * 8 + offset); };
  const auto y = [row](int offset) { return static_cast<int16_t>(row * 16 + offset); };
  const auto button = [&](int x1, int y1, int x2, int y2, const char* label, int labelX, int labelY,
                          int16_t dx) {
    return CommandButton{x(x1), y(y1), x(x2), y(y2), 15, 7, 7, label, x(labelX), y(labelY), 15, dx, 0};
  };
  return {button(-83, 9, -49, 34, "Up", -74, 18, 8),     button(-48, 9, -15, 34, "Dn", -40, 18, 8),
          button(-83, 35, -15, 60, "PgUp", -76, 44, 9),  button(-83, 61, -15, 86, "PgDn", -76, 70, 9),
          button(-83, 87, -15, 112, "Home", -76, 96, 9), button(-83, 113, -15, 138, "End", -76, 122, 9)};
}
