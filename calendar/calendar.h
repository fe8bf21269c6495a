// ORBA04: the calendar and note pad. One month as a grid of day cells with the markers of its notes;
// the selected date survives the note editor, the note pads and the erase list for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "common/program.h"
#include "common/rectangle.h"
#include "editor/qedit.h"

// Where DrawMonthGrid drew each day (entry n - 1 for day n; 0 after the last).
struct DayCellTable {
  std::array<int16_t, 43> x{}, y{}, day{};
};

struct Calendar {
  explicit Calendar(machine::Pc& pc);

  Program prog;
  int16_t month = 1, day = 1, year = 1996;
  DayCellTable cells;
  std::string lastTimeText;
  // The note editor's text editor and its words, kept for the whole run.
  Editor editor;
  EditState editState;
};

// The fixed parts of the calendar screen: panels, the weekday header, the buttons and the legend.
void DrawCalendarScreen(Calendar& calendar);
// The month title and grid with the note markers; fills the cell table; day is drawn selected.
void DrawMonthGrid(Calendar& calendar);
// mode 1: leave by Esc; 2: log off. Never returns.
[[noreturn]] void ExitCalendar(Calendar& calendar, int16_t mode);

// The four marker bars of a cell at (x, y), in the order D, W, M, Y.
struct MarkerBar {
  char letter;
  Rectangle bar;  // relative to the cell
};
inline constexpr std::array<MarkerBar, 4> kMarkerBars = {
    {{'D', {2, 3, 16, 17}}, {'W', {17, 3, 30, 17}}, {'M', {2, 17, 16, 31}}, {'Y', {17, 17, 30, 31}}}};
