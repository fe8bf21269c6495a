// The macro list: nine rows of MACROS.DAT beside the buttons Esc, Up, Dn, Edit and Select; a macro is
// edited in place or its reference picked for the phone field being edited.
#include <algorithm>
#include <array>
#include <vector>

#include "common/blitter.h"
#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/scrollin.h"
#include "machine/pc.h"
#include "phonebook/dialing_macros.h"
#include "phonebook/phone_screen.h"

using namespace colour;

namespace {

// Nine rows of 16 pixels fill the list from y 128 to 271, the span of the vertical line in
// DrawWindow.
constexpr int16_t kMacroRows = 9;

constexpr ButtonShape kBevel = ButtonShape::kBevelBox;
constexpr PanelButton kEsc = {{216, 105, 283, 138}, kLightRed, kRed, "Esc", 227, 119, 9, 0, kBevel};
constexpr PanelButton kUp = {{216, 138, 250, 161}, kLightCyan, kCyan, "Up", 225, 145, 9, 0, kBevel};
constexpr PanelButton kDown = {{250, 138, 283, 161}, kLightCyan, kCyan, "Dn", 258, 146, 9, 0, kBevel};
constexpr PanelButton kEdit = {{216, 161, 283, 184}, kLightMagenta, kMagenta, "Edit", 227, 169, 9, 1, kBevel};
constexpr PanelButton kSelect = {{216, 184, 283, 207}, kLightGreen, kGreen, "Select", 227, 192, 8, 1, kBevel};

// The state of one visit to the list. top is a record number and cursor a row, both counted from
// 1, so the current record is top + cursor - 1. rows is counted from 0, and only its first loaded
// elements are filled.
struct MacroList {
  RecordFile file;
  int32_t total = 0;
  int32_t top = 1;
  int16_t loaded = 0;
  int16_t cursor = 1;
  std::array<DialingMacro, kMacroRows> rows;
  // Set after the first scroll step and cleared once a poll finds no mouse button down, so a held
  // button pauses once and then scrolls freely.
  bool repeating = false;
};

// Also erases whatever was drawn over the list, which is why it runs again after an edit. Both
// boxes lie within the rectangle that PickDialingMacro saves and restores.
void DrawWindow(Program& prog) {
  auto& graphics = prog.pc.graphics();
  DrawBevelBox(prog, 210, 99, 289, 213, kWhite, kDarkGrey, kLightGrey, kBlack, 0);
  DrawBevelBox(prog, 289, 99, 582, 278, kWhite, kDarkGrey, kLightGrey, kBlack, 0);
  DrawTitleStrip(prog, 297, 107, 574, 125, "Macro  Dialing String", 300, 109, 8, 1);
  graphics.Line(295, 127, 575, 127, kBlack);
  graphics.Line(331, 128, 331, 271, kBlack);
  for (const PanelButton& button : {kEsc, kUp, kDown, kEdit, kSelect}) {
    DrawPanelButton(prog, button, ButtonLook::kRaised);
  }
}

void LoadRows(MacroList& list) {
  // With 26 records and top 1 the difference is 26, cut to 9 rows; a file of 5 records gives 5,
  // and an empty one gives 0 and skips the read.
  list.loaded = static_cast<int16_t>(std::clamp<int32_t>(list.total - list.top + 1, 0, kMacroRows));
  std::string bytes(static_cast<size_t>(list.loaded) * kDialingMacroSize, '\0');
  if (list.loaded > 0) ReadRecords(list.file, list.top, list.loaded, bytes.data());
  for (int16_t i = 0; i < list.loaded; ++i) {
    list.rows[static_cast<size_t>(i)] =
        MacroOf(bytes.substr(static_cast<size_t>(i) * kDialingMacroSize, kDialingMacroSize));
  }
}

void ShowRows(Program& prog, const MacroList& list) {
  // All loaded rows are repainted, so the old highlight goes away without anyone having to
  // remember where it was.
  for (int16_t i = 1; i <= list.loaded; ++i) {
    const bool current = i == list.cursor;
    const int16_t foreground = current ? prog.settings.FontColour : kBlack;
    const int16_t background = current ? prog.settings.BackgroundColour : kLightGrey;
    const DialingMacro& macro = list.rows[static_cast<size_t>(i - 1)];
    PrintBiosFontText(prog, Shown(macro.MacroKey), static_cast<int16_t>(i + 8), 38, foreground, background);
    PrintBiosFontText(prog, Shown(macro.MacroString), static_cast<int16_t>(i + 8), 43, foreground,
                      background);
  }
}

// Polls until a key is known; a press in the list moves the cursor, a press in a button gives its key.
int16_t AwaitMacroKey(PhoneBook& book, MacroList& list) {
  Program& prog = book.prog;
  ShowMouseCursor(prog);
  // Keys typed ahead while the last command was being drawn are dropped.
  ClearKeyboardBuffer(prog);
  std::string lastMinute;
  while (true) {
    const std::string minute = SystemTimeText(prog).substr(0, 5);
    // The clock is redrawn only when the first five characters of the time change; lastMinute
    // starts empty, so the first pass draws it.
    if (minute != lastMinute) {
      lastMinute = minute;
      std::string clock;
      UpdateClock(prog, clock);
    }
    // The keyboard is asked before the mouse, and letters are made capital so that "e" and "s"
    // match the cases in PickDialingMacro.
    const int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
    if (key != 0) return key;
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouseState(prog, x, y, buttons);
    if (buttons == 0) list.repeating = false;
    if (buttons != 1) continue;
    if (Rectangle{272, 128, 599, 336}.StrictlyContains(x, y)) {
      // Below the ninth row (or below the last record) the last row shown is chosen.
      const int32_t row = RoundHalfEven(y / 16.0 - 7.5);
      // A press at y = 200 gives 12.5 - 7.5 = 5, the fifth row. The lower bound of 1 holds even
      // for an empty list, where the upper bound would otherwise be 0 and break clamp's
      // precondition.
      list.cursor = static_cast<int16_t>(std::clamp<int32_t>(row, 1, std::max<int16_t>(1, list.loaded)));
      HideMouseCursor(prog);
      ShowRows(prog, list);
      ShowMouseCursor(prog);
      // The polling goes on, so dragging with the button held keeps moving the cursor.
      continue;
    }
    const std::pair<PanelButton, int16_t> areas[] = {
        {kEsc, key_code::kEsc}, {kUp, key_code::kUp}, {kDown, key_code::kDown}, {kEdit, 'E'}, {kSelect, 'S'}};
    for (const auto& [button, buttonKey] : areas) {
      // A button still held down on the next call returns its key again, which is what makes Up
      // and Dn repeat.
      if (button.box.StrictlyContains(x, y)) return buttonKey;
    }
  }
}

void EditMacro(PhoneBook& book, MacroList& list) {
  Program& prog = book.prog;
  // Needs a loaded row under the cursor; the caller ignores the edit key when there is none.
  DialingMacro& macro = list.rows[static_cast<size_t>(list.cursor - 1)];
  DrawBevelBox(prog, 299, 107, 566, 173, kWhite, kDarkGrey, kLightGrey, kBlack, 0);
  prog.pc.graphics().Line(306, 137, 560, 137, kBlack);
  DrawTitleStrip(prog, 307, 115, 558, 135, "Editing Macro: " + macro.MacroKey.substr(0, 3), 320, 118, 12, 1);
  DrawSunkenBox(prog, 309, 141, 555, 162);
  ShowMouseCursor(prog);
  // The padding is taken off for editing and put back afterwards, so the stored string keeps its
  // 30 characters.
  std::string text = TrimBothEnds(macro.MacroString);
  // The key that ends the editing is not looked at, so the text is written back whichever key it
  // was.
  EditFieldText(prog, text, 30, 30, field_filter::kAny, 10, 40);
  macro.MacroString = text;
  macro.MacroString.resize(30, ' ');
  const std::string bytes = MacroBytes(macro);
  // With top 5 and the cursor on row 3 this writes record 7, the macro of "G".
  WriteRecords(list.file, list.top + list.cursor - 1, 1, bytes.data());
}

// A scroll step: the button pressed, the move, the first step of a held button waits 3 ticks.
template <typename Move>
void Step(PhoneBook& book, MacroList& list, const PanelButton& button, Move move) {
  Program& prog = book.prog;
  DrawPanelButton(prog, button, ButtonLook::kPressed);
  // The move only changes the list's state; the rows are painted afterwards.
  move();
  ShowRows(prog, list);
  if (!list.repeating) {
    WaitTicks(prog, 3);
    list.repeating = true;
  }
  DrawPanelButton(prog, button, ButtonLook::kRaised);
}

}  // namespace

std::string PickDialingMacro(PhoneBook& book) {
  Program& prog = book.prog;
  // Taken before anything is drawn, so that the screen underneath can be put back at the end.
  const machine::SavedRect saved = prog.pc.graphics().SaveRect(210, 99, 582, 278);
  LoadFont(prog, prog.settings.FontNumber);
  DrawWindow(prog);
  // Must come before the file is opened, since kExisting expects it to be there.
  CreateDefaultMacros(book);
  MacroList list{RecordFile(prog, kDialingMacroSize)};
  OpenRecordFile(list.file, MacrosFile(book), OpenKind::kExisting);
  list.total = RecordCount(list.file);
  LoadRows(list);
  ShowRows(prog, list);
  std::string result;
  for (bool done = false; !done;) {
    const int16_t key = AwaitMacroKey(book, list);
    // AwaitMacroKey leaves the pointer visible; it is hidden before the drawing below and before
    // the saved picture is restored.
    HideMouseCursor(prog);
    switch (key) {
      case 'S':
        if (list.loaded == 0) break;
        PressButton(prog, kSelect);
        // Three characters of "[A]=" give the reference "[A]" without the equals sign.
        result = list.rows[static_cast<size_t>(list.cursor - 1)].MacroKey.substr(0, 3);
        done = true;
        break;
      case key_code::kEsc:
        PressButton(prog, kEsc);
        done = true;
        break;
      case 'E':
        if (list.loaded == 0) break;
        PressButton(prog, kEdit);
        EditMacro(book, list);
        DrawWindow(prog);
        // The rows are read back from the file, so the list shows what was stored.
        LoadRows(list);
        ShowRows(prog, list);
        break;
      case key_code::kUp:
        Step(book, list, kUp, [&] {
          if (list.cursor > 1) {
            --list.cursor;
          } else if (list.top > 1) {
            --list.top;
            LoadRows(list);
          }
        });
        break;
      case key_code::kDown:
        Step(book, list, kDown, [&] {
          // The cursor stops on the last record; this list has no bottom-of-file row.
          if (list.cursor < kMacroRows && list.loaded > list.cursor) {
            ++list.cursor;
          } else if (list.cursor == kMacroRows && list.top + kMacroRows <= list.total) {
            ++list.top;
            LoadRows(list);
          }
        });
        break;
      default:
        break;
    }
  }
  CloseRecordFile(list.file);
  prog.pc.graphics().RestoreRect(saved);
  return result;
}
