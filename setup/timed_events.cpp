// The timed event editor: the list of the ten event titles, the dialog that names a new event, and the
// event form with its fields, pick windows and weekday switches.
#include <array>
#include <string>

#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/menu_frame.h"
#include "common/panel_button.h"
#include "common/scrollin.h"
#include "common/vgapick.h"
#include "common/yes_no_question.h"
#include "setup/lettered_rows.h"
#include "setup/pages.h"
#include "setup/settings_files.h"
#include "setup/timed_event_file.h"

namespace {

using namespace colour;

constexpr LetteredRowLook kEventRowLook{125, 133, 15};

// The form's button row.
constexpr PanelButton kEdit = {{47, 315, 127, 348}, kLightCyan, kCyan, "Edit", 70, 328, 9, 1};
constexpr PanelButton kSave = {{128, 315, 208, 348}, kLightGreen, kGreen, "Save", 148, 328, 9, 1};
constexpr PanelButton kDelete = {{209, 315, 289, 348}, kLightMagenta, kMagenta, "Delete", 222, 328, 9, 1};
constexpr PanelButton kEsc = {{290, 315, 370, 348}, kLightRed, kRed, "Esc", 317, 328, 9, 0};
// The buttons of edit mode.
constexpr PanelButton kSpaceBar = {
    {128, 315, 246, 348}, kLightMagenta, kMagenta, "Space Bar", 150, 327, 8, 0};
constexpr PanelButton kUp = {{247, 315, 308, 348}, kWhite, kLightGrey, "Up \x18", 264, 327, 8, 0};
constexpr PanelButton kDn = {{309, 315, 370, 348}, kWhite, kLightGrey, "Dn \x19", 324, 327, 8, 0};
constexpr PanelButton kEditEsc = {{371, 315, 451, 348}, kLightRed, kRed, "Esc", 400, 328, 9, 0};

// One text field of the form. The member pointer lets EditEvent handle all six with the same code.
// The width is what shows on screen and maxLen what may be typed, so a directory shows 38
// characters but can hold 100.
struct FormField {
  std::string TimedEvent::*value;
  int16_t width, maxLen, filter, row, column;
  const char* hint;  // the pick window PgDn opens, or nullptr
};

constexpr int kFieldCount = 6;
// Equal to the index just past the last field, so stepping down from the command (5) arrives here
// (6) without a special case.
constexpr int kWeekdays = kFieldCount;  // the stop after the command field
const std::array<FormField, kFieldCount> kFields = {{
    {&TimedEvent::time, 8, 8, field_filter::kAny, 9, 17, nullptr},
    {&TimedEvent::ampm, 2, 2, field_filter::kUpperCase, 9, 26, nullptr},
    {&TimedEvent::date, 8, 8, field_filter::kAny, 11, 17, nullptr},
    {&TimedEvent::drive, 1, 1, field_filter::kUpperCase, 13, 17, "PgDn = Drive List"},
    {&TimedEvent::directory, 38, 100, field_filter::kAny, 15, 18, "PgDn = Directory List"},
    {&TimedEvent::command, 39, 255, field_filter::kAny, 17, 17, "PgDn = File List"},
}};
// Positions in kFields, to be kept in step with its order. FaultField and EditEvent also use 0, 1
// and 2 for the time, AM/PM and date.
constexpr int kDriveField = 3, kDirectoryField = 4, kCommandField = 5;

struct EventForm {
  Program& prog;
  int k;  // the row, 1 to 10
  TimedEvent event;
  // Kept while the form is open, so coming back to the weekdays starts on the day where they were
  // left.
  int day = 1;  // the day cursor, 1 = Sunday
};

// ---- The list and the new-title dialog ----

std::string AskNewTimedEvent(Program& prog) {
  // Lets go of the click that chose the row before the question is put up.
  WaitMouseRelease(prog);
  const auto drawTexts = [&prog] {
    const char* lines[] = {" You have chosen a line that does not", "have a timed event, or no events have",
                           "yet been created."};
    for (int i = 0; i < 3; ++i) {
      int16_t x = 147, y = static_cast<int16_t>(180 + 15 * i);
      DrawShadowText(prog, lines[i], x, y, 9, 0, 1);
    }
  };
  const YesNoQuestion layout{.panel = {125, 164, 504, 310},
                             .strip = {133, 172, 495, 267},
                             .text = {150, 232, 13},
                             .yes = {{132, 270, 311, 303}, 10, 2, "Yes", 210, 283, 10, 1},
                             .no = {{312, 270, 496, 303}, 12, 4, "No", 393, 283, 10, 1},
                             .tabLogsOff = true};
  // No gives the same empty title as Esc in the dialog below, and the callers treat both as no
  // event.
  if (!AskYesNo(prog, layout, "Create a new timed event ?", drawTexts)) return "";

  constexpr PanelButton enter = {{132, 270, 311, 303}, kWhite, kLightGrey, "Enter", 204, 283, 10, 0};
  constexpr PanelButton esc = {{312, 270, 496, 303}, kLightRed, kRed, "Esc", 390, 283, 10, 0};
  DrawTabButton(prog, 2);
  DrawPanel(prog, 125, 164, 504, 310, 15, 8, 7, 0, -1);
  int16_t x = 150;
  DrawLabel(prog, "Enter a title or description for this", x, 183, 2, 15, 9, 0, 0);
  x = 150;
  DrawLabel(prog, "new timed event.", x, 212, 2, 15, 9, 0, 0);
  DrawPanelButton(prog, enter, ButtonLook::kRaised);
  DrawPanelButton(prog, esc, ButtonLook::kRaised);
  DrawSunkenBox(prog, 140, 238, 490, 258);
  ShowMouseCursor(prog);
  std::string title;
  int16_t key = 0;
  // Only Enter and Esc end the dialog. After another key, or a click beside both buttons, the
  // field is opened again with the title typed so far.
  while (key != key_code::kEnter && key != key_code::kEsc) {
    int16_t offset = 1, column = 19, foreground = 1, background = 7;
    EditField(prog, title, offset, 43, 43, field_filter::kAny, key, 16, column, foreground, background, 0, 7);
    // A click on one of the two buttons is turned into the key it stands for, so the code after
    // the loop deals with keys alone.
    if (key == key_code::kClickOutside) {
      int16_t mx = 0, my = 0, buttons = 0;
      ReadMouseState(prog, mx, my, buttons);
      if (enter.box.StrictlyContains(mx, my)) key = key_code::kEnter;
      if (esc.box.StrictlyContains(mx, my)) key = key_code::kEsc;
    }
  }
  DrawPanelButton(prog, key == key_code::kEsc ? esc : enter, ButtonLook::kPressed);
  if (key == key_code::kEsc) title.clear();
  DrawTabButton(prog, 1);
  return title;
}

// ---- The event form ----

void ShowValues(EventForm& form) {
  Program& prog = form.prog;
  const TimedEvent& event = form.event;
  PrintCellText(prog, event.time, 9, 17, 0, 7);
  PrintCellText(prog, event.ampm, 9, 26, 0, 7);
  PrintCellText(prog, event.date, 11, 17, 0, 7);
  PrintCellText(prog, event.drive, 13, 17, 0, 7);
  // Only the part that fits the box is printed, and form.event keeps the full text.
  PrintCellText(prog, event.directory.substr(0, 38), 15, 18, 0, 7);
  PrintCellText(prog, event.command.substr(0, 39), 17, 17, 0, 7);
  // Sunday is printed in text row 10 and Saturday in row 16.
  for (int d = 1; d <= 7; ++d) PrintCellText(prog, event.days[d - 1], static_cast<int16_t>(9 + d), 60, 0, 7);
}

void DrawForm(EventForm& form, const std::string& title) {
  Program& prog = form.prog;
  DrawBackground(prog);
  DrawPanel(prog, 32, 70, 603, 290, 15, 8, 7, 0, -1);
  prog.pc.graphics().Line(39, 118, 595, 118, 0);
  DrawStripedStrip(prog, 40, 78, 594, 116);
  int16_t x = 60, y = 81;
  DrawShadowText(prog, "Title: " + title, x, y, 10, 0, 2);
  const char* labels[] = {"     Time:", "     Date:", "    Drive:", "Directory:", "  Command:"};
  for (int i = 0; i < 5; ++i) {
    x = 44;
    // Labels are 32 pixels apart to match fields that lie two text rows apart (9, 11, 13, 15 and
    // 17).
    DrawLabel(prog, labels[i], x, static_cast<int16_t>(133 + 32 * i), 1, 15, 8, 0, 0);
  }
  DrawSunkenBox(prog, 126, 126, 194, 146);
  DrawSunkenBox(prog, 198, 126, 218, 146);
  DrawSunkenBox(prog, 126, 158, 194, 178);
  DrawSunkenBox(prog, 126, 190, 138, 210);
  DrawSunkenBox(prog, 126, 222, 442, 242);
  DrawSunkenBox(prog, 126, 254, 442, 274);
  DrawSunkenBox(prog, 470, 142, 498, 257);
  // The colons are a template under the time, which ShowValues prints over at the end.
  PrintCellText(prog, "  :  :  ", 9, 17, 0, 7);
  // The backslash is part of the picture only. The directory value starts one column further
  // right, at 18, and PickForField adds the backslash itself when it builds a path.
  PrintCellText(prog, "\\" + std::string(38, ' '), 15, 17, 0, 7);
  const char* days[] = {"=Sunday", "=Monday", "=Tuesday", "=Wednesday", "=Thursday", "=Friday", "=Saturday"};
  for (int d = 0; d < 7; ++d) {
    x = 505;
    DrawLabel(prog, days[d], x, static_cast<int16_t>(148 + 16 * d), 1, 15, 8, 0, 0);
  }
  DrawPanel(prog, 40, 308, 595, 355, 15, 8, 7, 0, -1);
  x = 472;
  DrawLabel(prog, "Timed", x, 320, 1, 15, 9, 0, 0);
  x = 472;
  DrawLabel(prog, "Application", x, 335, 1, 15, 9, 0, 0);
  ShowValues(form);
}

void DrawEditButtons(Program& prog) {
  // The mouse cursor is hidden while buttons are drawn and shown again afterwards, and other
  // drawing on this form follows the same pattern.
  HideMouseCursor(prog);
  DrawPanelButton(prog, kEdit, ButtonLook::kPressed);
  for (const PanelButton* button : {&kSpaceBar, &kUp, &kDn, &kEditEsc}) {
    DrawPanelButton(prog, *button, ButtonLook::kRaised);
  }
  ShowMouseCursor(prog);
}

// A button of edit mode pressed for a moment, as the key it stands for is acted on.
void Flash(Program& prog, const PanelButton& button) {
  HideMouseCursor(prog);
  DrawPanelButton(prog, button, ButtonLook::kPressed);
  DrawPanelButton(prog, button, ButtonLook::kRaised);
  ShowMouseCursor(prog);
}

// PgDn in the drive, directory or command field: the pick window, its result taken into the field.
void PickForField(EventForm& form, int field) {
  Program& prog = form.prog;
  TimedEvent& event = form.event;
  std::string picked;
  int16_t width = 12;
  // Adds a picked name after the text already in the field, parted by one blank: "GO.BAT   " and
  // "A.TXT" give "GO.BAT A.TXT". For an all-blank field find_last_not_of returns npos, and adding
  // 1 makes it 0, so the picked name stands alone.
  const auto appended = [](const std::string& current, const std::string& added) {
    const std::string kept = current.substr(0, current.find_last_not_of(' ') + 1);
    return kept.empty() ? added : kept + " " + added;
  };
  if (field == kDriveField) {
    width = 7;
    PickFromSource(prog, "", picked, pick_mode::kDrives, 10, 35, 23, width);
    // Leaving the window without a choice blanks the drive, which CheckTimedEvent later refuses.
    // The directory and command fields keep their text in that case.
    event.drive = picked.empty() ? " " : picked.substr(0, 1);
  } else if (field == kDirectoryField) {
    PickFromSource(prog, event.drive, picked, pick_mode::kDirectories, 10, 35, 23, width);
    if (!picked.empty()) event.directory = appended(event.directory, picked);
  } else {
    const std::string directory = TrimBothEnds(event.directory);
    // Drive C with directory NET gives "C:\NET", and with a blank directory just "C:".
    const std::string source = event.drive + (directory.empty() ? ":" : ":\\" + directory);
    PickFromSource(prog, source, picked, pick_mode::kFiles, 10, 35, 23, width);
    if (!picked.empty()) event.command = appended(event.command, picked);
  }
  LoadFont(prog, prog.settings.FontNumber);
  WaitMouseRelease(prog);
  ShowMouseCursor(prog);
}

// The weekday switches; returns the field edit mode goes on at, or -1 for the button row.
int EditWeekdays(EventForm& form) {
  Program& prog = form.prog;
  std::string lastTime = SystemTimeText(prog);
  // Keys are polled instead of waited for, so that mouse clicks are seen and KeepClock is called
  // on each pass.
  while (true) {
    PrintCellText(prog, form.event.days[form.day - 1], static_cast<int16_t>(9 + form.day), 60, 14, 4);
    int16_t key = ReadKeyNoWait(prog);
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouseState(prog, x, y, buttons);
    if (buttons == 1 && y > 315 && y < 349 && x > 128 && x < 452) {
      // Turns a left click on the button row into a key, testing from the right: x = 320 is above
      // 309 and means Down, 250 means Up and 200 the space bar. The limits are written out here,
      // so they must follow any change to the edit mode buttons.
      key = x > 370 ? key_code::kEsc : x > 309 ? key_code::kDown : x > 247 ? key_code::kUp : ' ';
      WaitMouseRelease(prog);
    }
    // Repaints the current day in normal colours. It has to run before form.day changes, or the
    // highlight would stay on the old day.
    const auto leaveDay = [&] {
      PrintCellText(prog, form.event.days[form.day - 1], static_cast<int16_t>(9 + form.day), 60, 0, 7);
    };
    if (key == key_code::kEsc) {
      leaveDay();
      HideMouseCursor(prog);
      DrawPanelButton(prog, kEditEsc, ButtonLook::kPressed);
      return -1;
    }
    if (key == key_code::kEnter || key == key_code::kDown) {
      Flash(prog, kDn);
      leaveDay();
      // Down from Saturday goes on to the time field, with the cursor held at 7 so that it remains
      // a valid day.
      if (++form.day > 7) {
        form.day = 7;
        return 0;
      }
    } else if (key == key_code::kUp) {
      Flash(prog, kUp);
      leaveDay();
      // Up from Sunday goes back to the command field, again with the cursor kept in range.
      if (--form.day < 1) {
        form.day = 1;
        return kCommandField;
      }
    } else if (key == ' ') {
      std::string& day = form.event.days[form.day - 1];
      // "No " has a trailing blank so that it covers all of "Yes" on the screen. A day read from
      // the file with some other text is left as it is.
      if (day == "Yes" || day == "No ") day = day == "Yes" ? "No " : "Yes";
      HideMouseCursor(prog);
      DrawPanelButton(prog, kSpaceBar, ButtonLook::kPressed);
      WaitTicks(prog, 3);
      DrawPanelButton(prog, kSpaceBar, ButtonLook::kRaised);
      ShowMouseCursor(prog);
    }
    KeepClock(prog, lastTime);
  }
}

// Edit mode from field; returns when Esc goes back to the button row.
void EditEvent(EventForm& form, int field) {
  Program& prog = form.prog;
  while (true) {
    DrawEditButtons(prog);
    if (field == kWeekdays) {
      // The weekdays have their own key loop, and its result is either the next field or -1 to end
      // edit mode.
      field = EditWeekdays(form);
      if (field < 0) return;
      continue;
    }
    const FormField& f = kFields[field];
    if (f.hint != nullptr) {
      HideMouseCursor(prog);
      DrawPanelButton(prog, {{240, 165, 433, 198}, 11, 3, f.hint, 252, 178, 8, 0}, ButtonLook::kRaised);
      ShowMouseCursor(prog);
    }
    std::string text = form.event.*f.value;
    int16_t offset = 1, key = 0, column = f.column, foreground = 1, background = 7;
    EditField(prog, text, offset, f.width, f.maxLen, f.filter, key, f.row, column, foreground, background, 0,
              7);
    // The text goes back into the event before the key is looked at, so even Esc keeps what was
    // typed. It reaches the disk only through Save.
    form.event.*f.value = field == 2 ? TrimBothEnds(text) : text;
    if (key == key_code::kClickOutside) {
      int16_t x = 0, y = 0, buttons = 0;
      ReadMouseState(prog, x, y, buttons);
      // Clicks on the pick hint, Esc and Up become their keys. A click anywhere else, the Dn
      // button included, matches none of them and moves on to the next field below.
      if (Rectangle{238, 165, 438, 199}.StrictlyContains(x, y)) key = key_code::kPgDn;
      if (Rectangle{370, 315, 452, 349}.StrictlyContains(x, y)) key = key_code::kEsc;
      if (Rectangle{247, 315, 308, 349}.StrictlyContains(x, y)) key = key_code::kUp;
      WaitMouseRelease(prog);
    }
    if (key == key_code::kEsc) {
      DrawPanelButton(prog, kEditEsc, ButtonLook::kPressed);
      return;
    }
    if (key == key_code::kUp) {
      Flash(prog, kUp);
      // Up from the time field wraps round to the weekdays.
      field = field == 0 ? kWeekdays : field - 1;
    } else if (key == key_code::kPgDn && f.hint != nullptr) {
      DrawPanelButton(prog, {{240, 165, 433, 198}, 11, 3, f.hint, 252, 178, 8, 0}, ButtonLook::kPressed);
      ShowMouseCursor(prog);
      PickForField(form, field);
      // The picked value went into form.event only, so the fields are printed again. The field
      // number is unchanged, and the same field is then edited once more.
      ShowValues(form);
    } else {
      Flash(prog, kDn);
      // Reached by Enter and Down, but also by PgDn in a field that has no pick window.
      field = field + 1;
    }
  }
}

// Gives the kFields index where editing resumes after a refused save. The caller has already ruled
// out kNone, so the default stands for the drive.
int FaultField(EventFault fault) {
  switch (fault) {
    case EventFault::kTime:
      return 0;
    case EventFault::kAmPm:
      return 1;
    case EventFault::kDate:
      return 2;
    default:
      return kDriveField;
  }
}

// The form of row k until Save, Delete or Esc sends it back to the list.
void EditEventForm(Program& prog, TimedEventIndex& index, int k) {
  // The form works on its own copy of the event, so leaving with Esc drops every change made since
  // the last save.
  EventForm form{prog, k, ReadTimedEvent(prog, k)};
  DrawForm(form, index.titles[k - 1]);
  while (true) {
    HideMouseCursor(prog);
    DrawTabButton(prog, 1);
    for (const PanelButton* button : {&kEdit, &kSave, &kDelete, &kEsc}) {
      DrawPanelButton(prog, *button, ButtonLook::kRaised);
    }
    // Wipes the Esc button of edit mode, which stands to the right of the four buttons drawn above
    // and would otherwise stay visible.
    prog.pc.graphics().FilledBox(371, 315, 451, 347, 7);
    ShowMouseCursor(prog);
    const int16_t key = AwaitAnswer(prog, {AnswerAreaOf(kEdit, 'E'),
                                           AnswerAreaOf(kSave, 'S'),
                                           AnswerAreaOf(kDelete, 'D'),
                                           AnswerAreaOf(kEsc, key_code::kEsc),
                                           {kTabButton, key_code::kTab}});
    HideMouseCursor(prog);
    if (key == key_code::kTab) prog.LogOff(prog);
    const PanelButton& pressed = key == 'E' ? kEdit : key == 'S' ? kSave : key == 'D' ? kDelete : kEsc;
    if (key == 'E') DrawTabButton(prog, 2);
    DrawPanelButton(prog, pressed, ButtonLook::kPressed);
    WaitMouseRelease(prog);
    if (key == 'E') {
      ShowMouseCursor(prog);
      EditEvent(form, 0);
    } else if (key == 'S') {
      if (const EventFault fault = CheckTimedEvent(form.event); fault != EventFault::kNone) {
        // Edit mode opens at the refused field: "13:00:00" fails as kTime and puts the cursor in
        // field 0. Leaving it returns to the button row, where Save has to be chosen again.
        EditEvent(form, FaultField(fault));
        continue;
      }
      WriteTimedEvent(prog, k, form.event);
      return;
    } else if (key == 'D') {
      // The file name comes from the row number, never from the index. Clearing the title is what
      // marks the row as free, and the index is then written out whole.
      DeleteSettingsFile(prog, TimedEventFileName(k));
      index.titles[k - 1].clear();
      WriteTimedEventIndex(prog, index);
      return;
    } else {
      return;
    }
  }
}

}  // namespace

void EditTimedEvents(Program& prog) {
  while (true) {
    DrawBackground(prog);
    DrawPageFrame(prog, 514, 327, 506, 505);
    int16_t x = 184, y = 126;
    DrawShadowText(prog, "Add/Edit/Delete Timed Events", x, y, 11, 0, 2);
    // The index is read from disk again on each pass, so the list shows what the form or the
    // dialog has just written.
    TimedEventIndex index;
    if (!ReadTimedEventIndex(prog, index)) {
      // With no index yet, the title for row 1 is asked for at once. The file is written even if
      // the answer is empty, so the question is not repeated on the next pass.
      index.titles[0] = TrimBothEnds(AskNewTimedEvent(prog));
      WriteTimedEventIndex(prog, index);
    }
    for (int k = 1; k <= kTimedEventCount; ++k) {
      std::string& title = index.titles[k - 1];
      // Trimmed here so that a title of blanks counts as an empty row in the test below.
      title = TrimBothEnds(title);
      DrawLetteredRow(prog, k, ">- " + title, title.empty() ? RowState::kFlatLabelled : RowState::kRaised,
                      kEventRowLook);
    }
    // J is the tenth letter, so this limit goes with kTimedEventCount.
    const int16_t key = AwaitLetteredChoice(prog, 'J');
    if (key == key_code::kEsc) return;
    const int k = key - 'A' + 1;
    std::string& title = index.titles[k - 1];
    DrawLetteredRow(prog, k, ">- " + title, RowState::kPressed, kEventRowLook);
    // A free row is only given a name here. The list is then drawn again, and the row must be
    // chosen a second time to open its form.
    if (title.empty()) {
      title = TrimBothEnds(AskNewTimedEvent(prog));
      WriteTimedEventIndex(prog, index);
      continue;
    }
    // Waits until the click on the row is over, so that the form does not take it as its own.
    WaitMouseRelease(prog);
    EditEventForm(prog, index, k);
  }
}
