/*
 * Draws the lettered menu, waits for a choice and runs the chosen tool, over and over. Orba06Main
 * holds the one Program object and hands it to each tool; AwaitMenuKey turns keys and mouse clicks
 * into a letter, which the switch sends on. A tool that returns leads back to a complete redraw of
 * the menu, so tools need not restore it. Leaving happens inside AwaitMenuKey or at item C, where
 * another program takes over. The wait panel and the rounding used by the other tools are here
 * too.
 */
#include <cmath>

#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/drawboxf.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/menu_frame.h"
#include "common/scrollin.h"
#include "common/startup.h"
#include "common/tree_files.h"
#include "diskutil/diskutil.h"
#include "diskutil/profile.h"
#include "machine/pc.h"

using namespace colour;

namespace {

// In the order of the letters: element 0 is item A. Texts, kItemCount and the switch in Orba06Main
// must stay in step.
const char* const kItems[] = {
    ">- Format Diskettes                         ", ">- Single Pass DiskCopy                     ",
    ">- Directory/File Maintenance               ", ">- Update Directory Tree Image File         ",
    ">- Set Mouse Sensitivity                    ", ">- Set Keyboard Sensitivity & Delay Rate    ",
    ">- Display System Drive Sizes and Free Space",
};
constexpr int16_t kItemCount = 7;

void DrawItem(Program& prog, int16_t i, bool pressed) {
  const int16_t y = static_cast<int16_t>(148 + 16 * i);
  DrawItemBar(prog, static_cast<int16_t>(i + 10), 0, pressed ? kDarkGrey : kWhite,
              pressed ? kWhite : kDarkGrey, kLightGrey);
  int16_t x = 130;
  DrawLabel(prog, std::string(1, static_cast<char>(64 + i)), x, y, 1, pressed ? kWhite : kLightBlue, 8, 0,
            pressed ? 1 : 0);
  x = 140;
  DrawLabel(prog, kItems[i - 1], x, y, 1, kWhite, 8, 0, pressed ? 1 : 0);
}

// Polls until a key from A to G, redrawing the clock; Esc and Tab leave the program.
int16_t AwaitMenuKey(Program& prog) {
  std::string lastTime = SystemTimeText(prog);
  while (true) {
    int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
    MapMenuClickToKey(prog, key, kItemCount + 1);
    if (key == key_code::kTab) {
      HideMouseCursor(prog);
      prog.LogOff(prog);
    }
    // Esc is handled here and not returned, so the caller sees nothing but letters.
    if (key == key_code::kEsc) {
      HideMouseCursor(prog);
      DrawMenuEscPressed(prog);
      WaitMouseRelease(prog);
      prog.pc.loader().ReplaceProgram("ORBA.EXE");
    }
    KeepClock(prog, lastTime);
    // With seven items this takes 'A' to 'G'; other keys are dropped and polling goes on.
    if (key >= 'A' && key < 'A' + kItemCount) return key;
  }
}

void UpdateTreeImage(Program& prog) {
  ShowWaitPanel(prog, "Updating Tree File.  Please Wait !!", 140, 10);
  UpdateDirectoryTreeImage(prog);
  LoadFont(prog, prog.settings.FontNumber);
}

}  // namespace

void ShowWaitPanel(Program& prog, const std::string& text, int16_t x, int16_t dx) {
  DrawPanel(prog, 115, 184, 514, 245, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawStripedStrip(prog, 123, 192, 505, 236);
  int16_t y = 200;
  DrawShadowText(prog, text, x, y, dx, 0, 2);
}

int16_t RoundToEven(double value) {
  // 2.5 gives 2 and 3.5 gives 4, as long as the floating-point rounding mode is the default one.
  // The value must fit in 16 bits.
  return static_cast<int16_t>(std::nearbyint(value));
}

int Orba06Main(machine::Pc& pc, const std::string& /*tail*/) {
  Program prog(pc, DiskUtilitiesProfile());
  StartProgram(prog);
  LoadFont(prog, prog.settings.FontNumber);
  DrawBackground(prog);
  // There is no way out of this loop by return or break; the program ends through the loader or
  // the log-off.
  while (true) {
    LoadFont(prog, prog.settings.FontNumber);
    DrawMenuFrame(prog, "DOS/Disk Utilities");
    DrawTabButton(prog, 1);
    for (int16_t i = 1; i <= kItemCount; ++i) DrawItem(prog, i, false);
    ShowMouseCursor(prog);
    const int16_t key = AwaitMenuKey(prog);
    HideMouseCursor(prog);
    // Turns the letter back into the item number: 'C' is 67 and gives 3.
    DrawItem(prog, static_cast<int16_t>(key - 64), true);
    WaitMouseRelease(prog);
    switch (key) {
      case 'A':
        FormatDiskettes(prog);
        break;
      case 'B':
        PickCopyDrives(prog);
        break;
      case 'C':
        // No break follows because the new program takes this one's place; control must not come
        // back here, or it would run on into item D.
        pc.loader().ReplaceProgram("ORBA08.EXE");
      case 'D':
        UpdateTreeImage(prog);
        break;
      case 'E':
        SetMouseSensitivity(prog);
        break;
      case 'F':
        SetKeyboardRate(prog);
        break;
      case 'G':
        ShowDriveSizes(prog);
        break;
      default:
        break;
    }
  }
}

void RegisterOrba06(machine::Loader& loader) {
  loader.Register("ORBA06.EXE", Orba06Main);
}
