// Item A: a drive, a format type and a size picked from three lists (or switches typed in), then the
// FORMAT command run on the text screen with the command line they make.
#include <string>
#include <vector>

#include "common/colours.h"
#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/panel_button.h"
#include "common/scrollin.h"
#include "diskutil/diskutil.h"
#include "machine/pc.h"

using namespace colour;

namespace {

// The box serves both for drawing and for the mouse test in AskSwitches, so moving a button moves
// its click area too.
const PanelButton kEnterButton{{132, 204, 315, 230}, kLightGreen, kGreen, "Enter", 203, 214, 9, 0};
const PanelButton kEscButton{{316, 204, 497, 230}, kLightRed, kRed, "Esc", 400, 214, 9, 0};

// The size entries after the first and the switches each adds after the drive.
struct SizeEntry {
  const char* text;
  const char* switches;
};
// List entry 2 is element 0 here, because entry 1 is the line for typed switches. New sizes can be
// appended without touching the index sum in FormatDiskettes.
const SizeEntry kSizes[] = {
    {"Standard Capacity For Selected Drive...", ""},
    {"360 Kb On A 1.2 Mb 5 1/4-inch Drive....", "/4"},
    {"720 Kb On A 1.44 Mb 3 1/2-inch Drive...", "/N:9/T:80"},
    {"Standard Capacity For Selected Drive /U", "/U"},
    {"360 Kb On A 1.2 Mb 5 1/4-inch Drive  /U", "/F:360/U"},
    {"720 Kb On A 1.44 Mb 3 1/2-inch Drive /U", "/F:720/U"},
};

void DrawSwitchesDialog(Program& prog, const std::string& fixed) {
  DrawPanel(prog, 125, 126, 504, 237, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawStripedStrip(prog, 133, 134, 495, 168);
  int16_t x = 145, y = 135;
  DrawShadowText(prog, "Type in any formatt switches", x, y, 12, 0, 2);
  DrawPanelButton(prog, kEnterButton, ButtonLook::kRaised);
  DrawPanelButton(prog, kEscButton, ButtonLook::kRaised);
  DrawSunkenBox(prog, 140, 174, 490, 194);
  PrintPixelText(prog, fixed, 143, 176, kBlack, kLightGrey);
}

// The switches typed after the fixed part, or false for Esc.
bool AskSwitches(Program& prog, const std::string& fixed, std::string& switches) {
  DrawSwitchesDialog(prog, fixed);
  // Text and key live outside the loop, so what was typed is still there when the field is opened
  // again after a click elsewhere.
  std::string text;
  int16_t key = 0;
  while (true) {
    ShowMouseCursor(prog);
    // The field starts right behind the fixed part: "FORMAT A:" has 9 characters and gives column
    // 28, with "/S" added it is column 30.
    int16_t offset = 1, column = static_cast<int16_t>(fixed.size() + 19), foreground = kBlue,
            background = kLightGrey;
    EditField(prog, text, offset, 32, 40, field_filter::kAny, key, 12, column, foreground, background, kBlack,
              kLightGrey);
    // A click on a button becomes that button's key. A click on neither leaves key as it is, and
    // the loop goes back to editing.
    if (key == key_code::kClickOutside) {
      int16_t x = 0, y = 0, buttons = 0;
      ReadMouseState(prog, x, y, buttons);
      if (kEnterButton.box.StrictlyContains(x, y)) key = key_code::kEnter;
      if (kEscButton.box.StrictlyContains(x, y)) key = key_code::kEsc;
    }
    if (key == key_code::kEnter || key == key_code::kEsc) break;
  }
  const bool entered = key == key_code::kEnter;
  DrawPanelButton(prog, entered ? kEnterButton : kEscButton, ButtonLook::kPressed);
  WaitMouseRelease(prog);
  // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  switches = text;
  return entered;
}

// The screen must be in text mode before the command prints anything, and is turned back once Exec
// returns.
void RunOnTextScreen(Program& prog, const std::string& commandLine) {
  ToTextScreen(prog);
  prog.pc.loader().Exec(commandLine);
  ReturnToGraphics(prog);
}

}  // namespace

// Esc in any of the windows returns before a command is run. Drive C is left out by its letter,
// whatever CheckDriveRemovable says of it.
void FormatDiskettes(Program& prog) {
  // Only diskette drives are offered: FORMAT is never pointed at a fixed disk from here.
  const std::string drive = PickDrive(
      prog,
      DrivePickItems(prog,
                     [&](const std::string& d) { return d != "C" && CheckDriveRemovable(prog, d) != 0; }),
      "Drives");
  if (drive.empty()) return;
  const int16_t type = PickListEntry(
      prog, {"", "Non System Disk (Non Boot Disk)", "DOS System Disk (Bootable Disk)"}, "Format Type", 25);
  if (type == 0) return;
  const std::string system = type == 2 ? "/S" : "";
  // Element 0 is the unused one, element 1 the line for typed switches, and the fixed sizes follow
  // from element 2.
  std::vector<std::string> sizes{
      "", "FORMAT " + drive + (system.empty() ? "  " : system) + " [type in switches]         "};
  for (const SizeEntry& size : kSizes) sizes.emplace_back(size.text);
  const int16_t size = PickListEntry(prog, sizes, "Format Size", 35);
  if (size == 0) return;
  std::string commandLine = "FORMAT " + drive;
  if (size == 1) {
    // The dialog shows the same command start that is run afterwards, including "/S", so the user
    // sees what the typed text is added to.
    std::string switches;
    if (!AskSwitches(prog, commandLine + system, switches)) return;
    commandLine += system + switches;
  } else {
    // Entry 7 on drive B with a system disk takes kSizes[5] and makes "FORMAT B:/F:720/U/S".
    commandLine += kSizes[size - 2].switches + system;
  }
  RunOnTextScreen(prog, commandLine);
}
