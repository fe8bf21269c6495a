// The mouse driver (interrupt 33h). Its pointer is drawn by the host over the displayed image, never into
// video memory.
#pragma once

#include <array>
#include <cstdint>

#include "machine/hardware/types.h"

namespace machine {

class Pc;

// The graphics pointer's shape: 16 rows of a screen mask and a cursor mask, bit 15 the leftmost pixel.
// A pixel under the pointer shows (screen AND screen mask) XOR cursor mask, in every plane; the hot spot
// is the pixel at the mouse position.
struct GraphicsPointerShape {
  int hotX = 0;
  int hotY = 0;
  std::array<uint16_t, 16> screenMask;
  std::array<uint16_t, 16> cursorMask;
};

// The driver's arrow, as after a reset: a white arrow with a black outline, the hot spot at its tip.
inline constexpr GraphicsPointerShape kArrowPointer = {
    0,
    0,
    {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF,
     0xF87F, 0xF87F, 0xFC7F},
    {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x4C00, 0x0600, 0x0600,
     0x0300, 0x0300, 0x0000},
};

class Mouse {
 public:
  explicit Mouse(Pc& pc, bool installed) : pc_(pc), installed_(installed) {}

  bool Installed() const { return installed_; }

  // 00h: resets the driver; true and the button count when a mouse is installed.
  bool Reset(uint16_t& buttons);
  void Show();                                                 // 01h
  void Hide();                                                 // 02h (the show counter may go negative)
  void GetState(uint16_t& x, uint16_t& y, uint16_t& buttons);  // 03h; counts as an input poll
  void SetPosition(uint16_t x, uint16_t y);                    // 04h
  // 05h: state, then presses of `button` (0 left, 1 right, 2 middle) since the last call and where.
  void GetPressData(uint16_t button, uint16_t& buttons, uint16_t& count, uint16_t& x, uint16_t& y);
  void SetHorizontalRange(uint16_t min, uint16_t max);                          // 07h
  void SetVerticalRange(uint16_t min, uint16_t max);                            // 08h
  void SetTextCursor(uint16_t type, uint16_t screenMask, uint16_t cursorMask);  // 0Ah
  void SetSensitivity(uint16_t h, uint16_t v, uint16_t doubleSpeed);            // 1Ah
  void GetSensitivity(uint16_t& h, uint16_t& v, uint16_t& doubleSpeed);         // 1Bh

  // The interrupt 33h entry: the functions above by AX, in the driver's registers.
  void Interrupt(Regs& regs);

  // Host side. HostMove takes pixels of the 640 x 480 screen in either mode. The driver's own units, which
  // X() and Y() and the services report, are those pixels in mode 12h and 8 a character cell on the text
  // screen (640 x 200), so there y is scaled by 200/480. Positions are kept inside the ranges.
  void HostMove(int x, int y);
  void HostButton(int button, bool down);

  bool PointerVisible() const { return showCount_ >= 0; }
  int X() const { return x_; }
  int Y() const { return y_; }
  uint16_t ScreenMask() const { return screenMask_; }
  uint16_t CursorMask() const { return cursorMask_; }
  uint16_t TextCursorType() const { return textCursorType_; }
  const GraphicsPointerShape& GraphicsPointer() const { return kArrowPointer; }
  uint16_t Buttons() const { return buttons_; }

 private:
  void ClampPosition();
  Pc& pc_;
  bool installed_;
  int x_ = 320, y_ = 240;
  int minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 479;
  int showCount_ = -1;
  uint16_t buttons_ = 0;
  std::array<uint16_t, 3> pressCount_{};
  std::array<uint16_t, 3> pressX_{}, pressY_{};
  uint16_t textCursorType_ = 0;
  uint16_t screenMask_ = 0x77FF, cursorMask_ = 0x7700;
  uint16_t sensH_ = 50, sensV_ = 50, doubleSpeed_ = 50;
};

}  // namespace machine
