/*
 * Turns port reads and writes into traffic on a serial line, holding one received byte at a time.
 * Fetch asks the line for a byte when a data read has emptied that slot, and also from line status
 * reads and Service if the slot is empty. UpdateInterruptLine then raises or lowers the IRQ if the
 * outcome differs from last time. Times passed to the line are the machine's run ticks.
 */
#include "machine/hardware/uart.h"

#include <cstdio>

namespace machine {

namespace {

constexpr uint8_t kDataReady = 0x01, kHoldingEmpty = 0x20, kTransmitterEmpty = 0x40;
constexpr uint8_t kCts = 0x10, kDsr = 0x20, kDcd = 0x80;
constexpr uint8_t kDtr = 0x01, kRts = 0x02, kOut2 = 0x08;
constexpr uint8_t kReceiveInterrupt = 0x01;

std::string Hex(uint8_t byte) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

}  // namespace

// The object attaches itself by address and keeps references, so both pc and line must outlive it;
// the destructor detaches it again.
Uart::Uart(Pc& pc, std::string name, uint16_t base, int irq, SerialLine& line)
    : pc_(pc), name_(std::move(name)), base_(base), irq_(irq), line_(line) {
  pc_.AttachDevice(this);
}

Uart::~Uart() {
  pc_.DetachDevice(this);
}

uint64_t Uart::Now() const {
  return pc_.clock().RunTicks();
}

uint8_t Uart::In(uint16_t port) {
  switch (port - base_) {
    case 0: {
      if (DivisorAccess()) return divisor_ & 0xFF;
      // Saved first, because Fetch may replace received_ with the next byte. With nothing waiting,
      // the last byte is returned again.
      const uint8_t value = received_;
      dataReady_ = false;
      Fetch();
      UpdateInterruptLine();
      return value;
    }
    case 1:
      return DivisorAccess() ? divisor_ >> 8 : interruptEnable_;
    case 2:
      // Bit 0 is low while an interrupt is pending: 0x04 reports received data, 0x01 reports none.
      return interruptLine_ ? 0x04 : 0x01;
    case 3:
      return lineControl_;
    case 4:
      return modemControl_;
    case 5: {
      // Lets a program that polls without interrupts see new bytes, while the test protects an
      // unread byte from being overwritten.
      if (!dataReady_) Fetch();
      UpdateInterruptLine();
      return static_cast<uint8_t>((dataReady_ ? kDataReady : 0) |
                                  (line_.TakesBytes() ? kHoldingEmpty | kTransmitterEmpty : 0));
    }
    case 6:
      return static_cast<uint8_t>((line_.ClearToSend() ? kCts : 0) | kDsr | kDcd);
    default:
      return scratch_;
  }
}

void Uart::Out(uint16_t port, uint8_t value) {
  switch (port - base_) {
    case 0:
      // In divisor mode this port is the low byte: writing 0x30 over 0x000C gives 0x0030, or
      // 115200 / 48 = 2400 baud. Otherwise the byte is sent, or dropped if the line takes none.
      if (DivisorAccess()) {
        divisor_ = static_cast<uint16_t>((divisor_ & 0xFF00) | value);
        line_.SetFormat(divisor_, lineControl_);
      } else if (line_.TakesBytes()) {
        pc_.trace().Log("serial", name_ + " sent " + Hex(value) + " at tick " + std::to_string(Now()));
        line_.Send(value, Now());
      }
      break;
    case 1:
      if (DivisorAccess()) {
        divisor_ = static_cast<uint16_t>((divisor_ & 0x00FF) | value << 8);
        line_.SetFormat(divisor_, lineControl_);
      } else {
        interruptEnable_ = value & 0x0F;
      }
      break;
    case 3:
      lineControl_ = value;
      line_.SetFormat(divisor_, lineControl_);
      break;
    case 4:
      modemControl_ = value & 0x1F;
      line_.SetControlLines((modemControl_ & kDtr) != 0, (modemControl_ & kRts) != 0, Now());
      break;
    case 7:
      scratch_ = value;
      break;
    default:
      break;
  }
  // Enabling the interrupt or setting OUT2 while a byte already waits has to raise the IRQ at
  // once.
  UpdateInterruptLine();
}

void Uart::Service() {
  if (!dataReady_) Fetch();
  UpdateInterruptLine();
}

// Overwrites received_ when a byte has arrived, so callers make sure dataReady_ is false first.
void Uart::Fetch() {
  const std::optional<uint8_t> byte = line_.Receive(Now());
  if (!byte) return;
  received_ = *byte;
  dataReady_ = true;
  pc_.trace().Log("serial", name_ + " received " + Hex(*byte) + " at tick " + std::to_string(Now()));
}

// The UART's interrupt output, gated by OUT2 as the PC wires it: a rising edge requests the interrupt,
// a fall before it is taken withdraws the request.
void Uart::UpdateInterruptLine() {
  const bool up = dataReady_ && (interruptEnable_ & kReceiveInterrupt) != 0 && (modemControl_ & kOut2) != 0;
  if (up == interruptLine_) return;
  interruptLine_ = up;
  if (up) {
    pc_.RaiseIrq(irq_);
  } else {
    pc_.LowerIrq(irq_);
  }
}

}  // namespace machine
