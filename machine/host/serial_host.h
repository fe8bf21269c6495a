// Serial lines to the host: a Linux tty (a serial device or a pty) in raw mode, or a TCP connection.
// Bytes go through as they are. While DTR is up (a port is open) the machine's ticks pass no faster than
// real time, so a reply that takes real time arrives within the program's waits.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "machine/hardware/serial_line.h"

namespace machine {

class HostSerialLine : public SerialLine {
 public:
  ~HostSerialLine() override;
  HostSerialLine(const HostSerialLine&) = delete;
  HostSerialLine& operator=(const HostSerialLine&) = delete;

  void Send(uint8_t byte, uint64_t now) override;
  std::optional<uint8_t> Receive(uint64_t now) override;
  void SetControlLines(bool dtr, bool rts, uint64_t now) override;
  bool ClearToSend() override;
  void SetFormat(uint16_t divisor, uint8_t lineControl) override;

  // "tcp:HOST:PORT" or a tty path; nullptr with `error` set when it cannot be opened.
  static std::unique_ptr<HostSerialLine> Open(const std::string& spec, std::string& error);

 private:
  HostSerialLine(int fd, bool tty);
  void PaceTo(uint64_t now);

  int fd_;
  bool tty_;
  bool paced_ = false;
  uint64_t paceTicks_ = 0;
  std::chrono::steady_clock::time_point paceStart_;
};

}  // namespace machine
