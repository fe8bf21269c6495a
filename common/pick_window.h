// The pick window behind PickFromSource (VGAPICK) and PickFromList (VGAMENU): a list panel with a
// title strip, a column of buttons (Esc, Enter, Up, Down; PgUp, PgDn, Home, End for a list longer than
// the window; two sideways buttons when an entry is wider than a row), keys and mouse with button
// repeat. It saves the rectangle it covers and puts it back when it closes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/program.h"

// What the windows of the two entries look like.
struct PickWindowLook {
  int16_t titleDx = 10;            // PickFromSource 10, PickFromList 9
  bool colourByExtension = false;  // text 5 for ".BAT", 4 for ".COM", 1 for ".EXE" (the last match wins)
  bool slotRows = false;           // folder titles: the slot letter and two blanks, then the last 30
                                   // characters of the entry
};

// Where the window stands: row i of the list at text row top + i - 1, its text from column left + 1;
// the window's last row is at most bottom, so a list of more than bottom - top entries scrolls. width is
// the row's width in characters and entryLength the entries' length; the rows scroll sideways when the
// entries are wider than a row.
struct PickWindowPlace {
  int16_t top = 0;
  int16_t left = 0;
  int16_t bottom = 0;
  int16_t width = 0;
  int16_t entryLength = 0;
};

// Shows entries (entry 1 is entries[0]) and lets the user choose one. Returns the chosen entry's number
// (1 to entries.size()), or 0 when the user left with Esc or the list is empty (then no window opens).
// Tab calls prog.LogOff, which does not return; without a hook Tab is not taken, and a hook that returns
// closes the window as Esc does.
int RunPickWindow(Program& prog, std::span<const std::string> entries, const std::string& title,
                  const PickWindowPlace& place, const PickWindowLook& look);
