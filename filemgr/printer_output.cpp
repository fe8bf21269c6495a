/*
 * Wraps a DOS handle to an LPT device. isOpen tells whether the handle is valid; the destructor
 * closes what is still open, so early returns in a caller do not leak it.
 */
#include "filemgr/printer_output.h"

#include "common/error_framework.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"

PrinterOutput::~PrinterOutput() {
  ClosePrinter(*this);
}

bool OpenPrinter(PrinterOutput& printer, int16_t port) {
  // Frees a port opened before, whose handle would be overwritten below.
  ClosePrinter(printer);
  DosCall call(printer.prog);
  uint16_t handle = 0;
  if (call.Failed(
          printer.prog.pc.dos().Open("LPT" + std::to_string(port), machine::open_mode::kWrite, handle)))
    return false;
  printer.handle = handle;
  printer.isOpen = true;
  return true;
}

bool PrintLine(PrinterOutput& printer, const std::string& line) {
  if (!printer.isOpen) return false;
  DosCall call(printer.prog);
  const std::string bytes = line + "\r\n";
  uint16_t done = 0;
  // A write can succeed and still take fewer bytes than asked, so the count is compared too.
  return !call.Failed(printer.prog.pc.dos().Write(printer.handle, bytes.data(),
                                                  static_cast<uint16_t>(bytes.size()), done)) &&
         done == bytes.size();
}

void ClosePrinter(PrinterOutput& printer) {
  if (!printer.isOpen) return;
  printer.prog.pc.dos().Close(printer.handle);
  printer.isOpen = false;
}

// "AB" for column 6 gets three blanks. Text that already reaches the column is returned uncut,
// with no blank added.
std::string PadToColumn(const std::string& text, size_t column) {
  return text.size() + 1 >= column ? text : text + std::string(column - 1 - text.size(), ' ');
}

std::string PrintedNumber(int64_t value) {
  return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}
