/*
 * Reads keyboard and mouse state for the editor and feeds it keys, working on the emulated PC's
 * BIOS data area and mouse driver. Peeking and stuffing use the same key form: a character, or a
 * scan code when the character is 0.
 */
#include "editor/edit_devices.h"

#include "machine/bios/keyboard.h"
#include "machine/hardware/memory.h"
#include "machine/pc.h"

namespace {

// The BIOS ring has 16 words, but one stays free because equal head and tail mean empty.
constexpr int kBufferKeys = 15;

}  // namespace

int16_t PeekKeyboard(Program& prog) {
  uint16_t key = 0;
  if (!prog.pc.keyboard().PeekKey(key)) return 0;
  const auto character = static_cast<uint8_t>(key & 0xFF);
  // F1 waits as 3B00h and gives -59; a plain A gives 65.
  return character == 0 ? static_cast<int16_t>(-(key >> 8)) : character;
}

int16_t IsShiftDown(Program& prog) {
  const uint8_t flags = prog.pc.PeekByte(machine::bda::kSegment, machine::bda::kShiftFlags);
  return flags & (machine::shift::kLeftShift | machine::shift::kRightShift) ? -1 : 0;
}

void ReadMouseButtonPress(Program& prog, int16_t button, int16_t& state, int16_t& count, int16_t& x,
                          int16_t& y) {
  state = count = x = y = 0;
  if (prog.MousePresent == 0 || button < 1) return;
  uint16_t buttons = 0, presses = 0, px = 0, py = 0;
  // The driver counts buttons from 0, the caller from 1.
  prog.pc.mouse().GetPressData(static_cast<uint16_t>(button - 1), buttons, presses, px, py);
  state = static_cast<int16_t>(buttons);
  count = static_cast<int16_t>(presses);
  x = static_cast<int16_t>(px);
  y = static_cast<int16_t>(py);
}

void StuffKeyboardBuffer(Program& prog, const std::string& keys) {
  if (keys.empty()) return;
  using namespace machine::bda;
  // With interrupts off, no keystroke can move the pointers halfway through; they come back on
  // only if they were on before.
  const bool enabled = prog.pc.InterruptsEnabled();
  prog.pc.DisableInterrupts();
  uint16_t tail = kKeyboardBuffer;
  for (size_t i = 0; i < keys.size() && (tail - kKeyboardBuffer) / 2 < kBufferKeys; ++i) {
    auto word = static_cast<uint16_t>(static_cast<uint8_t>(keys[i]));
    // A 0 followed by 3Bh becomes 3B00h, one key from two characters; a 0 at the very end is
    // stored as it is.
    if (word == 0 && i + 1 < keys.size()) word = static_cast<uint16_t>(static_cast<uint8_t>(keys[++i]) << 8);
    prog.pc.PokeWord(kSegment, tail, word);
    tail = static_cast<uint16_t>(tail + 2);
  }
  prog.pc.PokeWord(kSegment, kKeyboardHead, kKeyboardBuffer);
  prog.pc.PokeWord(kSegment, kKeyboardTail, tail);
  if (enabled) prog.pc.EnableInterrupts();
}
