// Every glyph row is shifted across two display bytes and written through the bit mask after a read
// that loads the latches, so the pixels around the glyph keep their colours.
#include "common/blitter.h"

#include "machine/hardware/memory.h"

namespace {

constexpr uint16_t kVideoSegment = 0xA000;
constexpr uint16_t kSequencerIndex = 0x3C4;
constexpr uint16_t kGraphicsIndex = 0x3CE;
constexpr uint16_t kGraphicsData = 0x3CF;
constexpr uint8_t kBitMaskRegister = 8;
constexpr int kBytesPerScanLine = 80;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Where the glyphs of one character set lie. Codes from 128 on come from `high` when it is set (the
// 8 x 8 set of the ROM holds only 0 to 127; the rest is where interrupt 1Fh points, as for the BIOS).
struct GlyphSource {
  machine::FarPtr low;
  machine::FarPtr high;
  int bytesPerGlyph = 16;
};

enum class Stretch { kNone, kTall, kWide };

GlyphSource SuiteFontSource(uint16_t segment, uint16_t offset) {
  return {{segment, offset}, {}, 16};
}

GlyphSource Rom8Source(Program& prog) {
  return {machine::rom::kFont8x8, prog.pc.GetVector(0x1F), 8};
}

uint8_t GlyphRow(Program& prog, const GlyphSource& source, uint8_t code, int row) {
  machine::FarPtr table = source.low;
  int index = code;
  if (code >= 128 && !source.high.IsNull()) {
    table = source.high;
    index = code - 128;
  }
  return prog.pc.PeekByte(table.segment,
                          static_cast<uint16_t>(table.offset + index * source.bytesPerGlyph + row));
}

// One display byte: the bit mask selects the pixels, the read loads the latches, the write puts the
// set/reset colour (or, in write mode 2, the written colour) into the selected pixels only.
void WriteThroughMask(Program& prog, uint16_t address, uint8_t mask, uint8_t value) {
  prog.pc.Out(kGraphicsData, mask);
  prog.pc.PeekByte(kVideoSegment, address);
  prog.pc.PokeByte(kVideoSegment, address, value);
}

// Eight glyph pixels at any x: shifted right by x mod 8 across 16 bits, the spilled low part goes to the
// byte after the address, the high part to the address itself. Pixels past the right edge are dropped.
void WriteGlyphBits(Program& prog, int x, int y, uint8_t bits) {
  if (x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  const auto address = static_cast<uint16_t>(y * kBytesPerScanLine + (x >> 3));
  const uint16_t spread = static_cast<uint16_t>(bits << 8) >> (x & 7);
  if ((x >> 3) + 1 < kBytesPerScanLine)
    WriteThroughMask(prog, static_cast<uint16_t>(address + 1), spread & 0xFF, 0xFF);
  WriteThroughMask(prog, address, spread >> 8, 0xFF);
}

// True when a pen at (x, y) lies past an edge of the screen and moves no nearer to it: no later glyph
// of the text can show.
bool PenLeftScreen(int64_t x, int64_t y, int height, int dx, int dy) {
  return (x >= kScreenWidth && dx >= 0) || (x < 0 && dx <= 0) || (y >= kScreenHeight && dy >= 0) ||
         (y + height <= 0 && dy <= 0);
}

// Each bit doubled: bit 7 becomes bits 15 and 14, and so on.
uint16_t DoubleBits(uint8_t bits) {
  uint16_t doubled = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if (bits & (1 << bit)) doubled |= 3 << (bit * 2);
  }
  return doubled;
}

// Glyphs that start left of the screen or lie wholly off it are not drawn; once the pen has left the
// screen for good the rest of the text is skipped, so a long text costs no more than what shows.
void DrawGlyphText(Program& prog, const GlyphSource& source, int rows, Stretch stretch,
                   const std::string& text, int16_t& x, int16_t& y, int16_t dx, int16_t dy, int16_t colour) {
  if (text.empty()) return;

  prog.pc.OutWord(kSequencerIndex, 0x0F02);                                             // all planes
  prog.pc.OutWord(kGraphicsIndex, 0x0F01);                                              // set/reset on
  prog.pc.OutWord(kGraphicsIndex, static_cast<uint16_t>((colour & 0xFF) << 8 | 0x00));  // the colour
  prog.pc.Out(kGraphicsIndex, kBitMaskRegister);

  const int linesPerRow = stretch == Stretch::kTall ? 2 : 1;
  const int height = rows * linesPerRow;
  int64_t penX = x, penY = y;
  size_t drawn = 0;  // the characters up to the last one drawn
  for (size_t i = 0; i < text.size(); ++i, penX += dx, penY += dy) {
    if (PenLeftScreen(penX, penY, height, dx, dy)) {
      const auto rest = static_cast<int64_t>(text.size() - i);
      penX += rest * dx;
      penY += rest * dy;
      break;
    }
    if (penX < 0 || penY + height <= 0 || penY >= kScreenHeight) continue;
    drawn = i + 1;
    const auto code = static_cast<uint8_t>(text[i]);
    for (int row = 0; row < rows; ++row) {
      const uint8_t bits = GlyphRow(prog, source, code, row);
      for (int line = 0; line < linesPerRow; ++line) {
        const int64_t pixelRow = penY + row * linesPerRow + line;
        if (stretch == Stretch::kWide) {
          const uint16_t doubled = DoubleBits(bits);
          WriteGlyphBits(prog, static_cast<int>(penX), static_cast<int>(pixelRow), doubled >> 8);
          WriteGlyphBits(prog, static_cast<int>(penX + 8), static_cast<int>(pixelRow), doubled & 0xFF);
        } else {
          WriteGlyphBits(prog, static_cast<int>(penX), static_cast<int>(pixelRow), bits);
        }
      }
    }
  }

  prog.pc.OutWord(kGraphicsIndex, 0x0001);  // set/reset off
  prog.pc.OutWord(kGraphicsIndex, 0xFF08);  // bit mask all pixels
  if (drawn > 0) prog.pc.graphics().NoteText(x, y, colour, text.substr(0, drawn));
  // The pen ends where it would on a 16-bit machine, past every character.
  x = static_cast<int16_t>(penX);
  y = static_cast<int16_t>(penY);
}

}  // namespace

void DrawFontText(Program& prog, uint16_t fontSegment, uint16_t fontOffset, const std::string& text,
                  int16_t& x, int16_t& y, int16_t dx, int16_t dy, int16_t colour) {
  DrawGlyphText(prog, SuiteFontSource(fontSegment, fontOffset), 16, Stretch::kNone, text, x, y, dx, dy,
                colour);
}

void DrawFontTallText(Program& prog, uint16_t fontSegment, uint16_t fontOffset, const std::string& text,
                      int16_t& x, int16_t& y, int16_t dx, int16_t dy, int16_t colour) {
  DrawGlyphText(prog, SuiteFontSource(fontSegment, fontOffset), 16, Stretch::kTall, text, x, y, dx, dy,
                colour);
}

void DrawFontWideText(Program& prog, uint16_t fontSegment, uint16_t fontOffset, const std::string& text,
                      int16_t& x, int16_t& y, int16_t dx, int16_t dy, int16_t colour) {
  DrawGlyphText(prog, SuiteFontSource(fontSegment, fontOffset), 16, Stretch::kWide, text, x, y, dx, dy,
                colour);
}

void DrawRom8Text(Program& prog, const std::string& text, int16_t& x, int16_t& y, int16_t dx, int16_t dy,
                  int16_t colour) {
  DrawGlyphText(prog, Rom8Source(prog), 8, Stretch::kNone, text, x, y, dx, dy, colour);
}

void DrawRom8TallText(Program& prog, const std::string& text, int16_t& x, int16_t& y, int16_t dx, int16_t dy,
                      int16_t colour) {
  DrawGlyphText(prog, Rom8Source(prog), 8, Stretch::kTall, text, x, y, dx, dy, colour);
}

void PrintBiosFontText(Program& prog, const std::string& text, int16_t row, int16_t column,
                       int16_t foreground, int16_t background) {
  constexpr int16_t kUnchanged = 255;
  const int height = prog.pc.PeekWord(machine::bda::kSegment, machine::bda::kCharacterHeight);
  const int bytesPerLine = prog.pc.PeekWord(machine::bda::kSegment, machine::bda::kColumns);
  const GlyphSource source{prog.pc.GetVector(0x43), {}, height};
  if (foreground == kUnchanged && background == kUnchanged) return;
  if (!text.empty()) {
    prog.pc.graphics().NoteText((column - 1) * 8, (row - 1) * height,
                                foreground == kUnchanged ? background : foreground, text);
  }

  prog.pc.OutWord(kGraphicsIndex, 0x0A05);  // write mode 2, read mode 1
  prog.pc.OutWord(kGraphicsIndex, 0x0007);  // colour don't care: every plane ignored
  prog.pc.Out(kGraphicsIndex, kBitMaskRegister);

  auto address = static_cast<uint16_t>((row - 1) * height * bytesPerLine + (column - 1));
  for (const char character : text) {
    const auto code = static_cast<uint8_t>(character);
    uint16_t line = address;
    for (int glyphRow = 0; glyphRow < height; ++glyphRow) {
      const uint8_t bits = GlyphRow(prog, source, code, glyphRow);
      // A write through an empty bit mask changes no pixel: it is left out.
      if (foreground != kUnchanged && bits != 0)
        WriteThroughMask(prog, line, bits, static_cast<uint8_t>(foreground));
      if (background != kUnchanged && bits != 0xFF)
        WriteThroughMask(prog, line, static_cast<uint8_t>(~bits), static_cast<uint8_t>(background));
      line = static_cast<uint16_t>(line + bytesPerLine);
    }
    address = static_cast<uint16_t>(address + 1);
  }

  prog.pc.OutWord(kGraphicsIndex, 0xFF08);
  prog.pc.OutWord(kGraphicsIndex, 0x0005);
  prog.pc.OutWord(kGraphicsIndex, 0x0F07);
}
