// The common frame of the graphical programs: the striped work area, the title frame with the long date
// line, the clock, the Tab button and the log-off behind it, the message panels, the scroll buttons
// beside a list and the texts of the disk error codes. Each program's differences come from its profile.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"
#include "common/rectangle.h"

// The Tab button at the top right: drawn there, and a click strictly inside it is Tab.
inline constexpr Rectangle kTabButton{582, 15, 623, 46};

// A filled box in Tint under lines in BackgroundColour on every second pixel row from y1.
void DrawStripedStrip(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// The striped work area (15, 47)-(622, 440).
void DrawBackground(Program& prog);
// The whole screen frame: border, title with the version, Tab button and the date line.
void DrawTitleFrame(Program& prog, const std::string& version);
// To the text screen for a child that runs there, and back: graphics, the mouse, the font and the
// title frame.
void ToTextScreen(Program& prog);
void ReturnToGraphics(Program& prog);

// 1 = Sunday .. 7 = Saturday to "Sunday, " ..; other numbers leave name as it is.
void GetWeekdayName(Program& prog, int16_t weekday, std::string& name);
// 1 .. 12 to "January " ..; other numbers leave name as it is.
void GetMonthName(Program& prog, int16_t month, std::string& name);
// "st, ", "nd, ", "rd, " or "th, " for the days 1 to 31; other numbers leave suffix as it is.
void GetDaySuffix(Program& prog, int16_t day, std::string& suffix);

// The system date as "MM-DD-YYYY" and the time of day as "HH:MM:SS"; the programs' wait loops redraw the
// clock when the time's text has changed.
std::string SystemDateText(Program& prog);
std::string SystemTimeText(Program& prog);

// The clock procedure: clock gets the time as "hh:mm:ss AM"; the clock at the bottom right is redrawn
// only when the hours and minutes differ from those last drawn. Programs install it as their
// prog.UpdateClock hook with a clock text of the hook's own.
void UpdateClock(Program& prog, std::string& clock);

// mode 1: the Tab button raised; any other: blank and dark grey.
void DrawTabButton(Program& prog, int16_t mode);
// The log-off hook: the Tab button pressed, END.DAT with "LogOff", then the program ends (or starts the
// main menu in its place). Never returns.
[[noreturn]] void LogOff(Program& prog);

// A striped panel with one line of large text; returns at once, the caller redraws.
void ShowMessagePanel(Program& prog, const std::string& text);
// "Drive is not ready !!" for 40 ticks.
void ShowDriveNotReady(Program& prog);
// "Cannot read " + name + " !!" for 40 ticks: a file that exists (or may) but could not be read, which
// a program must then not write back over.
void ShowCannotRead(Program& prog, const std::string& name);
// The column of buttons Esc, Enter, Up, Dn, PgUp, PgDn, Home, End left of a list at text column and row.
void DrawScrollButtons(Program& prog, int16_t column, int16_t row);
// The text for the routine library's last disk error code; other codes leave text as it is.
void GetErrorText(Program& prog, std::string& text);
