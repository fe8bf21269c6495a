/*
 * Runs the calendar: draws the month, turns keys and mouse clicks into one key code and acts on
 * it. The selected date lives in Calendar, where the moves change it and the grid and note file
 * names read it. Orba04Main starts the program and takes the machine's date before the first
 * drawing, then loops over draw, wait and act. The loop has no exit of its own; leaving goes
 * through ExitCalendar.
 */
#include "calendar/orba04.h"

#include <algorithm>

#include "calendar/buttons.h"
#include "calendar/calendar.h"
#include "calendar/dates.h"
#include "calendar/notes.h"
#include "calendar/profile.h"
#include "common/colours.h"
#include "common/devices.h"
#include "common/drawboxf.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/line_forms.h"
#include "common/scrollin.h"
#include "common/startup.h"
#include "machine/pc.h"

using namespace colour;

namespace {

// N is looked up apart from kCommands because its button is kept outside that table. A null result
// makes ActOn ignore the key.
const Command* CommandFor(int16_t key) {
  for (const Command& command : kCommands) {
    if (command.key == key) return &command;
  }
  return key == 'N' ? &kNotesButton : nullptr;
}

// Needed after a change of month or year: 31 March 1996 moved Left gives 29 February, and 29
// February 1996 moved by + gives 28 February 1997.
void ClampDay(Calendar& c) {
  c.day = std::min(c.day, GetDaysInMonth(c.month, c.year));
}

// The month keys stop at January 1900 and December 2100, while the year and day keys go on to
// kFirstYear and kLastYear. At a limit the date stays as it is.
void MoveDate(Calendar& c, int16_t key) {
  switch (key) {
    case '-':
      if (c.year > kFirstYear) --c.year;
      break;
    case '+':
      if (c.year < kLastYear) ++c.year;
      break;
    case key_code::kLeft:
      if (c.month > 1) {
        --c.month;
      } else if (c.year > 1900) {
        --c.year;
        c.month = 12;
      }
      break;
    case key_code::kRight:
      if (c.month < 12) {
        ++c.month;
      } else if (c.year < 2100) {
        ++c.year;
        c.month = 1;
      }
      break;
    case key_code::kUp:
      if (c.day > 1) {
        --c.day;
      } else if (c.month > 1) {
        --c.month;
        // The month must be stepped back first, as its length gives the new day: Up on 1 March
        // 1996 lands on 29 February.
        c.day = GetDaysInMonth(c.month, c.year);
      } else if (c.year > kFirstYear) {
        --c.year;
        c.month = 12;
        c.day = 31;
      }
      break;
    case key_code::kDown:
      if (c.day < GetDaysInMonth(c.month, c.year)) {
        ++c.day;
      } else if (c.month < 12) {
        c.day = 1;
        ++c.month;
      } else if (c.year < kLastYear) {
        c.day = 1;
        c.month = 1;
        ++c.year;
      }
      break;
    default:
      return;
  }
  ClampDay(c);
}

// What the note editor's kind box says for a dated note.
std::string KindLabel(NoteKind kind, const std::string& name) {
  switch (kind) {
    case kDateNote:
      return "This Date";
    case kWeekdayNote: {
      // The name may carry a folder: C:\NOTES\WED0000.NOT gives WED, the three letters after the
      // last backslash.
      const size_t slash = name.rfind('\\');
      return name.substr(slash == std::string::npos ? 0 : slash + 1, 3);
    }
    case kMonthlyNote:
      return "Monthly";
    default:
      return "Yearly";
  }
}

// A left click in a day cell selects the day; on a marker it opens that note.
int16_t ClickDayCell(Calendar& c, int16_t x, int16_t y) {
  Program& prog = c.prog;
  const int16_t days = GetDaysInMonth(c.month, c.year);
  for (size_t i = 0; i < c.cells.day.size(); ++i) {
    const int16_t n = c.cells.day[i], cx = c.cells.x[i], cy = c.cells.y[i];
    // Cells without a day of this month are passed over, so a click there selects nothing.
    if (n <= 0 || n > days ||
        !Rectangle{cx, cy, static_cast<int16_t>(cx + 53), static_cast<int16_t>(cy + 34)}.StrictlyContains(
            x, y)) {
      continue;
    }
    c.day = n;
    // The blank stands for a click beside the markers. It is not zero, so AwaitCalendarKey returns
    // and the main loop redraws the grid for the new day.
    int16_t key = ' ';
    HideMouseCursor(prog);
    // Only the position counts, not whether a note is posted, so a click here can also start a new
    // note.
    for (const MarkerBar& marker : kMarkerBars) {
      const Rectangle bar{static_cast<int16_t>(cx + marker.bar.x1), static_cast<int16_t>(cy + marker.bar.y1),
                          static_cast<int16_t>(cx + marker.bar.x2), static_cast<int16_t>(cy + marker.bar.y2)};
      if (!bar.StrictlyContains(x, y)) continue;
      DrawBevelBar(prog, bar.x1, bar.y1, bar.x2, bar.y2, 0, kDarkGrey, kWhite, kLightGrey);
      int16_t lx = bar.x1 + 3;
      DrawLabel(prog, std::string(1, marker.letter), lx, bar.y1 + 3, 1, kWhite, 7, 0, 1);
      key = marker.letter;
    }
    DrawBevelBar(prog, cx + 31, cy + 3, cx + 50, cy + 31, 0, kDarkGrey, kWhite, kLightGrey);
    int16_t lx = cx + 28;
    DrawLabel(prog, " " + std::to_string(n), lx, cy + 8, 2, kWhite, 6, 0, 1);
    // The caller polls the button, so a press still held would count as another click.
    WaitMouseRelease(prog);
    ShowMouseCursor(prog);
    return key;
  }
  return 0;
}

// The mouse is read after the keyboard, so a click on a button or day replaces a key read in the
// same round.
int16_t AwaitCalendarKey(Calendar& c) {
  Program& prog = c.prog;
  while (true) {
    KeepClock(prog, c.lastTimeText);
    int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouseState(prog, x, y, buttons);
    if (buttons == 1) {
      if (kTabButton.StrictlyContains(x, y)) key = key_code::kTab;
      for (const Command& command : kCommands) {
        if (command.panel.StrictlyContains(x, y)) key = command.key;
      }
      if (kNotesButton.panel.StrictlyContains(x, y)) key = 'N';
      if (kEscButton.panel.StrictlyContains(x, y)) key = key_code::kEsc;
      if (const int16_t cell = ClickDayCell(c, x, y)) key = cell;
    }
    if (key != key_code::kNone) return key;
  }
}

// After the note editor the frame and background are drawn again before the calendar; after
// erasing, ActOn redraws the calendar alone.
void RedrawAfterNote(Calendar& c) {
  LoadFont(c.prog, c.prog.settings.FontNumber);
  DrawTitleFrame(c.prog, c.prog.settings.VersionText);
  DrawBackground(c.prog);
  DrawCalendarScreen(c);
}

void ActOn(Calendar& c, int16_t key) {
  Program& prog = c.prog;
  if (key == key_code::kEsc) ExitCalendar(c, 1);
  if (key == key_code::kTab) ExitCalendar(c, 2);
  if (key == 'D' || key == 'W' || key == 'M' || key == 'Y') {
    // The four key letters are themselves the NoteKind values, so the key is cast without a table.
    const std::string name = MakeNoteFileName(prog, static_cast<NoteKind>(key), c.month, c.day, c.year);
    EditNote(c, name, KindLabel(static_cast<NoteKind>(key), name));
    RedrawAfterNote(c);
    return;
  }
  const Command* command = CommandFor(key);
  if (!command) return;
  // The button stays pressed while its command runs; the last line of the function releases it.
  DrawCommand(prog, *command, true);
  WaitMouseRelease(prog);
  if (key == 'N') {
    std::string pad;
    if (ChooseNotePad(c, pad)) {
      EditNote(c, pad, "NotePad");
      RedrawAfterNote(c);
      return;
    }
    // Without a chosen pad control falls through, so that the N button is drawn released.
    WaitMouseRelease(prog);
  } else if (key == 'E') {
    EraseNotes(c);
    LoadFont(prog, prog.settings.FontNumber);
    DrawCalendarScreen(c);
  } else {
    MoveDate(c, key);
  }
  DrawCommand(prog, *command, false);
}

// Today's date from the machine's date text mm-dd-yyyy.
void TakeToday(Calendar& c) {
  // For 12-25-1996 the parts start at 0, 3 and 6. stoi reads base 10, so a leading zero as in 08
  // does no harm.
  const std::string today = SystemDateText(c.prog);
  c.month = static_cast<int16_t>(std::stoi(today.substr(0, 2)));
  c.day = static_cast<int16_t>(std::stoi(today.substr(3, 2)));
  c.year = static_cast<int16_t>(std::stoi(today.substr(6, 4)));
}

}  // namespace

Calendar::Calendar(machine::Pc& pc) : prog(pc, CalendarProfile()), editor(NoteEditorProfile()) {}

// Mode 1 is Esc and mode 2 is Tab, which also logs off.
void ExitCalendar(Calendar& calendar, int16_t mode) {
  Program& prog = calendar.prog;
  HideMouseCursor(prog);
  if (mode == 1) DrawCommand(prog, kEscButton, true);
  if (mode == 2) LogOff(prog);  // the Tab button pressed, END.DAT written, the program ended
  WaitMouseRelease(prog);
  prog.pc.loader().EndProgram(0);
}

int Orba04Main(machine::Pc& pc, const std::string& /*tail*/) {
  Calendar calendar(pc);
  Program& prog = calendar.prog;
  StartProgram(prog);
  TakeToday(calendar);
  DrawBackground(prog);
  DrawTabButton(prog, 1);
  DrawCalendarScreen(calendar);
  prog.UpdateClock(prog);
  while (true) {
    LoadFont(prog, prog.settings.FontNumber);
    HideMouseCursor(prog);
    DrawMonthGrid(calendar);
    ShowMouseCursor(prog);
    // Drops keys typed during the last command or redraw, so they do not act on the new screen.
    ClearKeyboardBuffer(prog);
    const int16_t key = AwaitCalendarKey(calendar);
    LoadFont(prog, prog.settings.FontNumber);
    HideMouseCursor(prog);
    ActOn(calendar, key);
  }
}

void RegisterOrba04(machine::Loader& loader) {
  loader.Register("ORBA04.EXE", Orba04Main);
}
