// Operation D: the folder's list printed on the printer that CONFIG.DAT names.
#include <algorithm>
#include <string>
#include <vector>

#include "common/colours.h"
#include "common/config_file.h"
#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/error_framework.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/line_forms.h"
#include "common/panel_button.h"
#include "common/scrollin.h"
#include "folders/folder_operations.h"
#include "folders/operations_menu.h"
#include "folders/orba01.h"
#include "folders/print_layout.h"
#include "machine/pc.h"

using namespace colour;

namespace {

bool EscPressed(Program& prog) {
  return ReadKeyNoWait(prog) == key_code::kEsc;
}

// Waits, showing "Printer is not ready !", until the printer is ready (true) or Esc is pressed (false).
bool AwaitPrinter(Program& prog, int16_t printer) {
  DrawPanel(prog, 140, 190, 490, 240, kLightRed, kDarkGrey, kRed, kBlack, -1);
  while (true) {
    int16_t x = 164;
    DrawLabel(prog, "Printer is not ready !", x, 207, 2, kLightRed, 14, 0, 0);
    if (EscPressed(prog)) return false;
    if (CheckPrinterReady(prog, printer) != 0) return true;
  }
}

// Sends the lines to the printer device; Esc stops after the line being printed. False when the device
// could not be opened or refused a line.
bool PrintLines(Program& prog, int16_t printer, const std::vector<std::string>& lines) {
  auto& dos = prog.pc.dos();
  DosCall call(prog);
  uint16_t handle = 0;
  if (call.Failed(dos.Open("LPT" + std::to_string(printer), machine::open_mode::kWrite, handle)))
    return false;
  bool written = true;
  for (const std::string& line : lines) {
    uint16_t done = 0;
    if (call.Failed(dos.Write(handle, line.data(), static_cast<uint16_t>(line.size()), done)) ||
        done != line.size()) {
      written = false;
      break;
    }
    if (EscPressed(prog)) break;
  }
  dos.Close(handle);
  return written;
}

void ShowPrinting(Program& prog) {
  DrawPanel(prog, 140, 190, 490, 260, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawStripedStrip(prog, 148, 198, 481, 251);
  int16_t x = 164, y = 202;
  DrawShadowText(prog, "Printing.  Please Wait !", x, y, 13, 0, 2);
  x = 210;
  DrawLabel(prog, "Press (Esc) To Abort.", x, 237, 1, 12, 10, 0, 0);
}

}  // namespace

void PrintApplicationList(FolderEditor& editor) {
  Program& prog = editor.prog;
  PressOperation(prog, 'D');
  DrawTabButton(prog, 2);
  int16_t printer = 1, pageLength = 66;
  ReadPrinterSettings(prog, printer, pageLength);

  constexpr PanelButton proceed = {439, 307, 529, 343, kLightCyan, kCyan, "Continue", 451, 321, 8, 1};
  constexpr PanelButton escape = {530, 307, 580, 343, kLightRed, kRed, "Esc", 542, 321, 8, 0};
  DrawPanel(prog, 40, 300, 587, 350, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawStripedStrip(prog, 48, 308, 436, 341);
  int16_t x = 70, y = 310;
  DrawShadowText(prog, "Make sure printer is on and ready !", x, y, 10, 0, 2);
  DrawPanelButton(prog, proceed, ButtonLook::kRaised);
  DrawPanelButton(prog, escape, ButtonLook::kRaised);
  ShowMouseCursor(prog);
  const int16_t answer = AwaitAnswer(prog, {{439, 307, 529, 343, 'C'}, {530, 307, 580, 343, key_code::kEsc}});
  HideMouseCursor(prog);
  DrawPanelButton(prog, answer == 'C' ? proceed : escape, ButtonLook::kPressed);
  WaitMouseRelease(prog);

  // A printer number outside LPT1 to LPT3 names no printer: it is never ready.
  const bool ready = answer == 'C' && AwaitPrinter(prog, printer);
  if (ready) {
    ShowPrinting(prog);
    const std::vector<std::string> lines =
        ApplicationListLines(editor.folder, prog.settings.VersionText, SystemDateText(prog), pageLength);
    if (!PrintLines(prog, printer, lines)) {
      ShowMessagePanel(prog, "Printer is not ready !");
      WaitTicks(prog, kMessageTicks);
    }
  }
  ClearKeyboardBuffer(prog);
}
