// The printer ready test through the printer BIOS (interrupt 17h).
#include "common/devices.h"
#include "machine/hardware/printer.h"
#include "machine/pc.h"

namespace {

constexpr uint8_t kBlank = ' ';
constexpr uint8_t kBackspace = 8;

bool StatusReady(uint8_t status) {
  using namespace machine::printer_status;
  return (status & kSelected) && !(status & (kIoError | kTimeOut | kOutOfPaper));
}

}  // namespace

int16_t CheckPrinterReady(Program& prog, int16_t port) {
  if (port < 1 || port > machine::Printers::kPorts) return 0;
  auto& printers = prog.pc.printers();
  // Both characters are sent whatever the first status; a blank and a backspace leave no mark.
  const bool blankTaken = StatusReady(printers.PrintChar(port - 1, kBlank));
  const bool backspaceTaken = StatusReady(printers.PrintChar(port - 1, kBackspace));
  return blankTaken && backspaceTaken ? -1 : 0;
}
