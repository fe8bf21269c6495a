/*
 * Carries out the screen services on state held in the BIOS data area: mode, cursor and screen
 * size are read from there at each use, so a program that changes them there is followed. Teletype
 * turns a character into a cell write and a cursor move, and scrolls when the cursor passes the
 * last row. Cell writes and scrolling depend on the mode: text goes to memory as pairs of
 * character and attribute, graphics through the pixel services. Interrupt maps the registers onto
 * these methods.
 */
#include "machine/bios/video_bios.h"

#include <algorithm>
#include <cstring>

#include "machine/pc.h"

namespace machine {

namespace {

constexpr uint32_t kTextMemory = 0xB8000;
constexpr uint32_t kTextMemorySize = 0x8000;
constexpr uint16_t kBlank = 0x0720;  // a blank in light grey on black
constexpr int kGlyphHeight = 16;

}  // namespace

void VideoBios::SetMode(uint8_t mode) {
  // Any other mode is ignored, leaving the screen and the BIOS data as they were.
  if (mode != video_mode::kText && mode != video_mode::kGraphics) return;
  Memory& memory = pc_.memory();
  pc_.vga().Reset();
  pc_.graphics().Clear(0);
  if (mode == video_mode::kText) {
    // Blanks all 32 KiB of text memory, not only the 4000 bytes that 80 x 25 cells take, so the
    // other pages start blank too.
    for (uint32_t offset = 0; offset < kTextMemorySize; offset += 2) {
      memory.Write16(kTextMemory + offset, kBlank);
    }
  }
  memory.SetBda8(bda::kVideoMode, mode);
  memory.SetBda16(bda::kColumns, 80);
  // Stored as the row count less one: 25 rows in text, and 480 / 16 = 30 in graphics.
  memory.SetBda8(bda::kRowsMinusOne, mode == video_mode::kText ? 24 : 29);
  memory.SetBda16(bda::kCharacterHeight, kGlyphHeight);
  memory.SetBda16(bda::kCrtcBase, 0x3D4);
  memory.SetBda16(bda::kCursorType, 0x0607);
  memory.SetBda8(bda::kActivePage, 0);
  for (uint16_t page = 0; page < 8; ++page) memory.SetBda16(bda::kCursorPositions + 2 * page, 0);
  pc_.SetVector(0x43, mode == video_mode::kGraphics ? rom::kFont8x16 : rom::kFont8x8);
}

uint8_t VideoBios::Mode() const {
  return pc_.memory().Bda8(bda::kVideoMode);
}

void VideoBios::SetCursor(uint8_t row, uint8_t column) {
  // Row in the high byte, column in the low: row 5, column 10 is 050Ah. The position is not
  // checked here; WriteCell and ScrollUp allow for one off the screen.
  pc_.memory().SetBda16(bda::kCursorPositions, static_cast<uint16_t>(row << 8 | column));
  pc_.vga().MarkChanged();
}

void VideoBios::GetCursor(uint8_t& row, uint8_t& column) const {
  const uint16_t position = pc_.memory().Bda16(bda::kCursorPositions);
  row = position >> 8;
  column = position & 0xFF;
}

int VideoBios::Columns() const {
  // The word is in memory that programs can write, so it is bounded before cell offsets are worked
  // out from it.
  return std::clamp<int>(pc_.memory().Bda16(bda::kColumns), 1, 80);
}

int VideoBios::Rows() const {
  return std::clamp(pc_.memory().Bda8(bda::kRowsMinusOne) + 1, 1, 30);
}

void VideoBios::Teletype(char c, uint8_t colour) {
  uint8_t row = 0, column = 0;
  GetCursor(row, column);
  switch (c) {
    case '\r':
      column = 0;
      break;
    case '\n':
      ++row;
      break;
    case '\b':
      if (column > 0) --column;
      break;
    case '\a':
      pc_.Beep();
      // Returns early because the bell neither prints nor moves the cursor.
      return;
    default:
      WriteCell(row, column, static_cast<uint8_t>(c), colour);
      // Wraps as soon as the last column is filled. In text mode a character at row 24, column 79
      // moves to row 25, which scrolls at once and leaves the cursor at row 24, column 0.
      if (++column >= Columns()) {
        column = 0;
        ++row;
      }
      break;
  }
  if (row >= Rows()) {
    ScrollUp();
    row = static_cast<uint8_t>(Rows() - 1);
  }
  SetCursor(row, column);
}

void VideoBios::WriteString(const std::string& text, uint8_t colour) {
  for (char c : text) Teletype(c, colour);
}

// Text mode: the character goes in and the cell keeps its attribute. Graphics: the cell is drawn whole,
// the glyph in `colour` on black.
void VideoBios::WriteCell(int row, int column, uint8_t c, uint8_t colour) {
  // A cell outside the screen is dropped, as SetCursor can place the cursor there.
  if (row >= Rows() || column >= Columns()) return;
  if (Mode() != video_mode::kGraphics) {
    pc_.memory().Write8(kTextMemory + 2 * (row * Columns() + column), c);
    pc_.vga().MarkChanged();
    return;
  }
  // A glyph is 16 bytes, one for each scan line from the top, so 'A' (65) starts 1040 bytes into
  // the table.
  const uint32_t glyph = rom::kFont8x16.Linear() + uint32_t{c} * kGlyphHeight;
  Graphics& graphics = pc_.graphics();
  for (int line = 0; line < kGlyphHeight; ++line) {
    const uint8_t bits = pc_.memory().Read8(glyph + line);
    // The highest bit is the leftmost pixel. Clear bits are drawn too, in colour 0, so the old
    // character is wiped out.
    for (int bit = 0; bit < 8; ++bit) {
      graphics.PutPixel(column * 8 + bit, row * kGlyphHeight + line,
                        (bits & (0x80 >> bit)) ? colour & 0x0F : 0);
    }
  }
}

// Graphics rows scroll in black; a text line comes in blank with the attribute found at the cursor.
void VideoBios::ScrollUp() {
  if (Mode() == video_mode::kGraphics) {
    pc_.graphics().ScrollUp(kGlyphHeight, 0);
    return;
  }
  Memory& memory = pc_.memory();
  const uint32_t rowBytes = 2 * Columns();
  const uint32_t last = (Rows() - 1) * rowBytes;
  uint8_t row = 0, column = 0;
  GetCursor(row, column);
  // Teletype has not stored its new position yet, so this is the cursor from before the character.
  // It is brought inside the screen in case a program put it elsewhere.
  const uint32_t cell =
      std::min<uint32_t>(row, Rows() - 1) * rowBytes + 2 * std::min<uint32_t>(column, Columns() - 1);
  const uint8_t attribute = memory.Read8(kTextMemory + cell + 1);
  // The two ranges overlap, which memmove allows and memcpy does not. With 80 x 25 cells it moves
  // 24 * 160 = 3840 bytes.
  std::memmove(memory.Data(kTextMemory), memory.Data(kTextMemory + rowBytes), last);
  for (uint32_t offset = 0; offset < rowBytes; offset += 2) {
    memory.Write16(kTextMemory + last + offset, static_cast<uint16_t>(attribute << 8 | ' '));
  }
  pc_.vga().MarkChanged();
}

// Tables 0 and 1 come from interrupt vectors, so they follow a font that a program installs; the
// others are fixed in ROM. Height and rows describe the current mode, not the table asked for: the
// 8 x 8 font still reports 16 after SetMode.
FontInfo VideoBios::GetFontInfo(uint8_t bh) const {
  FontInfo info;
  switch (bh) {
    case 0:
      info.table = pc_.GetVector(0x1F);
      break;
    case 1:
      info.table = pc_.GetVector(0x43);
      break;
    case 2:
      info.table = rom::kFont8x14;
      break;
    case 3:
      info.table = rom::kFont8x8;
      break;
    case 4:
      info.table = rom::kFont8x8High;
      break;
    case 6:
      info.table = rom::kFont8x16;
      break;
    default:
      break;
  }
  info.characterHeight = pc_.memory().Bda16(bda::kCharacterHeight);
  info.rowsMinusOne = pc_.memory().Bda8(bda::kRowsMinusOne);
  return info;
}

// Does no range check: the caller keeps row and column on the screen.
uint8_t VideoBios::TextChar(int row, int column) const {
  return pc_.memory().Read8(kTextMemory + 2 * (row * Columns() + column));
}

uint8_t VideoBios::TextAttribute(int row, int column) const {
  return pc_.memory().Read8(kTextMemory + 2 * (row * Columns() + column) + 1);
}

void VideoBios::Interrupt(Regs& regs) {
  switch (regs.ah()) {
    case 0x00:
      SetMode(regs.al());
      break;
    case 0x01:
      pc_.memory().SetBda16(bda::kCursorType, regs.cx);
      break;
    case 0x02:
      SetCursor(regs.dh(), regs.dl());
      break;
    case 0x03: {
      uint8_t row = 0, column = 0;
      GetCursor(row, column);
      regs.set_dh(row);
      regs.set_dl(column);
      regs.cx = pc_.memory().Bda16(bda::kCursorType);
      break;
    }
    case 0x0E:
      Teletype(static_cast<char>(regs.al()), regs.bl());
      break;
    case 0x0F:
      regs.set_al(Mode());
      regs.set_ah(static_cast<uint8_t>(Columns()));
      regs.set_bh(0);
      break;
    case 0x11:
      if (regs.al() == 0x30) {
        const FontInfo info = GetFontInfo(regs.bh());
        regs.es = info.table.segment;
        regs.bp = info.table.offset;
        regs.cx = info.characterHeight;
        regs.set_dl(info.rowsMinusOne);
      }
      break;
    case 0x12:
      if (regs.bl() == 0x10) {
        const EgaInfo info = EgaInformation();
        regs.set_bh(info.bh);
        regs.set_bl(info.bl);
        regs.set_ch(info.ch);
        regs.set_cl(info.cl);
      }
      break;
    case 0x1A:
      if (regs.al() == 0x00) {
        // AL = 1Ah tells the program that the function is supported.
        regs.set_al(0x1A);
        regs.bx = DisplayCombination();
      }
      break;
    default:
      break;
  }
}

}  // namespace machine
