// The start-up option pages: the flag files that the main menu reads at start (D, E, F, H, I), the
// blanking delay, the opening folder and the four-line logo editor (G).
#include <array>
#include <string>

#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/line_forms.h"
#include "common/panel_button.h"
#include "common/scrollin.h"
#include "common/strings.h"
#include "setup/pages.h"
#include "setup/settings_files.h"
#include "setup/yes_no_panel.h"

namespace {

using namespace colour;

constexpr size_t kLogoWidth = 22;
constexpr int kLogoLines = 4;

// A page whose No writes a flag file of one line and whose Yes deletes it.
struct FlagPage {
  const char* question;
  int16_t x, dx;
  const char* file;
  const char* line;
};

constexpr FlagPage kTreePage{"Update Tree At Startup ?", 144, 10, "NOTREE.DAT",
                             "Do not update directory file at startup."};
constexpr FlagPage kLogoPage{"Display Logo At Screen Blanking ?", 140, 8, "IFLOGO.DAT", "No Logo"};
constexpr FlagPage kSortPage{"Allow Folder/Application Sort ?", 143, 8, "NOSORT.DAT",
                             "No Folder or Application Sorting"};

// The result can be dropped, because SaveSettingsFile has already shown any failure.
void WritePlainFile(Program& prog, const std::string& file, const std::string& line) {
  TextWriter writer;
  PlainLine(writer, line);
  SaveSettingsFile(prog, file, writer);
}

// The flag works by the file's presence: Yes leaves no file behind, and is no error when there was
// none to delete.
void AskFlag(Program& prog, const FlagPage& page) {
  if (AskSetupQuestion(prog, page.question, page.x, page.dx)) {
    DeleteSettingsFile(prog, page.file);
  } else {
    WritePlainFile(prog, page.file, page.line);
  }
}

// The one-number panel under the question: the label, the sunken box and the field on text; returns the
// number of the text trimmed, whatever key ended the field.
int32_t AskNumber(Program& prog, const std::string& label, int16_t boxLeft, int16_t column, int16_t width,
                  const std::string& initial) {
  DrawTabButton(prog, 2);
  DrawPanel(prog, 125, 241, 501, 286, 15, 8, 7, 0, -1);
  int16_t x = 138;
  DrawLabel(prog, label, x, 259, 1, 15, 8, 0, 0);
  DrawSunkenBox(prog, boxLeft, 254, 482, 274);
  ShowMouseCursor(prog);
  std::string text = initial;
  int16_t offset = 1, key = 0, foreground = 1, background = 7;
  // Text row 17 lies inside the box drawn above, so row and box have to move together. The digits
  // filter keeps a minus sign out of the number.
  EditField(prog, text, offset, width, width, field_filter::kDigits, key, 17, column, foreground, background,
            0, 7);
  return ParseLongNumber(TrimBothEnds(text));
}

// The 30 seconds stand when TIME.DAT is missing or cannot be opened.
int32_t ReadBlankingDelay(Program& prog) {
  int32_t delay = 30;
  if (CheckFileExists(prog, "TIME.DAT") == 0) return delay;
  TextReader reader(prog);
  if (OpenTextFile(reader, "TIME.DAT") != 0) InputField(reader, delay);
  return delay;
}

}  // namespace

void EditTreeUpdateOption(Program& prog) {
  AskFlag(prog, kTreePage);
}

void EditLogoAtBlanking(Program& prog) {
  AskFlag(prog, kLogoPage);
}

void EditSortOption(Program& prog) {
  AskFlag(prog, kSortPage);
}

// No writes NOBLANK.DAT and leaves TIME.DAT alone, so the delay set earlier is offered again at
// the next Yes. After Yes, Esc in the number panel does not cancel: the number shown is still
// saved.
void EditScreenBlanking(Program& prog) {
  if (!AskSetupQuestion(prog, "Set For Screen Blanking ?", 144, 10)) {
    WritePlainFile(prog, "NOBLANK.DAT", "No Screen Blanking");
    return;
  }
  const int32_t typed = AskNumber(prog, "Time in Seconds before screen blanking:", 453, 58, 3,
                                  std::to_string(ReadBlankingDelay(prog)));
  TextWriter writer;
  // A typed 0 is stored as 1, the shortest delay.
  NumberLine(writer, typed < 1 ? 1 : typed);
  // The delay is saved first, and NOBLANK.DAT goes only if that worked. After a failed save,
  // blanking that was off stays off.
  if (SaveSettingsFile(prog, "TIME.DAT", writer)) DeleteSettingsFile(prog, "NOBLANK.DAT");
  // A click can end the number field, and the menu polls the mouse as soon as this returns, so the
  // button has to be up by then.
  WaitMouseRelease(prog);
}

void EditOpeningScreenMode(Program& prog) {
  if (AskSetupQuestion(prog, "List Folder Titles on Startup ?", 144, 8)) {
    DeleteSettingsFile(prog, "OPENMODE.DAT");
    return;
  }
  const int32_t folder = AskNumber(prog, "Folder Number to Startup With (1 to 80):", 461, 59, 2, "1");
  // Two digits allow numbers up to 99. For 0 or 81 to 99 nothing is written, and an OPENMODE.DAT
  // from before stays in force.
  if (folder >= 1 && folder <= 80) WritePlainFile(prog, "OPENMODE.DAT", std::to_string(folder));
}

// Edits the logo's four lines in memory, one field at a time, and writes LOGO.DAT only after Tab
// or a click on its button. Esc leaves the file untouched.
void EditLogoFile(Program& prog) {
  constexpr PanelButton save = {{338, 199, 435, 240}, kLightGreen, kGreen, "Tab=Save", 350, 216, 9, 0};
  constexpr PanelButton esc = {{436, 199, 488, 240}, kLightRed, kRed, "Esc", 449, 216, 9, 0};
  DrawTabButton(prog, 2);
  DrawPanel(prog, 136, 192, 495, 288, 15, 8, 7, 0, -1);
  DrawPanel(prog, 143, 199, 337, 281, 15, 8, 7, 0, -1);
  DrawPanelButton(prog, save, ButtonLook::kRaised);
  DrawPanelButton(prog, esc, ButtonLook::kRaised);
  DrawStripedStrip(prog, 339, 242, 486, 279);
  int16_t x = 345, y = 246;
  DrawShadowText(prog, "Edit Logo File", x, y, 10, 0, 2);

  std::array<std::string, kLogoLines> lines;
  // Full-width blanks stand in for a missing file or missing lines, so a file of two lines gives
  // two blank ones below.
  lines.fill(std::string(kLogoWidth, ' '));
  if (CheckFileExists(prog, "LOGO.DAT") != 0) {
    TextReader reader(prog);
    if (OpenTextFile(reader, "LOGO.DAT") != 0) {
      for (std::string& line : lines) {
        // Reading stops after four lines even if the file has more, and a save then drops the
        // rest.
        if (EndOfText(reader) != 0) break;
        WholeLine(reader, line);
        line.resize(kLogoWidth, ' ');  // a longer line is cut to the logo's width
      }
    }
  }
  for (int i = 0; i < kLogoLines; ++i) PrintCellText(prog, lines[i], static_cast<int16_t>(14 + i), 20, 0, 7);
  ShowMouseCursor(prog);

  int i = 0;
  bool saving = false;
  while (true) {
    int16_t offset = 1, key = 0, column = 20, foreground = 4, background = 7;
    EditField(prog, lines[i], offset, kLogoWidth, kLogoWidth, field_filter::kAny, key,
              static_cast<int16_t>(14 + i), column, foreground, background, 0, 7);
    if (key == key_code::kClickOutside) {
      int16_t mx = 0, my = 0, buttons = 0;
      ReadMouseState(prog, mx, my, buttons);
      // These are the insides of the two buttons, edges excluded, so they have to follow the
      // rectangles of save and esc. A click elsewhere, even on another logo line, resumes the same
      // line.
      if (my >= 200 && my <= 239 && mx > 338 && mx < 435) key = key_code::kTab;
      if (my >= 200 && my <= 239 && mx > 436 && mx < 488) key = key_code::kEsc;
    }
    if (key == key_code::kTab || key == key_code::kEsc) {
      saving = key == key_code::kTab;
      break;
    }
    if (key == key_code::kUp) i = (i + kLogoLines - 1) % kLogoLines;
    if (key == key_code::kDown || key == key_code::kEnter) i = (i + 1) % kLogoLines;
  }
  HideMouseCursor(prog);
  DrawPanelButton(prog, saving ? save : esc, ButtonLook::kPressed);
  ShowMouseCursor(prog);
  if (!saving) return;
  TextWriter writer;
  for (const std::string& line : lines) PlainLine(writer, line);
  SaveSettingsFile(prog, "LOGO.DAT", writer);
}
