// The note pad chooser and the erase list of the dated notes.
#include <algorithm>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/notes.h"
#include "common/blitter.h"
#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/scrollin.h"
#include "common/strings.h"
#include "common/vgapick.h"
#include "machine/pc.h"

using namespace colour;

namespace {

// Text rows 8 to 23 hold the entries, 24 - 8 = 16 at a time.
constexpr int16_t kListColumn = 27, kListTop = 8, kListBottom = 24, kVisibleRows = kListBottom - kListTop;

// Lies below the name box, which ends at y = 240, so the typed name stays in view.
void NamePadMessage(Program& prog, const std::string& text) {
  DrawPanel(prog, 46, 290, 412, 340, kLightRed, kDarkGrey, kRed, kBlack, -1);
  int16_t x = 58;
  DrawLabel(prog, text, x, 310, 1, kYellow, 8, 0, 0);
}

// "DEC2596.NOT" shows as "DEC-25-96 ", "MAR596.NOT" as "MAR-05-96 ".
std::string DisplayText(const std::string& name) {
  // The dot's place tells the day's length: position 6 in MAR596.NOT means one digit, 7 in
  // DEC2596.NOT means two. The other kinds go through the same split: WED0000.NOT shows as
  // WED-00-00 and MMM5YY.NOT as MMM-05-YY.
  const bool oneDigitDay = name.find('.') < 7;
  const std::string dayText = oneDigitDay ? "0" + name.substr(3, 1) : name.substr(3, 2);
  const std::string year = oneDigitDay ? name.substr(4, 2) : name.substr(5, 2);
  return name.substr(0, 3) + "-" + dayText + "-" + year + " ";
}

// A button stands for its key: a click is turned into key and handled like typing. Paging buttons
// are drawn only when the list is longer than the window.
struct ScrollButton {
  Rectangle panel;
  int16_t light, fill, labelX, labelY, dx;
  const char* label;  // empty: the Enter symbol
  int16_t key;
  bool paging;
};
const ScrollButton kButtons[] = {
    {{161, 85, 201, 110}, kLightRed, kRed, 168, 94, 9, "Esc", key_code::kEsc, false},
    {{161, 111, 201, 138}, kLightGreen, kGreen, 171, 121, 8, "", key_code::kEnter, false},
    {{161, 139, 181, 167}, kLightCyan, kCyan, 167, 151, 8, "\x18", key_code::kUp, false},
    {{182, 139, 201, 167}, kLightCyan, kCyan, 188, 151, 8, "\x19", key_code::kDown, false},
    {{161, 168, 201, 196}, kLightCyan, kCyan, 165, 178, 8, "PgUp", key_code::kPgUp, true},
    {{161, 197, 201, 225}, kLightCyan, kCyan, 165, 207, 8, "PgDn", key_code::kPgDn, true},
    {{161, 226, 201, 254}, kLightCyan, kCyan, 165, 236, 8, "Home", key_code::kHome, true},
    {{161, 255, 201, 283}, kLightCyan, kCyan, 168, 265, 8, "End", key_code::kEnd, true},
};
const Rectangle kDeleteButton{344, 85, 407, 120};

// The tagging window over the note files. tags runs parallel to names, '*' for tagged and a blank
// otherwise. top is the 1-based entry in the first row and cur the 1-based cursor row, so the
// current entry is element top + cur - 2: with top 3 and cur 2 that is element 3, the fourth name.
// At least one name is required.
struct EraseList {
  Calendar& calendar;
  std::vector<std::string> names;  // sorted; the host's directory order is not the user's
  std::vector<char> tags;
  int top = 1, cur = 1;

  Program& prog() { return calendar.prog; }
  int N() const { return static_cast<int>(names.size()); }
  int V() const { return std::min(N(), static_cast<int>(kVisibleRows)); }
  // The text row just below the last entry: 13 for five names, at most 24. The window's height and
  // the click area are both worked out from it.
  int LastRow() const { return std::min(N() + kListTop, static_cast<int>(kListBottom)); }

  void DrawButton(const ScrollButton& b, bool pressed) {
    Program& p = prog();
    DrawPanel(p, b.panel.x1, b.panel.y1, b.panel.x2, b.panel.y2, pressed ? kDarkGrey : b.light,
              pressed ? b.light : kDarkGrey, b.fill, b.fill, -1);
    int16_t x = b.labelX;
    int16_t colour = pressed ? kBlack : b.light;
    if (*b.label) {
      DrawLabel(p, b.label, x, b.labelY, 1, b.light, b.dx, 0, pressed ? 1 : 0);
    } else {
      DrawEnterSymbol(p, x, b.labelY, colour);
    }
  }

  void DrawRows() {
    Program& p = prog();
    for (int i = 1; i <= V(); ++i) {
      const size_t e = static_cast<size_t>(top + i - 2);
      const bool cursor = i == cur;
      const int16_t row = static_cast<int16_t>(kListTop + i - 1);
      PrintBiosFontText(p, std::string(1, tags[e]), row, kListColumn + 1, cursor ? kYellow : kRed,
                        cursor ? kRed : kLightGrey);
      PrintBiosFontText(p, " | ", row, kListColumn + 2, cursor ? kLightBlue : kBlue,
                        cursor ? kRed : kLightGrey);
      PrintBiosFontText(p, DisplayText(names[e]), row, kListColumn + 5, cursor ? kLightGrey : kBlack,
                        cursor ? kRed : kLightGrey);
    }
    LoadFont(p, p.settings.FontNumber);
    for (const ScrollButton& b : kButtons) {
      if (!b.paging || N() > kVisibleRows) DrawButton(b, false);
    }
  }

  void DrawWindow() {
    Program& p = prog();
    DrawPanel(p, 209, 78, 335, static_cast<int16_t>(16 * LastRow() - 9), kWhite, kDarkGrey, kLightGrey,
              kBlack, -1);
    DrawStripedStrip(p, 217, 86, 326, 110);
    int16_t x = 220, y = 91;
    DrawShadowText(p, "Tag To Delete", x, y, 8, 0, 1);
    DrawPanel(p, 154, 78, 208, N() > kVisibleRows ? 290 : 174, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
    DrawPanel(p, 337, 78, 415, 128, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
    DrawDelete(false);
  }

  void DrawDelete(bool pressed) {
    Program& p = prog();
    DrawPanel(p, kDeleteButton.x1, kDeleteButton.y1, kDeleteButton.x2, kDeleteButton.y2,
              pressed ? kDarkGrey : kLightMagenta, pressed ? kLightMagenta : kDarkGrey, kMagenta, kMagenta,
              -1);
    int16_t x = 351;
    DrawLabel(p, "Delete", x, 99, 1, kLightMagenta, 8, 1, pressed ? 1 : 0);
  }

  // Past the last visible row the list scrolls and the cursor stays at the bottom. With 20 names
  // V() is 16, so top stops at 20 - 16 + 1 = 5; one step further is taken back, which also keeps a
  // short list from scrolling.
  void Down() {
    ++cur;
    if (cur > V()) {
      ++top;
      cur = V();
    }
    if (top > N() - V() + 1) --top;
  }

  void Act(int16_t key) {
    const int n = N();
    switch (key) {
      case key_code::kEnter:
        // Flips the tag and moves on, so repeated Enter tags a run of notes.
        tags[static_cast<size_t>(top + cur - 2)] =
            tags[static_cast<size_t>(top + cur - 2)] == '*' ? ' ' : '*';
        Down();
        break;
      case key_code::kDown:
        Down();
        break;
      case key_code::kUp:
        // Above the first row the list scrolls back instead, and top is then held at 1 or more.
        if (--cur < 1) {
          --top;
          cur = 1;
        }
        top = std::max(top, 1);
        break;
      case key_code::kPgUp:
        // With 20 names and top 5, 5 - 16 = -11 is below 1, so both the list and the cursor go to
        // the start.
        if (n >= kVisibleRows && (top -= kVisibleRows) < 1) top = cur = 1;
        break;
      case key_code::kPgDn:
        // With 40 names, the first page moves top from 1 to 17 and leaves the cursor row alone.
        // The next would give 33, and 33 + 16 is past 40, so top becomes 25 with the cursor on the
        // last row, at entry 40.
        if (n >= kVisibleRows && (top += kVisibleRows) + kVisibleRows > n) {
          top = n - kVisibleRows + 1;
          cur = kVisibleRows;
        }
        break;
      case key_code::kHome:
        if (n >= kVisibleRows) top = cur = 1;
        break;
      case key_code::kEnd:
        if (n >= kVisibleRows) {
          top = n - kVisibleRows + 1;
          cur = kVisibleRows;
        }
        break;
      default:
        break;
    }
  }

  // The question; true once it was answered (the list then closes).
  void AskAndDelete() {
    Program& p = prog();
    // Asks once and deletes the tagged files on a yes; the list is not shown again, since Run
    // returns right after this call.
    LoadFont(p, p.settings.FontNumber);
    HideMouseCursor(p);
    DrawDelete(true);
    WaitMouseRelease(p);
    DrawPanel(p, 50, 203, 430, 253, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
    DrawStripedStrip(p, 58, 211, 327, 244);
    int16_t x = 70, y = 211;
    DrawShadowText(p, "Delete All Tagged Notes ?", x, y, 10, 0, 2);
    const Rectangle yes{330, 210, 379, 245}, no{380, 210, 422, 245};
    DrawPanel(p, yes.x1, yes.y1, yes.x2, yes.y2, kLightGreen, kDarkGrey, kGreen, kGreen, -1);
    x = 343;
    DrawLabel(p, "Yes", x, 223, 1, kLightGreen, 8, 1, 0);
    DrawPanel(p, no.x1, no.y1, no.x2, no.y2, kLightRed, kDarkGrey, kRed, kRed, -1);
    x = 393;
    DrawLabel(p, "No", x, 223, 1, kLightRed, 8, 1, 0);
    ShowMouseCursor(p);
    const int16_t answer = AwaitAnswer(
        p, {AnswerArea{yes.x1, yes.y1, yes.x2, yes.y2, 'Y'}, AnswerArea{no.x1, no.y1, no.x2, no.y2, 'N'},
            AnswerArea{582, 15, 623, 46, key_code::kTab}});
    // ExitCalendar does not return, so the code below sees only the Yes and No outcomes.
    if (answer == key_code::kTab) ExitCalendar(calendar, 2);
    HideMouseCursor(p);
    if (answer == 'Y') {
      DrawPanel(p, yes.x1, yes.y1, yes.x2, yes.y2, kDarkGrey, kLightGreen, kGreen, kGreen, -1);
      // Waiting for the release keeps this click from being read again by the screen that follows.
      WaitMouseRelease(p);
      for (size_t i = 0; i < names.size(); ++i) {
        // The names are stored bare, so the notes path is put in front for the deletion. Untagged
        // entries are passed over.
        if (tags[i] == '*') DeleteDosFile(p, p.settings.ProgramText + names[i]);
      }
    } else {
      DrawPanel(p, no.x1, no.y1, no.x2, no.y2, kDarkGrey, kLightRed, kRed, kRed, -1);
      WaitMouseRelease(p);
    }
  }

  // Polls the keyboard and mouse in turn, maps clicks to keys and applies them through Act until
  // Esc, a delete question or log off ends it.
  void Run() {
    Program& p = prog();
    HideMouseCursor(p);
    DrawWindow();
    DrawRows();
    ShowMouseCursor(p);
    ClearKeyboardBuffer(p);
    // True from the first action of a mouse press until the button is up; it tells a fresh click
    // from one held down.
    bool held = false;
    while (true) {
      // The loop polls without blocking so that the clock is kept up while the user does nothing.
      KeepClock(p, calendar.lastTimeText);
      int16_t key = UpperCaseKey(ReadKeyNoWait(p));
      int16_t x = 0, y = 0, buttons = 0;
      ReadMouseState(p, x, y, buttons);
      bool fromMouse = false;
      if (buttons == 0) held = false;
      if (buttons == 1) {
        for (const ScrollButton& b : kButtons) {
          // A click on a button overrides a key read in the same pass.
          if ((!b.paging || N() >= kVisibleRows) && b.panel.StrictlyContains(x, y)) key = b.key;
        }
        if (kDeleteButton.StrictlyContains(x, y)) key = 'D';
        if (Rectangle{582, 15, 623, 46}.StrictlyContains(x, y)) key = key_code::kTab;
        if (Rectangle{211, 111, 333, static_cast<int16_t>(16 * LastRow() - 16)}.StrictlyContains(x, y)) {
          // Entries start at y = 112, in 16-pixel rows: y = 130 gives 8 - 8 + 2 = 2, the second
          // row. The click then acts as Enter, so it tags that entry and moves the cursor one
          // down.
          cur = std::clamp(y / 16 - kListTop + 2, 1, V());
          key = key_code::kEnter;
        }
        fromMouse = key != key_code::kNone;
      }
      if (key == key_code::kNone) continue;
      if (key == key_code::kTab) {
        HideMouseCursor(p);
        ExitCalendar(calendar, 2);
      }
      if (key == 'D') {
        AskAndDelete();
        return;
      }
      if (key == key_code::kEsc) {
        DrawButton(kButtons[0], true);
        WaitMouseRelease(p);
        return;
      }
      HideMouseCursor(p);
      // Shows the matching button pressed, for keys as well as clicks; DrawRows below draws it
      // raised again.
      for (const ScrollButton& b : kButtons) {
        if (b.key == key && (!b.paging || N() >= kVisibleRows)) DrawButton(b, true);
      }
      Act(key);
      DrawRows();
      ShowMouseCursor(p);
      // Drops keystrokes that piled up during the drawing, so the cursor stops soon after the key
      // is let go.
      ClearKeyboardBuffer(p);
      const bool repeats = key == key_code::kEnter || key == key_code::kUp || key == key_code::kDown ||
                           key == key_code::kPgUp || key == key_code::kPgDn;
      // A key, or the first pass of a mouse press, pauses 5 ticks; a button that stays down then
      // repeats without the pause.
      if (repeats && (!fromMouse || !held)) WaitTicks(p, 5);
      if (fromMouse) held = true;
      // A held repeating button must not wait for its release here, or it would act just once per
      // press.
      if (!fromMouse || !repeats) WaitMouseRelease(p);
    }
  }
};

}  // namespace

// Sets name to the full path of a chosen or newly named pad and returns true. On false the
// caller's name is untouched. A new pad gets only its name here; no file is created.
bool ChooseNotePad(Calendar& calendar, std::string& name) {
  Program& prog = calendar.prog;
  const std::string& directory = prog.settings.ProgramText;
  std::string picked;
  PickNotePad(prog, directory, picked, 9, 38, 24, 12);
  picked = TrimBothEnds(picked);
  // An empty pick means that no pad was chosen.
  if (picked.empty()) return false;
  if (picked != "Create New") {
    name = directory + picked;
    return true;
  }
  DrawPanel(prog, 72, 190, 416, 240, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  int16_t x = 84;
  DrawLabel(prog, "Enter a name for this Note:         .PAD", x, 212, 1, kWhite, 8, 0, 0);
  DrawSunkenBox(prog, 302, 206, 371, 226);
  LoadFont(prog, prog.settings.FontNumber);
  std::string typed;
  // A refused name shows its message and returns to the field with the typed text kept, until a
  // usable name or Esc.
  while (true) {
    int16_t offset = 1, key = 0, column = 39, fg = kBlue, bg = kLightGrey;
    EditField(prog, typed, offset, 8, 8, field_filter::kAny, key, 14, column, fg, bg, kBlack, kLightGrey);
    if (key == key_code::kEsc) return false;
    std::string candidate = TrimBothEnds(typed);
    UppercaseInPlace(candidate);
    candidate += ".PAD";
    if (!ValidateFileName(candidate)) {
      NamePadMessage(prog, candidate + " is not a valid DOS filename !!");
    } else if (CheckFileExists(prog, directory + candidate)) {
      NamePadMessage(prog, candidate + " Note file already exists !!");
    } else {
      name = directory + candidate;
      return true;
    }
  }
}

// Gathers the note files, sorts them and runs the tagging list; without any it returns and draws
// nothing.
void EraseNotes(Calendar& calendar) {
  Program& prog = calendar.prog;
  const std::string pattern = prog.settings.ProgramText + "*.NOT";
  const int32_t count = CountMatchingFiles(prog, pattern);
  if (count <= 0) return;
  // The pattern goes in as element 0, and the names come back from element 1 on in fields of 12
  // blanks.
  std::vector<std::string> listed(static_cast<size_t>(count) + 1, std::string(12, ' '));
  listed[0] = pattern;
  ListMatchingNames(prog, listed);
  EraseList list{calendar, {}, {}};
  for (size_t i = 1; i < listed.size(); ++i) {
    std::string entry = listed[i];
    while (!entry.empty() && entry.back() == ' ') entry.pop_back();
    if (!entry.empty()) list.names.push_back(entry);
  }
  // Sorted as text, so APR notes come before JAN ones. The tags are made afterwards, one blank per
  // name, to match the final order.
  std::sort(list.names.begin(), list.names.end());
  list.tags.assign(list.names.size(), ' ');
  // The list indexes its current entry and clamps clicks to 1 .. V(), which needs at least one
  // name.
  if (list.names.empty()) return;
  LoadFont(prog, prog.settings.FontNumber);
  list.Run();
}
