/*
 * Answers the driver's calls from state that the host side updates. HostMove and HostButton record
 * the pointer and the presses, while Interrupt picks a service by AX and passes it the registers.
 * GetState and GetPressData poll the machine before they read. Host moves, set positions and new
 * ranges all end in ClampPosition, which keeps the pointer within the limits.
 */
#include "machine/hardware/mouse.h"

#include <algorithm>
#include <utility>

#include "machine/pc.h"

namespace machine {

namespace {

constexpr uint16_t kButtonCount = 2;

// The driver's vertical extent: 200 units on the 25-line text screen, the pixels in graphics.
int ScreenBottom(Pc& pc) {
  return pc.memory().Bda8(bda::kVideoMode) == video_mode::kGraphics ? 479 : 199;
}

}  // namespace

bool Mouse::Reset(uint16_t& buttons) {
  buttons = 0;
  if (!installed_) return false;
  minX_ = 0;
  maxX_ = 639;
  minY_ = 0;
  maxY_ = ScreenBottom(pc_);
  // The middle of the range: x is 320, and y is 100 in text or 240 in graphics. buttons_ is left
  // alone, so a button held through a reset still reads as held.
  x_ = (maxX_ + 1) / 2;
  y_ = (maxY_ + 1) / 2;
  showCount_ = -1;
  pressCount_.fill(0);
  pressX_.fill(0);
  pressY_.fill(0);
  textCursorType_ = 0;
  screenMask_ = 0x77FF;
  cursorMask_ = 0x7700;
  sensH_ = sensV_ = doubleSpeed_ = 50;
  buttons = kButtonCount;
  return true;
}

void Mouse::Show() {
  // The counter stops at 0, so extra calls to Show are not saved up and one Hide then hides the
  // pointer. Two calls to Hide after a reset bring it to -3, which takes three calls to Show to
  // undo.
  if (showCount_ < 0) ++showCount_;
}

void Mouse::Hide() {
  --showCount_;
}

void Mouse::GetState(uint16_t& x, uint16_t& y, uint16_t& buttons) {
  pc_.Poll(PollKind::kMouse);
  if (!installed_) {
    x = y = buttons = 0;
    return;
  }
  x = static_cast<uint16_t>(x_);
  y = static_cast<uint16_t>(y_);
  buttons = buttons_;
}

void Mouse::SetPosition(uint16_t x, uint16_t y) {
  // Read as signed, 0xFFFF is -1 and clamps to the lower limit; unsigned it would land at the
  // upper one.
  x_ = static_cast<int16_t>(x);
  y_ = static_cast<int16_t>(y);
  ClampPosition();
}

void Mouse::GetPressData(uint16_t button, uint16_t& buttons, uint16_t& count, uint16_t& x, uint16_t& y) {
  pc_.Poll(PollKind::kMouse);
  buttons = installed_ ? buttons_ : 0;
  count = x = y = 0;
  if (!installed_ || button >= pressCount_.size()) return;
  count = pressCount_[button];
  x = pressX_[button];
  y = pressY_[button];
  // Only this button's count starts again; the place of its last press is kept.
  pressCount_[button] = 0;
}

// The driver takes the range limits as signed numbers and either order.
void Mouse::SetHorizontalRange(uint16_t min, uint16_t max) {
  minX_ = static_cast<int16_t>(min);
  maxX_ = static_cast<int16_t>(max);
  if (minX_ > maxX_) std::swap(minX_, maxX_);
  ClampPosition();
}

void Mouse::SetVerticalRange(uint16_t min, uint16_t max) {
  minY_ = static_cast<int16_t>(min);
  maxY_ = static_cast<int16_t>(max);
  // std::clamp needs its limits in order, so they are swapped before ClampPosition uses them.
  if (minY_ > maxY_) std::swap(minY_, maxY_);
  ClampPosition();
}

void Mouse::SetTextCursor(uint16_t type, uint16_t screenMask, uint16_t cursorMask) {
  textCursorType_ = type;
  screenMask_ = screenMask;
  cursorMask_ = cursorMask;
}

void Mouse::SetSensitivity(uint16_t h, uint16_t v, uint16_t doubleSpeed) {
  sensH_ = h;
  sensV_ = v;
  doubleSpeed_ = doubleSpeed;
}

void Mouse::GetSensitivity(uint16_t& h, uint16_t& v, uint16_t& doubleSpeed) {
  h = sensH_;
  v = sensV_;
  doubleSpeed = doubleSpeed_;
}

void Mouse::Interrupt(Regs& regs) {
  switch (regs.ax) {
    case 0x00: {
      uint16_t buttons = 0;
      regs.ax = Reset(buttons) ? 0xFFFF : 0x0000;
      regs.bx = buttons;
      break;
    }
    case 0x01:
      Show();
      break;
    case 0x02:
      Hide();
      break;
    case 0x03:
      GetState(regs.cx, regs.dx, regs.bx);
      break;
    case 0x04:
      SetPosition(regs.cx, regs.dx);
      break;
    case 0x05:
      // BX is both the button asked for and the count returned. This works because GetPressData
      // takes the button by value.
      GetPressData(regs.bx, regs.ax, regs.bx, regs.cx, regs.dx);
      break;
    case 0x07:
      SetHorizontalRange(regs.cx, regs.dx);
      break;
    case 0x08:
      SetVerticalRange(regs.cx, regs.dx);
      break;
    case 0x0A:
      SetTextCursor(regs.bx, regs.cx, regs.dx);
      break;
    case 0x1A:
      SetSensitivity(regs.bx, regs.cx, regs.dx);
      break;
    case 0x1B:
      GetSensitivity(regs.bx, regs.cx, regs.dx);
      break;
    default:
      break;
  }
}

void Mouse::HostMove(int x, int y) {
  x_ = x;
  // Multiplying first keeps the integer scaling from becoming zero: 479 gives 199 and 240 gives
  // 100.
  y_ = pc_.memory().Bda8(bda::kVideoMode) == video_mode::kGraphics ? y : y * 200 / 480;
  ClampPosition();
}

void Mouse::HostButton(int button, bool down) {
  if (button < 0 || button >= static_cast<int>(pressCount_.size())) return;
  const uint16_t bit = 1 << button;
  // Only the change from up to down counts as a press, so repeated down events for a held button
  // add nothing and do not move the recorded place.
  if (down && (buttons_ & bit) == 0) {
    ++pressCount_[button];
    pressX_[button] = static_cast<uint16_t>(x_);
    pressY_[button] = static_cast<uint16_t>(y_);
  }
  buttons_ = down ? buttons_ | bit : buttons_ & ~bit;
}

void Mouse::ClampPosition() {
  x_ = std::clamp(x_, minX_, maxX_);
  y_ = std::clamp(y_, minY_, maxY_);
}

}  // namespace machine
