// The page "Auto Execution Application": AUTORUN.DAT, one application entry of which the page edits the
// title, drive, directory and commands; the other four fields are written back as they were read.
#include <array>
#include <string>

#include "common/application_entry.h"
#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/line_forms.h"
#include "common/panel_button.h"
#include "common/scrollin.h"
#include "setup/pages.h"
#include "setup/settings_files.h"

namespace {

using namespace colour;

// Reads one application entry, lets the user edit four of its fields and writes it back, deletes
// its file or leaves it alone. The entry lives in memory while the page is open: Edit changes just
// that copy, Save puts it on disk, and Esc drops the changes. Save, Delete and Esc end the page,
// while Edit returns to the button loop. The drive is held as one character on the page and gets
// its colon back on saving.
constexpr char kAutoRunFile[] = "AUTORUN.DAT";

constexpr PanelButton kEsc = {{67, 178, 111, 215}, kLightRed, kRed, "Esc", 76, 193, 9, 0};
constexpr PanelButton kSave = {{402, 178, 451, 215}, kLightGreen, kGreen, "Save", 411, 193, 8, 1};
constexpr PanelButton kEdit = {{452, 178, 499, 215}, kLightCyan, kCyan, "Edit", 460, 193, 8, 1};
constexpr PanelButton kDelete = {{500, 178, 563, 215}, kLightMagenta, kMagenta, "Delete", 508, 193, 8, 1};

// The pointer to member lets one loop edit different fields of the entry. The width is what shows
// on the screen and maxLen what may be typed, so longer text scrolls within its box.
struct EntryField {
  std::string ApplicationEntry::*value;
  int16_t row, column;  // where it is edited
  int16_t width, maxLen;
  int16_t filter;
};

// The directory is edited from column 24, not 23, because the page prints a backslash in front of
// it that is not part of the value.
const std::array<EntryField, 4> kFields = {{
    {&ApplicationEntry::Title, 15, 23, 20, 20, field_filter::kAny},
    {&ApplicationEntry::Drive, 17, 23, 1, 1, field_filter::kUpperCase},
    {&ApplicationEntry::Directory, 19, 24, 45, 100, field_filter::kAny},
    {&ApplicationEntry::Commands, 21, 23, 46, 255, field_filter::kAny},
}};

void ShowValues(Program& prog, const ApplicationEntry& entry) {
  PrintCellText(prog, entry.Title, 15, 23, 0, 7);
  PrintCellText(prog, entry.Drive, 17, 23, 0, 7);
  // The backslash is added for display and is not stored. Taking substr from 0 is valid for an
  // empty or short text too; a longer one is cut to what the box shows.
  PrintCellText(prog, "\\" + entry.Directory.substr(0, 46), 19, 23, 0, 7);
  PrintCellText(prog, entry.Commands.substr(0, 46), 21, 23, 0, 7);
}

void DrawPage(Program& prog, const ApplicationEntry& entry) {
  DrawPanel(prog, 60, 171, 570, 355, 15, 8, 7, 0, -1);
  prog.pc.graphics().Line(69, 215, 562, 215, 0);
  DrawStripedStrip(prog, 113, 179, 399, 213);
  int16_t x = 127, y = 182;
  DrawShadowText(prog, "Auto Execution Application", x, y, 10, 0, 2);
  // The Edit button is left out, because the loop in EditAutoRunEntry draws it raised at the start
  // of each round.
  for (const PanelButton* button : {&kEsc, &kSave, &kDelete})
    DrawPanelButton(prog, *button, ButtonLook::kRaised);
  constexpr std::array<const char*, 4> labels = {"    Title:", "    Drive:", "Directory:", "  Command:"};
  for (size_t i = 0; i < labels.size(); ++i) {
    x = 80;
    // The steps of 32 pixels match the text rows 15, 17, 19 and 21, which lie two rows of 16
    // pixels apart.
    DrawLabel(prog, labels[i], x, static_cast<int16_t>(228 + 32 * i), 1, 15, 9, 0, 0);
  }
  DrawSunkenBox(prog, 174, 222, 338, 242);
  DrawSunkenBox(prog, 174, 254, 186, 274);
  DrawSunkenBox(prog, 174, 286, 554, 307);
  DrawSunkenBox(prog, 174, 318, 554, 339);
  ShowValues(prog, entry);
}

// Goes through the four fields in order. The key that ended a field is not looked at, so the next
// field follows whichever key it was.
void EditFields(Program& prog, ApplicationEntry& entry) {
  for (const EntryField& field : kFields) {
    // A copy is edited and then stored back; offset starts at 1 for each field, so editing begins
    // at the start of the text.
    std::string text = entry.*field.value;
    int16_t offset = 1, key = 0, column = field.column, foreground = 1, background = 7;
    EditField(prog, text, offset, field.width, field.maxLen, field.filter, key, field.row, column, foreground,
              background, 0, 7);
    entry.*field.value = text;
  }
}

}  // namespace

void EditAutoRunEntry(Program& prog) {
  DrawTabButton(prog, 2);
  // The blank entry stays in use when the file is missing or cannot be opened, so the page can
  // also create a first entry.
  ApplicationEntry entry = BlankSlot();
  if (CheckFileExists(prog, kAutoRunFile) != 0) {
    TextReader reader(prog);
    if (OpenTextFile(reader, kAutoRunFile) != 0) ReadApplicationEntry(reader, entry);
  }
  // Cuts "C:" to "C", since saving adds the colon; without this the drive would become "C::". An
  // empty drive stays empty.
  entry.Drive = entry.Drive.substr(0, 1);
  DrawPage(prog, entry);

  while (true) {
    DrawPanelButton(prog, kEdit, ButtonLook::kRaised);
    ShowMouseCursor(prog);
    const int16_t key = AwaitAnswer(prog, {AnswerAreaOf(kEsc, key_code::kEsc), AnswerAreaOf(kSave, 'S'),
                                           AnswerAreaOf(kEdit, 'E'), AnswerAreaOf(kDelete, 'D')});
    HideMouseCursor(prog);
    if (key == 'E') {
      DrawPanelButton(prog, kEdit, ButtonLook::kPressed);
      WaitMouseRelease(prog);
      EditFields(prog, entry);
      // Goes round without leaving, and the next round draws the Edit button raised again.
      continue;
    }
    // Whatever is neither S nor D counts as Esc here, because E has already been dealt with.
    const PanelButton& pressed = key == 'S' ? kSave : key == 'D' ? kDelete : kEsc;
    DrawPanelButton(prog, pressed, ButtonLook::kPressed);
    WaitMouseRelease(prog);
    if (key == 'S') {
      for (std::string* value : {&entry.Title, &entry.Directory, &entry.Commands})
        *value = TrimBothEnds(*value);
      // "C" becomes "C:". A drive left blank is stored as a colon alone, because the trim comes
      // after the colon is added.
      entry.Drive = TrimBothEnds(entry.Drive + ":");
      TextWriter writer;
      WriteApplicationEntry(writer, entry);
      SaveSettingsFile(prog, kAutoRunFile, writer);
    }
    DrawBackground(prog);
    // Deletes at once, without asking, and the entry in memory is gone when the page returns.
    if (key == 'D') DeleteSettingsFile(prog, kAutoRunFile);
    return;
  }
}
