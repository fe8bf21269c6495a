// An 8250-compatible UART on the I/O bus: the data, interrupt-enable, line and modem control and status
// registers with the divisor latch, raising its IRQ line when a received byte waits and the interrupt
// is enabled (with OUT2 set, as the PC wires it). What it sends and receives goes to a SerialLine.
#pragma once

#include <cstdint>
#include <string>

#include "machine/hardware/serial_line.h"
#include "machine/pc.h"

namespace machine {

class Uart : public IoDevice {
 public:
  // `name` ("COM2") labels the trace lines.
  Uart(Pc& pc, std::string name, uint16_t base, int irq, SerialLine& line);
  ~Uart() override;
  Uart(const Uart&) = delete;
  Uart& operator=(const Uart&) = delete;

  bool HandlesPort(uint16_t port) const override { return port >= base_ && port < base_ + 8; }
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;
  void Service() override;

  uint16_t Divisor() const { return divisor_; }
  uint8_t LineControl() const { return lineControl_; }
  uint8_t ModemControl() const { return modemControl_; }
  uint8_t InterruptEnable() const { return interruptEnable_; }

 private:
  bool DivisorAccess() const { return (lineControl_ & 0x80) != 0; }
  void Fetch();
  void UpdateInterruptLine();
  uint64_t Now() const;

  Pc& pc_;
  std::string name_;
  uint16_t base_;
  int irq_;
  SerialLine& line_;
  uint16_t divisor_ = 0x0C;
  uint8_t interruptEnable_ = 0, lineControl_ = 0x03, modemControl_ = 0, scratch_ = 0;
  uint8_t received_ = 0;
  bool dataReady_ = false;
  bool interruptLine_ = false;
};

}  // namespace machine
