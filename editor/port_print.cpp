#include "editor/port_print.h"

#include <algorithm>

#include "machine/hardware/printer.h"
#include "machine/pc.h"

namespace {

constexpr int kTries = 2;

// A character was taken when the printer is selected and no error bit is set; the busy and acknowledge
// bits do not count.
bool Printed(uint8_t status) {
  using namespace machine::printer_status;
  const uint8_t judged = static_cast<uint8_t>((status | kNotBusy) & ~kAcknowledge);
  return judged == (kNotBusy | kSelected);
}

}  // namespace

void PrintTextToPort(Program& prog, int16_t port, const std::string& text, int16_t& result) {
  result = -1;
  size_t printed = 0;
  for (const char c : text) {
    bool taken = false;
    for (int attempt = 0; attempt < kTries && !taken; ++attempt) {
      taken = Printed(prog.pc.printers().PrintChar(port - 1, static_cast<uint8_t>(c)));
    }
    if (!taken) {
      result = static_cast<int16_t>(std::min<size_t>(printed, 32767));
      return;
    }
    ++printed;
  }
}
