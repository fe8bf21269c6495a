/*
 * Emulates three parallel printer ports that can be reached by BIOS calls, device writes and raw
 * register access, all sharing one state per port. Printed bytes pass an online check, then Takes,
 * which charges them against the paper left, then Emit, which traces them and appends them to the
 * port's file or memory buffer. Takes has to run before Emit, because it decides how many bytes
 * may go out and can change the port's state. Register writes just store their value and print
 * nothing.
 */
#include "machine/hardware/printer.h"

#include <algorithm>
#include <cstdio>

#include "machine/hardware/trace.h"

namespace machine {

namespace {

using namespace printer_status;

// What the printer BIOS reads from a printer in each state. Printing to a printer that cannot take the
// character also times out.
uint8_t StatusOf(PrinterState state) {
  switch (state) {
    case PrinterState::kOnline:
      return kSelected | kNotBusy;
    case PrinterState::kOffline:
      return kIoError;
    case PrinterState::kOutOfPaper:
      return kOutOfPaper | kIoError;
  }
  return kIoError;
}

// The hardware status register has the error and acknowledge lines the other way round from the BIOS's
// status byte, and its low three bits unused.
constexpr uint8_t kStatusWiring = kIoError | kAcknowledge;

std::string Printable(const uint8_t* data, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    // The backslash is escaped as well, so an escape in the log can't be confused with printed
    // text: byte 0x1B becomes \x1B and a backslash becomes \x5C.
    if (data[i] >= 0x20 && data[i] < 0x7F && data[i] != '\\') {
      text += static_cast<char>(data[i]);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", data[i]);
      text += escaped;
    }
  }
  return text;
}

}  // namespace

uint8_t Printers::PrintChar(int port, uint8_t c) {
  if (!Valid(port)) return kTimeOut;
  // Takes runs only for an online printer, so a refused character uses no paper. With 0 bytes of
  // paper left it sets the out-of-paper state first, and the status built from that state is 0x28
  // | 0x01 = 0x29.
  if (ports_[port].state != PrinterState::kOnline || Takes(port, 1) == 0)
    return StatusOf(ports_[port].state) | kTimeOut;
  // A failed file write answers 0x09 but leaves the state online, so a following Status call still
  // gives 0x90.
  return Emit(port, &c, 1) ? StatusOf(PrinterState::kOnline) : kIoError | kTimeOut;
}

uint8_t Printers::Initialize(int port) {
  return Status(port);
}

uint8_t Printers::Status(int port) {
  return Valid(port) ? StatusOf(ports_[port].state) : kTimeOut;
}

void Printers::Interrupt(Regs& regs) {
  const int port = regs.dx;
  switch (regs.ah()) {
    case 0x00:
      regs.set_ah(PrintChar(port, regs.al()));
      break;
    case 0x01:
      regs.set_ah(Initialize(port));
      break;
    case 0x02:
      regs.set_ah(Status(port));
      break;
    default:
      break;
  }
}

bool Printers::HandlesPort(uint16_t port) const {
  for (uint16_t base : kBases) {
    if (port >= base && port <= base + 2) return true;
  }
  return false;
}

uint8_t Printers::In(uint16_t port) {
  for (int p = 0; p < kPorts; ++p) {
    // The subtraction is done in int: a port below the base gives a negative number and falls to
    // the default case instead of wrapping round.
    switch (port - kBases[p]) {
      case 0:
        return ports_[p].data;
      case 1:
        // Online is 0x90 in the BIOS byte and reads here as 0x90 ^ 0x48 = 0xD8; offline is 0x08
        // and reads as 0x40.
        return static_cast<uint8_t>((StatusOf(ports_[p].state) & 0xF8) ^ kStatusWiring);
      case 2:
        return ports_[p].control;
      default:
        break;
    }
  }
  return 0xFF;
}

void Printers::Out(uint16_t port, uint8_t value) {
  for (int p = 0; p < kPorts; ++p) {
    if (port == kBases[p]) ports_[p].data = value;
    if (port == kBases[p] + 2) ports_[p].control = value;
  }
}

void Printers::SetOutput(int port, const std::filesystem::path& file) {
  Port& target = ports_[port];
  // Closing makes the next Emit open the new file. Bytes already held in memory stay there, and an
  // empty path sends later output to memory again.
  if (target.out.is_open()) target.out.close();
  target.file = file;
}

bool Printers::WriteDevice(int port, const uint8_t* data, size_t count) {
  if (!Valid(port) || ports_[port].state != PrinterState::kOnline) return false;
  const size_t taken = Takes(port, count);
  // When paper runs out part-way, the bytes that fit are still printed and the call answers false:
  // 10 bytes with 4 left prints 4.
  if (taken > 0 && !Emit(port, data, taken)) return false;
  return taken == count;
}

size_t Printers::Takes(int port, size_t count) {
  Port& target = ports_[port];
  if (!target.paperLeft) return count;
  const size_t taken = std::min(count, *target.paperLeft);
  *target.paperLeft -= taken;
  // Using up exactly the last byte leaves the port online; the next request for a byte changes the
  // state.
  if (taken < count) target.state = PrinterState::kOutOfPaper;
  return taken;
}

void Printers::Flush() {
  for (Port& port : ports_) {
    if (port.out.is_open()) port.out.flush();
  }
}

bool Printers::Emit(int port, const uint8_t* data, size_t count) {
  Port& target = ports_[port];
  if (trace_ != nullptr) trace_->Log("LPT" + std::to_string(port + 1), Printable(data, count));
  if (target.file.empty()) {
    target.held.append(reinterpret_cast<const char*>(data), count);
    return true;
  }
  if (!target.out.is_open()) {
    // A failed open leaves the stream closed, so the next call tries again; its old error flags
    // are dropped first.
    target.out.clear();
    target.out.open(target.file, std::ios::binary | std::ios::app);
  }
  target.out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(count));
  // Flushing before the check brings a buffered write error to light in this call instead of a
  // later one.
  target.out.flush();
  return target.out.good();
}

}  // namespace machine
