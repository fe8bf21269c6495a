// The mouse routines over the mouse driver (interrupt 33h). Without a driver every routine is harmless.
#include "common/devices.h"
#include "machine/pc.h"

namespace {

constexpr uint8_t kMouseVector = 0x33;
constexpr uint16_t kSoftwareCursor = 0;

}  // namespace

int16_t ResetMouse(Program& prog, int16_t& present) {
  uint16_t buttons = 0;
  const bool answered = !prog.pc.GetVector(kMouseVector).IsNull() && prog.pc.mouse().Reset(buttons);
  present = answered ? -1 : 0;
  prog.MousePresent = present;
  return present;
}

void ShowMouseCursor(Program& prog) {
  if (prog.MousePresent != 0) prog.pc.mouse().Show();
}

void HideMouseCursor(Program& prog) {
  if (prog.MousePresent != 0) prog.pc.mouse().Hide();
}

void ReadMouseState(Program& prog, int16_t& x, int16_t& y, int16_t& buttons) {
  x = y = buttons = 0;
  if (prog.MousePresent == 0) return;
  uint16_t px = 0, py = 0, pressed = 0;
  prog.pc.mouse().GetState(px, py, pressed);
  x = static_cast<int16_t>(px);
  y = static_cast<int16_t>(py);
  buttons = static_cast<int16_t>(pressed);
}

void SetMouseTextCursor(Program& prog, int16_t screenMask, int16_t cursorMask) {
  if (prog.MousePresent == 0) return;
  // Low byte: the character, high byte: the attribute. The screen mask keeps the character.
  uint16_t screen = 0x00FF, cursor = 0x0000;
  if (screenMask == -1) {
    screen += 0x0F00;
  } else if (screenMask == -2) {
    screen += 0x0700;
    cursor += 0x0700;
  } else {
    cursor |= (screenMask & 0x0F) << 8;
  }
  if (cursorMask == -1) {
    screen += 0xF000;
  } else if (cursorMask == -2) {
    screen += 0x7000;
    cursor += 0x7000;
  } else {
    cursor |= (cursorMask & 0x0F) << 12;
  }
  prog.pc.mouse().SetTextCursor(kSoftwareCursor, screen, cursor);
}
