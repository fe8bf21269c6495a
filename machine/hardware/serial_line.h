// What sits at the far end of a serial port: a modem, a host tty or a TCP socket. The UART hands it the
// bytes it sends and the modem-control lines, and asks it for the bytes and status lines coming back.
#pragma once

#include <cstdint>
#include <optional>

namespace machine {

class SerialLine {
 public:
  virtual ~SerialLine() = default;
  // A byte the UART transmitted, at run tick `now`.
  virtual void Send(uint8_t byte, uint64_t now) = 0;
  // The next byte arriving, when one has arrived by `now`.
  virtual std::optional<uint8_t> Receive(uint64_t now) = 0;
  // DTR and RTS as the UART's modem control register drives them.
  virtual void SetControlLines(bool dtr, bool rts, uint64_t now) = 0;
  // CTS as the far end drives it; DSR and DCD are taken as up.
  virtual bool ClearToSend() = 0;
  // False while the far end takes no more bytes: the transmit holding register stays full.
  virtual bool TakesBytes() { return true; }
  // The line's speed and framing: the divisor of 115200 and the line control register's frame bits.
  virtual void SetFormat(uint16_t /*divisor*/, uint8_t /*lineControl*/) {}
};

}  // namespace machine
