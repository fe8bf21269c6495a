// The parallel printer ports LPT1..LPT3: the printer BIOS (interrupt 17h) and the DOS devices LPT1, LPT2,
// LPT3 and PRN. Each port writes to a file of its own and can be set online, offline or out of paper.
// A port with no output file keeps what it printed in memory (MemoryOutput), so nothing is lost and no
// stray file appears.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "machine/hardware/types.h"

namespace machine {

class Trace;

// Status bits returned in AH.
namespace printer_status {
constexpr uint8_t kTimeOut = 0x01;
constexpr uint8_t kIoError = 0x08;
constexpr uint8_t kSelected = 0x10;
constexpr uint8_t kOutOfPaper = 0x20;
constexpr uint8_t kAcknowledge = 0x40;
constexpr uint8_t kNotBusy = 0x80;
}  // namespace printer_status

enum class PrinterState { kOnline, kOffline, kOutOfPaper };

class Printers {
 public:
  static constexpr int kPorts = 3;
  // The I/O base of each port, as the BIOS data area lists them at 0008h.
  static constexpr std::array<uint16_t, kPorts> kBases{0x378, 0x278, 0x3BC};

  // port 0 = LPT1. The functions return the status byte (AH). A port number outside 0..2 answers
  // time-out, as the BIOS does for a port it does not have.
  uint8_t PrintChar(int port, uint8_t c);  // 00h
  uint8_t Initialize(int port);            // 01h
  uint8_t Status(int port);                // 02h
  // The interrupt 17h entry: AH the function, DX the port, AL the character; the status in AH.
  void Interrupt(Regs& regs);

  // The data, status and control registers at each base: data and control keep what was written, the
  // status register shows the printer's state the way the hardware wires it.
  bool HandlesPort(uint16_t port) const;
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);

  // The output file is opened for appending on the first byte.
  void SetOutput(int port, const std::filesystem::path& file);
  std::filesystem::path Output(int port) const { return ports_[port].file; }
  const std::string& MemoryOutput(int port) const { return ports_[port].held; }
  void SetState(int port, PrinterState state) { ports_[port].state = state; }
  PrinterState State(int port) const { return ports_[port].state; }
  // The printer takes `bytes` more bytes, then runs out of paper (a printer failing part-way).
  void SetPaperLeft(int port, size_t bytes) { ports_[port].paperLeft = bytes; }
  // What a DOS write to the device does: false when the printer cannot take it (a critical error).
  bool WriteDevice(int port, const uint8_t* data, size_t count);
  void Flush();
  // Printed bytes go to this log too (not owned; nullptr for none).
  void SetTrace(Trace* trace) { trace_ = trace; }

 private:
  struct Port {
    std::filesystem::path file;
    std::ofstream out;
    std::string held;  // what was printed while no output file was set
    PrinterState state = PrinterState::kOnline;
    std::optional<size_t> paperLeft;  // unlimited when empty
    uint8_t data = 0;
    uint8_t control = 0x0C;
  };
  static bool Valid(int port) { return port >= 0 && port < kPorts; }
  bool Emit(int port, const uint8_t* data, size_t count);
  // How many of count bytes the paper still takes; the port runs out of paper when that is fewer.
  size_t Takes(int port, size_t count);
  std::array<Port, kPorts> ports_;
  Trace* trace_ = nullptr;
};

}  // namespace machine
