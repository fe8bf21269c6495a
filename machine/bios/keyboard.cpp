/*
 * Passes key words through the circular buffer in BIOS data memory: the host side adds at the tail
 * and the program side takes from the head. Equal pointers mean an empty buffer. No copy of the
 * pointers is kept between calls, so a program that empties the buffer by rewriting them is
 * obeyed. Interrupt picks a service by AH and moves values between it and the registers.
 */
#include "machine/bios/keyboard.h"

#include "machine/pc.h"

namespace machine {

uint16_t Keyboard::ReadKey() {
  pc_.SyncTicks();  // a machine call that lets interrupts in, also when a key is already waiting
  while (BufferEmpty()) pc_.Poll(PollKind::kKeyboard);
  Memory& memory = pc_.memory();
  const uint16_t head = memory.Bda16(bda::kKeyboardHead);
  const uint16_t key = memory.Bda16(head);
  memory.SetBda16(bda::kKeyboardHead, bda::NextKeyboardSlot(head));
  return key;
}

bool Keyboard::PeekKey(uint16_t& key) {
  pc_.Poll(PollKind::kKeyboard);
  if (BufferEmpty()) return false;
  const Memory& memory = pc_.memory();
  key = memory.Bda16(memory.Bda16(bda::kKeyboardHead));
  return true;
}

uint8_t Keyboard::ShiftFlags() {
  pc_.Poll(PollKind::kKeyboard);
  return pc_.memory().Bda8(bda::kShiftFlags);
}

void Keyboard::SetTypematic(uint8_t rate, uint8_t delay) {
  // Extra bits are dropped, not refused: 2Bh is kept as 0Bh.
  rate_ = rate & 0x1F;
  delay_ = delay & 0x03;
}

bool Keyboard::Push(uint16_t key) {
  Memory& memory = pc_.memory();
  const uint16_t tail = memory.Bda16(bda::kKeyboardTail);
  const uint16_t next = bda::NextKeyboardSlot(tail);
  // One slot stays unused, because a tail that caught up with the head would read as empty.
  if (next == memory.Bda16(bda::kKeyboardHead)) return false;
  memory.SetBda16(tail, key);
  memory.SetBda16(bda::kKeyboardTail, next);
  return true;
}

void Keyboard::SetShiftFlags(uint8_t flags) {
  pc_.memory().SetBda8(bda::kShiftFlags, flags);
}

bool Keyboard::BufferEmpty() const {
  const Memory& memory = pc_.memory();
  return memory.Bda16(bda::kKeyboardHead) == memory.Bda16(bda::kKeyboardTail);
}

void Keyboard::Interrupt(Regs& regs) {
  switch (regs.ah()) {
    case 0x00:
    case 0x10:
      regs.ax = ReadKey();
      break;
    case 0x01:
    case 0x11: {
      uint16_t key = 0;
      regs.zero = !PeekKey(key);
      // Without a key AX keeps its old value.
      if (!regs.zero) regs.ax = key;
      break;
    }
    case 0x02:
    case 0x12:
      regs.set_al(ShiftFlags());
      break;
    case 0x03:
      if (regs.al() == 0x05) SetTypematic(regs.bl(), regs.bh());
      break;
    default:
      break;
  }
}

}  // namespace machine
