// The keyboard BIOS (interrupt 16h) over the buffer in the BIOS data area: 16 words at 0040:001Eh,
// circular, holding at most 15 keys, with head and tail at 001Ah and 001Ch. Programs may rewrite head,
// tail and the buffer directly; every service reads them from memory.
#pragma once

#include <cstdint>

#include "machine/hardware/types.h"

namespace machine {

class Pc;

// Shift flag bits at 0040:0017h.
namespace shift {
constexpr uint8_t kRightShift = 0x01;
constexpr uint8_t kLeftShift = 0x02;
constexpr uint8_t kCtrl = 0x04;
constexpr uint8_t kAlt = 0x08;
}  // namespace shift

class Keyboard {
 public:
  explicit Keyboard(Pc& pc) : pc_(pc) {}

  // Function 00h: waits (polling the host) for a key; scan code in the high byte, character in the low.
  uint16_t ReadKey();
  // Function 01h: true and the key (left in the buffer) when one is waiting. Counts as an input poll.
  bool PeekKey(uint16_t& key);
  // Function 02h.
  uint8_t ShiftFlags();
  // Function 03h, subfunction 05h: repeat rate 0..31 and delay 0..3.
  void SetTypematic(uint8_t rate, uint8_t delay);
  uint8_t TypematicRate() const { return rate_; }
  uint8_t TypematicDelay() const { return delay_; }

  // Host side: puts a key into the buffer; false when the buffer is full (the BIOS would beep).
  bool Push(uint16_t key);
  void SetShiftFlags(uint8_t flags);
  bool BufferEmpty() const;

  // The interrupt 16h entry: functions 00h/10h, 01h/11h (ZF set when no key), 02h/12h and 0305h.
  void Interrupt(Regs& regs);

 private:
  Pc& pc_;
  uint8_t rate_ = 11;
  uint8_t delay_ = 1;
};

}  // namespace machine
