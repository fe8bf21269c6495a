// The keyboard buffer and the timer tick count, both in the BIOS data area.
#include "common/devices.h"
#include "machine/hardware/memory.h"
#include "machine/pc.h"

void ClearKeyboardBuffer(Program& prog) {
  const bool enabled = prog.pc.InterruptsEnabled();
  prog.pc.DisableInterrupts();
  prog.pc.PokeWord(machine::bda::kSegment, machine::bda::kKeyboardHead, machine::bda::kKeyboardBuffer);
  prog.pc.PokeWord(machine::bda::kSegment, machine::bda::kKeyboardTail, machine::bda::kKeyboardBuffer);
  if (enabled) prog.pc.EnableInterrupts();
}

namespace {

// One poll of the timer (the virtual clock moves on only when polled), then the low word of the count.
uint16_t PollTickCount(Program& prog) {
  prog.pc.Poll(machine::PollKind::kTimer);
  return prog.pc.PeekWord(machine::bda::kSegment, machine::bda::kTickCount);
}

}  // namespace

int32_t ReadTickCount(Program& prog) {
  const uint16_t low = PollTickCount(prog);
  // The high word from the same moment: reading it does not bring the count up to date again.
  const uint16_t high = prog.pc.memory().Bda16(machine::bda::kTickCount + 2);
  return static_cast<int32_t>(uint32_t{high} << 16 | low);
}

void WaitTicks(Program& prog, int16_t n) {
  if (n <= 0) return;
  uint8_t last = PollTickCount(prog) & 0xFF;
  for (int16_t changes = 0; changes < n;) {
    const uint8_t now = PollTickCount(prog) & 0xFF;
    if (now != last) {
      last = now;
      ++changes;
    }
  }
}
