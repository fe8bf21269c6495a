/*
 * Prints the clipboard, a flat buffer of fixed-width rows, by two routes that share the row
 * lookup. The port route tests the printer, shows a panel and sends the rows itself; the page
 * route reads the printer settings and leaves paging to PrintPages, which fetches rows through a
 * callback.
 */
#include "editor/clipboard_print.h"

#include "common/blitter.h"
#include "common/colours.h"
#include "common/config_file.h"
#include "common/devices.h"
#include "common/drawboxf.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/scrollin.h"
#include "editor/page_print.h"
#include "editor/port_print.h"

using namespace colour;

namespace {

// Rows count from 1: with width 10, row 3 is the ten characters from offset 20.
std::string Row(const ClipboardBlock& clipboard, int i) {
  const auto width = static_cast<size_t>(clipboard.width);
  return clipboard.buffer.substr(static_cast<size_t>(i - 1) * width, width);
}

void ShowPrinterPanel(Program& prog, const std::string& text, int16_t x) {
  DrawPanel(prog, 165, 170, 540, 230, kLightRed, kDarkGrey, kRed, kYellow, kBlack);
  DrawBevelBar(prog, 180, 185, 525, 215, 0, kDarkGrey, kLightRed, kBrown);
  int16_t y = 192;
  DrawRom8TallText(prog, text, x, y, 8, 0, kBlack);
}

}  // namespace

void PrintClipboardToPort(Program& prog, const ClipboardBlock& clipboard) {
  if (CheckPrinterReady(prog, 1) == 0) {
    ShowPrinterPanel(prog, "Printer is not ready.  Please correct !!", 195);
    WaitTicks(prog, 60);
    return;
  }
  ShowPrinterPanel(prog, "Printing ClipBoard.  Please Wait !!", 210);
  for (int i = 1; i <= clipboard.height; ++i) {
    // Esc is polled before each row, so a row already begun is finished; a single row cannot be
    // cancelled.
    if (clipboard.height > 1 && ReadKeyNoWait(prog) == 27) break;
    int16_t result = 0;
    PrintTextToPort(prog, 1, Row(clipboard, i) + "\r\n", result);
  }
}

void PrintClipboardPages(Program& prog, const ClipboardBlock& clipboard) {
  // Printer 1 and 66 lines are set before the settings are read.
  int16_t printer = 1, pageLength = 66;
  ReadPrinterSettings(prog, printer, pageLength);
  ShowMessagePanel(prog, "Printing Note.           Please Wait !!");
  PrintPages(
      prog, printer, pageLength, "   Note Posted: ", clipboard.height,
      [&](int i) { return Row(clipboard, i); }, clipboard.height > 1);
}
