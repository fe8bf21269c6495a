// The video BIOS (interrupt 10h) over the Vga and the text memory at B800h.
#pragma once

#include <cstdint>
#include <string>

#include "machine/hardware/types.h"

namespace machine {

class Pc;

// The two video modes the machine has.
namespace video_mode {
constexpr uint8_t kText = 0x03;      // 80 x 25 text at B800h
constexpr uint8_t kGraphics = 0x12;  // 640 x 480 in 16 colours, four planes at A000h
}  // namespace video_mode

struct FontInfo {
  FarPtr table;
  uint16_t characterHeight = 0;  // CX
  uint8_t rowsMinusOne = 0;      // DL
};

class VideoBios {
 public:
  explicit VideoBios(Pc& pc) : pc_(pc) {}

  // Function 00h: modes 03h (80 x 25 text) and 12h (640 x 480 x 16). Clears the screen and sets the BIOS
  // data (mode, columns, rows, character height, CRTC base, cursor) and the interrupt 43h vector.
  void SetMode(uint8_t mode);
  uint8_t Mode() const;

  // Functions 02h and 03h for page 0 (row and column from 0).
  void SetCursor(uint8_t row, uint8_t column);
  void GetCursor(uint8_t& row, uint8_t& column) const;

  // Function 0Eh: teletype output in either mode (colour is the foreground in graphics).
  void Teletype(char c, uint8_t colour = 7);
  void WriteString(const std::string& text, uint8_t colour = 7);

  // Function 1130h: BH selects the table (0 int 1Fh, 1 int 43h, 2 8 x 14, 3 8 x 8, 4 8 x 8 high, 6 8 x 16).
  FontInfo GetFontInfo(uint8_t bh) const;

  // Function 1A00h: the display combination code (08h, VGA with colour display).
  uint8_t DisplayCombination() const { return 0x08; }

  // Function 12h, BL = 10h, the EGA information call: a colour display (BH 0), 256 KiB (BL 3), no feature
  // bits (CH 0) and the switch settings of a colour adapter (CL 9).
  struct EgaInfo {
    uint8_t bh = 0x00, bl = 0x03, ch = 0x00, cl = 0x09;
  };
  EgaInfo EgaInformation() const { return {}; }

  // The interrupt 10h entry: dispatches the functions above by AH (and AL, BL) in `regs`.
  void Interrupt(Regs& regs);

  // Text memory helpers for mode 3 (row, column from 0).
  uint8_t TextChar(int row, int column) const;
  uint8_t TextAttribute(int row, int column) const;

 private:
  int Columns() const;
  int Rows() const;
  void WriteCell(int row, int column, uint8_t c, uint8_t colour);
  void ScrollUp();
  Pc& pc_;
};

}  // namespace machine
