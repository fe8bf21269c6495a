/*
 * Exercises the video BIOS by direct calls and through interrupt 10h, then checks text memory at
 * B800h, the BIOS data area, the planes and the cursor for the effect. The text tests share a
 * fixture that sets mode 3, while the graphics tests build their own Pc and mostly switch it to
 * mode 12h. The interrupt tests pass requests and results in a Regs, which is cleared where a
 * stale value could pass for an answer.
 */
#include "machine/bios/video_bios.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/bios/font_data.h"
#include "machine/pc.h"

namespace machine {
namespace {

class TextScreen : public testing::Test {
 protected:
  TextScreen() { pc_.video().SetMode(0x03); }
  VideoBios& video() { return pc_.video(); }
  // Collects characters alone; attributes need a check of their own.
  std::string Row(int row, int columns = 10) {
    std::string text;
    for (int column = 0; column < columns; ++column) text += static_cast<char>(video().TextChar(row, column));
    return text;
  }
  void Cursor(int row, int column) {
    uint8_t r = 0, c = 0;
    video().GetCursor(r, c);
    EXPECT_EQ(r, row);
    EXPECT_EQ(c, column);
  }
  Pc pc_;
};

TEST_F(TextScreen, ModeSetClearsToGreyBlanksAndHomesTheCursor) {
  // A cell is two bytes, so row 10, column 5 lies at 2 * 805 = 1610. The low byte 58h is the
  // character and the high byte 4Eh the attribute.
  pc_.PokeWord(0xB800, 2 * (10 * 80 + 5), 0x4E58);
  video().SetCursor(10, 6);
  video().SetMode(0x03);
  EXPECT_EQ(video().TextChar(10, 5), ' ');
  EXPECT_EQ(video().TextAttribute(10, 5), 0x07);
  Cursor(0, 0);
  EXPECT_EQ(pc_.GetVector(0x43), rom::kFont8x8);
}

TEST_F(TextScreen, TeletypeWritesAtTheCursorAndKeepsTheAttribute) {
  // Plants attribute 1Eh with a zero character, so the test can tell a kept attribute from the
  // default 07h.
  pc_.PokeWord(0xB800, 0, 0x1E00);
  video().WriteString("Hi");
  EXPECT_EQ(Row(0, 3), "Hi ");
  EXPECT_EQ(video().TextAttribute(0, 0), 0x1E);
  Cursor(0, 2);
}

TEST_F(TextScreen, TeletypeControlCharacters) {
  // Backspace moves the cursor without erasing; the X then overwrites the c.
  video().WriteString("abc\bX");
  EXPECT_EQ(Row(0, 4), "abX ");
  video().WriteString("\rZ");
  EXPECT_EQ(Row(0, 4), "ZbX ");
  // A line feed keeps the column: the cursor stood at column 1 after the Z, so it lands on row 1,
  // column 1.
  video().WriteString("\n");
  Cursor(1, 1);
  // At column 0 a backspace stays put and does not climb to the line above.
  video().WriteString("\r\b");
  Cursor(1, 0);
  video().WriteString("\a");
  Cursor(1, 0);
}

TEST_F(TextScreen, TeletypeWrapsAtTheLastColumn) {
  video().SetCursor(3, 79);
  video().WriteString("xy");
  EXPECT_EQ(video().TextChar(3, 79), 'x');
  EXPECT_EQ(video().TextChar(4, 0), 'y');
  Cursor(4, 1);
}

TEST_F(TextScreen, TheBottomLineScrollsTheScreenUp) {
  video().WriteString("top\r\n");
  video().SetCursor(24, 0);
  pc_.PokeByte(0xB800, 2 * 24 * 80 + 1, 0x1F);
  // The carriage return brings the cursor to column 0, where the attribute 1Fh was planted, before
  // the line feed scrolls; that is the attribute the whole new line takes.
  video().WriteString("last\r\nnew");
  EXPECT_EQ(Row(23, 4), "last");
  EXPECT_EQ(Row(24, 4), "new ");
  EXPECT_EQ(video().TextAttribute(24, 70), 0x1F) << "the new line takes the attribute at the cursor";
  EXPECT_NE(Row(0, 3), "top");
  Cursor(24, 3);
}

TEST(VideoBios, GraphicsModeSetsTheDataAreaAndClearsThePlanes) {
  Pc pc;
  // Leaves a pixel, a noted text and a changed mode register behind, so the mode set has something
  // to clear in each place.
  pc.graphics().PutPixel(3, 3, 9);
  pc.graphics().NoteText(0, 0, 1, "x");
  pc.vga().OutWord(0x3CE, 0x0A05);
  pc.video().SetMode(0x12);
  EXPECT_EQ(pc.video().Mode(), 0x12);
  // 480 lines in cells of 16 make 30 rows, stored as 29.
  EXPECT_EQ(pc.memory().Bda8(bda::kRowsMinusOne), 29);
  EXPECT_EQ(pc.memory().Bda16(bda::kCharacterHeight), 16);
  EXPECT_EQ(pc.memory().Bda16(bda::kColumns), 80);
  EXPECT_EQ(pc.GetVector(0x43), rom::kFont8x16);
  EXPECT_EQ(pc.vga().Pixel(3, 3), 0);
  EXPECT_TRUE(pc.graphics().DrawnTexts().empty());
  EXPECT_EQ(pc.vga().GraphicsRegister(5), 0);
  pc.video().SetMode(0x13);  // not a mode of this adapter: ignored
  EXPECT_EQ(pc.video().Mode(), 0x12);
}

TEST(VideoBios, GraphicsTeletypeDrawsTheRomGlyphInItsCell) {
  Pc pc;
  pc.video().SetMode(0x12);
  // Colour 6 differs from both glyph colours, so the test sees that the cell's background is
  // painted 0 and that the pixels beside it are left alone.
  pc.graphics().FilledBox(0, 0, 639, 479, 6);
  pc.video().SetCursor(2, 3);
  pc.video().Teletype('A', 14);
  for (int line = 0; line < 16; ++line) {
    // A glyph takes 16 bytes, one per line, so 'A' (65) starts at byte 1040. Row 2, column 3 puts
    // its corner at x = 24, y = 32.
    const uint8_t bits = font_data::kRom8x16['A' * 16 + line];
    for (int bit = 0; bit < 8; ++bit) {
      EXPECT_EQ(pc.vga().Pixel(24 + bit, 32 + line), (bits & (0x80 >> bit)) ? 14 : 0) << bit << "," << line;
    }
  }
  EXPECT_EQ(pc.vga().Pixel(23, 32), 6);
  EXPECT_EQ(pc.vga().Pixel(32, 32), 6);
  uint8_t row = 0, column = 0;
  pc.video().GetCursor(row, column);
  EXPECT_EQ(column, 4);
}

TEST(VideoBios, GraphicsTeletypeScrollsThePlanesAtTheBottom) {
  Pc pc;
  pc.video().SetMode(0x12);
  pc.graphics().PutPixel(100, 470, 5);
  pc.video().SetCursor(29, 0);
  pc.video().WriteString("\n");
  EXPECT_EQ(pc.vga().Pixel(100, 454), 5);
  EXPECT_EQ(pc.vga().Pixel(100, 470), 0);
  uint8_t row = 0, column = 0;
  pc.video().GetCursor(row, column);
  EXPECT_EQ(row, 29);
}

TEST(VideoBios, FontInformation) {
  Pc pc;
  pc.video().SetMode(0x12);
  struct Case {
    uint8_t bh;
    FarPtr table;
  };
  const Case cases[] = {{0, rom::kFont8x8High}, {1, rom::kFont8x16},    {2, rom::kFont8x14},
                        {3, rom::kFont8x8},     {4, rom::kFont8x8High}, {6, rom::kFont8x16}};
  for (const Case& c : cases) {
    Regs regs;
    regs.ax = 0x1130;
    regs.set_bh(c.bh);
    ASSERT_TRUE(pc.Intr(0x10, regs));
    EXPECT_EQ((FarPtr{regs.es, regs.bp}), c.table) << static_cast<int>(c.bh);
    // CX and DL describe the current mode, not the table asked for: BH = 3 returns the 8x8 font,
    // yet the height stays 16.
    EXPECT_EQ(regs.cx, 16);
    EXPECT_EQ(regs.dl(), 29);
  }
}

TEST(VideoBios, AdapterIdentification) {
  Pc pc;
  Regs regs;
  regs.ax = 0x1A00;
  pc.Intr(0x10, regs);
  EXPECT_EQ(regs.al(), 0x1A);
  EXPECT_EQ(regs.bl(), 0x08);
  regs = Regs{};
  regs.ax = 0x1200;
  // BH starts as FFh, so the 00h checked below has to come from the BIOS.
  regs.bx = 0xFF10;
  pc.Intr(0x10, regs);
  EXPECT_EQ(regs.bh(), 0x00) << "colour display";
  EXPECT_NE(regs.bl(), 0x10) << "an EGA or better answered";
  regs.ax = 0x0F00;
  pc.Intr(0x10, regs);
  EXPECT_EQ(regs.al(), 0x03);
  EXPECT_EQ(regs.ah(), 80);
}

TEST(VideoBios, CursorThroughTheInterrupt) {
  Pc pc;
  Regs regs;
  regs.ax = 0x0200;
  // DH is the row and DL the column: 0Ch = 12 and 22h = 34.
  regs.dx = 0x0C22;
  pc.Intr(0x10, regs);
  regs = Regs{};
  regs.ax = 0x0300;
  pc.Intr(0x10, regs);
  EXPECT_EQ(regs.dh(), 0x0C);
  EXPECT_EQ(regs.dl(), 0x22);
  EXPECT_EQ(regs.cx, 0x0607);
  EXPECT_EQ(pc.memory().Bda16(bda::kCursorPositions), 0x0C22);
}

}  // namespace
}  // namespace machine
