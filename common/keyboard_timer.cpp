// The keyboard buffer and the timer tick count, both in the BIOS data area.
#include "common/devices.h"
#include "machine/memory.h"
#include "machine/pc.h"

void ClearKeyboardBuffer(Program& prog) {
  const bool enabled = prog.pc.InterruptsEnabled();
  prog.pc.DisableInterrupts();
  prog.pc.PokeWord(machine::bda::kSegment, machine::bda::kKeyboardHead, machine::bda::kKeyboardBuffer);
  prog.pc.PokeWord(machine::bda::kSegment, machine::bda::kKeyboardTail, machine::bda::kKeyboardBuffer);
  if (enabled) prog.pc.EnableInterrupts();
}

int32_t ReadTickCount(Program& prog) {
  // Reading the low word brings the count up to date; the high word is taken from the same moment.
  const uint16_t low = prog.pc.PeekWord(machine::bda::kSegment, machine::bda::kTickCount);
  const uint16_t high = prog.pc.memory().Bda16(machine::bda::kTickCount + 2);
  return static_cast<int32_t>(uint32_t{high} << 16 | low);
}

void WaitTicks(Program& prog, int16_t n) {
  uint8_t last = prog.pc.PeekWord(machine::bda::kSegment, machine::bda::kTickCount) & 0xFF;
  for (int16_t changes = 0; changes < n;) {
    const uint8_t now = prog.pc.PeekWord(machine::bda::kSegment, machine::bda::kTickCount) & 0xFF;
    if (now != last) {
      last = now;
      ++changes;
    }
  }
}
