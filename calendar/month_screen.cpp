/*
 * Paints the calendar screen in two parts: the fixed panels, header, buttons and legend, and the
 * month grid that changes with the selected date. The grid first gathers the names of the existing
 * note files into a set, then walks the cells, composing each day's four possible note names and
 * looking them up there. It also records in the calendar where each day was drawn. Both parts draw
 * small text in font 1, loaded just before it is needed.
 */
#include <set>
#include <string>
#include <vector>

#include "calendar/buttons.h"
#include "calendar/calendar.h"
#include "calendar/dates.h"
#include "common/blitter.h"
#include "common/colours.h"
#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawboxf.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "machine/pc.h"

using namespace colour;

namespace {

// Takes x by value and passes on its own copy, so callers can hand in expressions such as x + 28.
void Label(Program& prog, const std::string& text, int16_t x, int16_t y, int16_t size, int16_t colour,
           int16_t dx, int16_t hotKey = 0, int16_t engraved = 0) {
  DrawLabel(prog, text, x, y, size, colour, dx, hotKey, engraved);
}

void ShadowText(Program& prog, const std::string& text, int16_t x, int16_t y, int16_t dx, int16_t size) {
  DrawShadowText(prog, text, x, y, dx, 0, size);
}

// The names of the notes a month's grid can mark, read once for the whole grid: one listing for each
// kind of name (the month's dated and yearly notes, MAY..., the monthly notes, MMM..., and the weekday
// notes, SUN0000 ...), so a notes directory of years of notes is not listed whole for every month.
std::set<std::string> NoteFileNames(Program& prog, int16_t month, int16_t year) {
  const std::string& path = prog.settings.ProgramText;
  std::set<std::string> patterns;
  for (const MarkerBar& marker : kMarkerBars) {
    // Day 1 is as good as another here, since the day and weekday parts are replaced by wildcards
    // below. The path is cut off so that the prefix can be taken from the bare name.
    const std::string name = MakeNoteFileName(prog, marker.letter, month, 1, year).substr(path.size());
    // A weekday note's name starts with its weekday, the others' with their month.
    patterns.insert(path +
                    (marker.letter == kWeekdayNote ? "???" + name.substr(3) : name.substr(0, 3) + "*.NOT"));
  }
  std::set<std::string> names;
  for (const std::string& pattern : patterns) {
    const int32_t count = CountMatchingFiles(prog, pattern);
    if (count <= 0) continue;
    // Element 0 carries the pattern in, and the names come back from element 1 on. Twelve blanks
    // leave room for an 8.3 name; the padding is trimmed below.
    std::vector<std::string> listed(static_cast<size_t>(count) + 1, std::string(12, ' '));
    listed[0] = pattern;
    ListMatchingNames(prog, listed);
    for (size_t i = 1; i < listed.size(); ++i) {
      std::string name = listed[i];
      while (!name.empty() && name.back() == ' ') name.pop_back();
      // The path goes back on because DrawMonthGrid looks up the full names that MakeNoteFileName
      // builds.
      names.insert(path + name);
    }
  }
  return names;
}

void DrawDayNumber(Program& prog, int16_t x, int16_t y, int16_t n, bool selected) {
  const int16_t light = selected ? kLightRed : kWhite, face = selected ? kRed : kLightGrey;
  DrawBevelBar(prog, x + 31, y + 3, x + 50, y + 31, 0, light, kDarkGrey, face);
  Label(prog, " " + std::to_string(n), x + 28, y + 8, 2, light, 6);
}

}  // namespace

void DrawCalendarScreen(Calendar& calendar) {
  Program& prog = calendar.prog;
  DrawPanel(prog, 38, 70, 430, 394, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawStripedStrip(prog, 46, 350, 421, 385);
  ShadowText(prog, "Calender NotePad", 95, 354, 17, 2);
  DrawPanel(prog, 436, 70, 588, 394, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawStripedStrip(prog, 444, 78, 579, 97);
  ShadowText(prog, "Select", 470, 82, 15, 1);
  prog.pc.graphics().Line(442, 286, 581, 286, kBlack);
  DrawStripedStrip(prog, 444, 263, 579, 284);
  ShadowText(prog, "Reference", 467, 267, 10, 1);

  DrawBevelBar(prog, 45, 114, 422, 140, 0, kLightBlue, kDarkGrey, kBlue);
  const std::string initials = "SMTWTFS";
  for (size_t i = 0; i < initials.size(); ++i) {
    // The black copy goes first, one pixel right and down, so the cyan letter lies over its own
    // shadow. The step of 54 matches the grid's columns, which puts each letter 18 pixels into its
    // column.
    for (const auto& [dxy, colour] : {std::pair{1, kBlack}, std::pair{0, kCyan}}) {
      int16_t x = static_cast<int16_t>(63 + dxy + 54 * static_cast<int>(i)),
              y = static_cast<int16_t>(120 + dxy);
      DrawFontWideText(prog, prog.settings.FontBufferSegment, prog.settings.FontBufferOffset,
                       std::string(1, initials[i]), x, y, 0, 0, static_cast<int16_t>(colour));
    }
  }

  DrawCommand(prog, kEscButton, false);
  DrawCommand(prog, kNotesButton, false);
  for (const Command& command : kCommands) DrawCommand(prog, command, false);

  LoadFont(prog, 1);
  const struct {
    int16_t y, light, face;
    const char* text;
  } legend[] = {
      {290, kWhite, kLightGrey, "D = Calendar Date"},    {306, kWhite, kLightGrey, "W = Weekly Note"},
      {322, kWhite, kLightGrey, "M = Monthly Note"},     {338, kWhite, kLightGrey, "Y = Yearly Note"},
      {354, kLightMagenta, kMagenta, "  = Posted Note"}, {370, kLightRed, kRed, "  = Selected Date"}};
  for (const auto& row : legend) {
    DrawBevelBar(prog, 450, row.y, 464, row.y + 14, 0, row.light, kDarkGrey, row.face);
    Label(prog, row.text, 453, row.y + 3, 1, kWhite, 7);
  }
  // The legend needed font 1; the configured font is put back for whatever is drawn next.
  LoadFont(prog, prog.settings.FontNumber);
}

void DrawMonthGrid(Calendar& calendar) {
  Program& prog = calendar.prog;
  const int16_t first = GetFirstWeekday(calendar.month, 1, calendar.year);
  const int16_t days = GetDaysInMonth(calendar.month, calendar.year);
  prog.pc.graphics().Line(90, 113, 422, 113, kBlack);
  DrawStripedStrip(prog, 93, 78, 361, 111);
  ShadowText(prog, LookupMonthName(calendar.month) + " " + std::to_string(calendar.year), 126, 79, 15, 2);
  prog.pc.graphics().FilledBox(45, 140, 422, 348, kBlack);
  // Clearing the table first leaves zeros after the last day, so a shorter month keeps no cells of
  // a longer one.
  calendar.cells = DayCellTable{};
  LoadFont(prog, 1);
  const std::set<std::string> notes = NoteFileNames(prog, calendar.month, calendar.year);
  int16_t drawn = 0;
  for (int row = 0; row < 6; ++row) {
    for (int column = 1; column <= 7; ++column) {
      // Skips cells until the first weekday's column is reached, and again once the month is used
      // up. December 1996 starts on a Sunday (first = 1), so day 31 falls in row 4, column 3, at x
      // = 153, y = 280. Six rows are needed when a 31-day month starts on a Saturday: 6 + 31 = 37
      // cells.
      if (drawn == 0 ? column != first : drawn >= days) continue;
      const int16_t n = ++drawn;
      const int16_t x = static_cast<int16_t>(45 + 54 * (column - 1)),
                    y = static_cast<int16_t>(140 + 35 * row);
      calendar.cells.x[static_cast<size_t>(n - 1)] = x;
      calendar.cells.y[static_cast<size_t>(n - 1)] = y;
      calendar.cells.day[static_cast<size_t>(n - 1)] = n;
      DrawBevelBar(prog, x, y, x + 53, y + 34, 0, kWhite, kDarkGrey, kLightGrey);
      DrawDayNumber(prog, x, y, n, n == calendar.day);
      for (const MarkerBar& marker : kMarkerBars) {
        const bool posted =
            notes.contains(MakeNoteFileName(prog, marker.letter, calendar.month, n, calendar.year));
        DrawBevelBar(prog, x + marker.bar.x1, y + marker.bar.y1, x + marker.bar.x2, y + marker.bar.y2, 0,
                     posted ? kLightMagenta : kWhite, kDarkGrey, posted ? kMagenta : kLightGrey);
        Label(prog, std::string(1, marker.letter), x + marker.bar.x1 + 3, y + marker.bar.y1 + 3, 1,
              posted ? kLightMagenta : kWhite, 7);
      }
    }
  }
}
