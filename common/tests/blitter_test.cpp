/*
 * Checks the text drawing routines by comparing the screen with a frame built separately in
 * memory. Each drawing test calls a routine on a screen cleared to the paper colour, paints the
 * glyph bits it expects into the expected array, and lets ExpectFrame compare the two. A stray
 * pixel therefore fails a test just as a missing one does. Many tests also check the pen position
 * that comes back through x and y, and some check the VGA registers or the list of noted texts.
 */
#include "common/blitter.h"

#include <gtest/gtest.h>

#include "common/tests/profiles.h"
#include "common/tests/screen_helpers.h"
#include "machine/bios/font_data.h"
#include "machine/pc.h"

namespace {

using screen_test::ExpectFrame;
using screen_test::kGlyphA;
using screen_test::kGlyphB;

constexpr uint8_t kPaper = 2;

// Sets up a 640 by 480 screen in mode 12h, filled with kPaper, and installs the test font. The
// array named expected starts with the same colour, so a test paints only what should differ.
class BlitterTest : public testing::Test {
 protected:
  BlitterTest() : prog(pc, test_profile::FileManager()) {
    pc.video().SetMode(0x12);
    pc.graphics().Clear(kPaper);
    screen_test::InstallTestFont(prog);
  }

  // Paints what one glyph should leave on the expected screen: its set bits in colour, each bit
  // sx pixels wide and each row sy lines high; everything else stays as it is.
  void Expect(const uint8_t* rows, int rowCount, int x, int y, int sx, int sy, int colour) {
    for (int r = 0; r < rowCount; ++r) {
      for (int bit = 0; bit < 8; ++bit) {
        // The highest bit of a row is its leftmost pixel, so bit 0 of the loop tests 0x80.
        if (!(rows[r] & (0x80 >> bit))) continue;
        for (int i = 0; i < sx; ++i) {
          for (int j = 0; j < sy; ++j) {
            const int px = x + bit * sx + i, py = y + r * sy + j;
            // Pixels off the screen are dropped one by one. Without the test on px, a glyph over
            // the right edge would be painted at the start of the next row of the array.
            if (px >= 0 && px < 640 && py >= 0 && py < 480) expected[py * 640 + px] = colour;
          }
        }
      }
    }
  }

  // The machine is declared before the program because members are built in this order and prog is
  // constructed from pc.
  machine::Pc pc;
  Program prog;
  std::vector<uint8_t> expected = std::vector<uint8_t>(640 * 480, kPaper);
};

struct Placement {
  const char* name;
  int16_t x, y, dx, dy;
};

class BlitterPlacementTest : public BlitterTest, public testing::WithParamInterface<Placement> {};

// "AB" with the second glyph at (x + dx, y + dy); x and y come back after the second character.
TEST_P(BlitterPlacementTest, DrawsOnlyTheGlyphPixelsWhereTheSpacingPutsThem) {
  const Placement p = GetParam();
  int16_t x = p.x, y = p.y;
  DrawFontText(prog, screen_test::kFontSegment, 0, "AB", x, y, p.dx, p.dy, 14);
  Expect(kGlyphA.data(), 16, p.x, p.y, 1, 1, 14);
  Expect(kGlyphB.data(), 16, p.x + p.dx, p.y + p.dy, 1, 1, 14);
  ExpectFrame(pc, expected);
  // The pen moves on after the last character too, so two characters move it by twice the spacing.
  // From x 13 with dx 9 it ends at 31.
  EXPECT_EQ(x, p.x + 2 * p.dx);
  EXPECT_EQ(y, p.y + 2 * p.dy);
}

// At x 13 a glyph covers pixels 13 to 20 and so lies in two screen bytes. With x 3 and dx 11 the
// glyphs cover 3 to 10 and 14 to 21, and pixels 11 to 13 must keep the paper colour.
INSTANTIATE_TEST_SUITE_P(Positions, BlitterPlacementTest,
                         testing::Values(Placement{"ByteAligned", 16, 20, 8, 0},
                                         Placement{"StraddlingTwoBytes", 13, 21, 9, 0},
                                         Placement{"GapBetweenGlyphsUntouched", 3, 40, 11, 0},
                                         Placement{"DxZeroOnTopOfEachOther", 101, 100, 0, 0},
                                         Placement{"DownwardsWithDy", 250, 300, 0, 17}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Text that runs past an edge shows what lies on the screen and nothing elsewhere (no wrap onto the next
// row); a glyph that starts left of the screen is left out.
struct EdgeCase {
  const char* name;
  int16_t x, y, dx, dy;
  bool firstShown, secondShown;
};

class BlitterEdgeTest : public BlitterTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(BlitterEdgeTest, ClipsAtTheScreensEdges) {
  const EdgeCase c = GetParam();
  int16_t x = c.x, y = c.y;
  DrawFontText(prog, screen_test::kFontSegment, 0, "AB", x, y, c.dx, c.dy, 14);
  // Expect clips by pixel, so a glyph that is left out as a whole has to be skipped here by its
  // flag.
  if (c.firstShown) Expect(kGlyphA.data(), 16, c.x, c.y, 1, 1, 14);
  if (c.secondShown) Expect(kGlyphB.data(), 16, c.x + c.dx, c.y + c.dy, 1, 1, 14);
  ExpectFrame(pc, expected);
  EXPECT_EQ(x, c.x + 2 * c.dx);
  EXPECT_EQ(y, c.y + 2 * c.dy);
}

// At x 628 the second glyph starts at 636 and shows four columns; at 636 it would start at 644 and
// shows none. At y 470 ten of the 16 rows fit, and at y -8 the lower eight show. At x -4 the first
// glyph is dropped although its right half would fit, while the second starts at 4.
INSTANTIATE_TEST_SUITE_P(Edges, BlitterEdgeTest,
                         testing::Values(EdgeCase{"RightEdgeCutsTheSecondGlyph", 628, 20, 8, 0, true, true},
                                         EdgeCase{"RightEdgeWithinAByte", 630, 20, 7, 0, true, true},
                                         EdgeCase{"PastTheRightEdge", 636, 20, 8, 0, true, false},
                                         EdgeCase{"BottomEdgeCutsTheRows", 300, 470, 8, 0, true, true},
                                         EdgeCase{"DownPastTheBottom", 300, 464, 0, 16, true, false},
                                         EdgeCase{"StartingLeftOfTheScreen", -4, 20, 8, 0, false, true},
                                         EdgeCase{"StartingAboveTheScreen", 40, -8, 8, 0, true, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A text far longer than a screen row draws and notes only the characters that show, and the pen still
// ends where the whole text would end it (16-bit arithmetic).
TEST_F(BlitterTest, LongTextCostsWhatShows) {
  const std::string text(10'000'000, 'A');
  int16_t x = 0, y = 100;
  DrawFontText(prog, screen_test::kFontSegment, 0, text, x, y, 8, 0, 14);
  // 80,000,000 modulo 65536 is 46080, which is -19456 as a signed 16-bit number.
  EXPECT_EQ(x, static_cast<int16_t>(10'000'000 * 8 % 65536));
  ASSERT_FALSE(pc.graphics().DrawnTexts().empty());
  // At eight pixels a character, 640 pixels hold 80 characters, and the noted text is cut to the
  // same length.
  EXPECT_EQ(pc.graphics().DrawnTexts().back().text, std::string(80, 'A'));
  for (int column = 0; column < 80; ++column) Expect(kGlyphA.data(), 16, column * 8, 100, 1, 1, 14);
  ExpectFrame(pc, expected);
}

TEST_F(BlitterTest, SameTextTwiceOnePixelApartDoublesTheRightAndLowerEdgesInTheFirstColour) {
  int16_t x = 41, y = 31;
  DrawFontText(prog, screen_test::kFontSegment, 0, "A", x, y, 8, 0, 0);
  x = 40, y = 30;
  DrawFontText(prog, screen_test::kFontSegment, 0, "A", x, y, 8, 0, 12);
  // The expected glyphs are painted in the order of the calls, because the second colour must
  // cover the first where they overlap.
  Expect(kGlyphA.data(), 16, 41, 31, 1, 1, 0);
  Expect(kGlyphA.data(), 16, 40, 30, 1, 1, 12);
  ExpectFrame(pc, expected);
  // Row 2 of the glyph is solid: its right end shows the first colour one pixel further right.
  EXPECT_EQ(pc.vga().Pixel(47, 32), 12);
  // The upper copy has this row at y 32 over x 40 to 47. The lower copy has it at y 33 over x 41
  // to 48, so its last pixel stays uncovered.
  EXPECT_EQ(pc.vga().Pixel(48, 33), 0);
}

TEST_F(BlitterTest, EmptyTextDrawsNothingAndKeepsThePosition) {
  int16_t x = 77, y = 88;
  DrawFontText(prog, screen_test::kFontSegment, 0, "", x, y, 8, 3, 14);
  DrawRom8Text(prog, "", x, y, 8, 3, 14);
  ExpectFrame(pc, expected);
  EXPECT_EQ(x, 77);
  EXPECT_EQ(y, 88);
  EXPECT_TRUE(pc.graphics().DrawnTexts().empty());
}

TEST_F(BlitterTest, TallTextDrawsEveryRowOnTwoScanLines) {
  int16_t x = 21, y = 50;
  DrawFontTallText(prog, screen_test::kFontSegment, 0, "AB", x, y, 10, 0, 9);
  Expect(kGlyphA.data(), 16, 21, 50, 1, 2, 9);
  Expect(kGlyphB.data(), 16, 31, 50, 1, 2, 9);
  ExpectFrame(pc, expected);
  EXPECT_EQ(x, 41);
}

TEST_F(BlitterTest, WideTextDrawsEveryPixelTwoWide) {
  int16_t x = 5, y = 60;
  DrawFontWideText(prog, screen_test::kFontSegment, 0, "AB", x, y, 16, 0, 13);
  // Each glyph is 16 pixels wide here, so a dx of 16 sets them side by side at 5 and 21.
  Expect(kGlyphA.data(), 16, 5, 60, 2, 1, 13);
  Expect(kGlyphB.data(), 16, 21, 60, 2, 1, 13);
  ExpectFrame(pc, expected);
  EXPECT_EQ(x, 37);
}

TEST_F(BlitterTest, Rom8TextReadsTheRomTableAndTheHighHalfOfInterrupt1Fh) {
  int16_t x = 203, y = 7;
  const std::string text = "g\xC8";  // 'g' from F000:FA6E, 200 from the table for 128 to 255
  DrawRom8Text(prog, text, x, y, 8, 0, 15);
  // The table holds eight bytes a character, so a character's rows start at its code times 8.
  Expect(&font_data::kRom8x8['g' * 8], 8, 203, 7, 1, 1, 15);
  Expect(&font_data::kRom8x8[200 * 8], 8, 211, 7, 1, 1, 15);
  ExpectFrame(pc, expected);
  EXPECT_EQ(x, 219);
}

TEST_F(BlitterTest, Rom8TallTextIsSixteenLinesHigh) {
  int16_t x = 99, y = 200;
  DrawRom8TallText(prog, "Q", x, y, 8, 0, 4);
  Expect(&font_data::kRom8x8['Q' * 8], 8, 99, 200, 1, 2, 4);
  ExpectFrame(pc, expected);
}

// Other drawing code may rely on these registers: register 1 at 0 turns set/reset off for all
// planes, and register 8 at FFh lets writes reach all eight pixels of a byte. The text is noted
// once for the call, at its starting position, not once for each glyph.
TEST_F(BlitterTest, LeavesSetResetOffAndTheBitMaskOpenAndNotesTheText) {
  int16_t x = 13, y = 20;
  DrawFontText(prog, screen_test::kFontSegment, 0, "AB", x, y, 9, 0, 14);
  EXPECT_EQ(pc.vga().GraphicsRegister(1), 0);
  EXPECT_EQ(pc.vga().GraphicsRegister(8), 0xFF);
  ASSERT_EQ(pc.graphics().DrawnTexts().size(), 1u);
  const machine::DrawnText& noted = pc.graphics().DrawnTexts()[0];
  EXPECT_EQ(noted.x, 13);
  EXPECT_EQ(noted.y, 20);
  EXPECT_EQ(noted.colour, 14);
  EXPECT_EQ(noted.text, "AB");
}

struct CellColours {
  const char* name;
  int16_t foreground, background;
};

class PrintBiosFontTextTest : public BlitterTest, public testing::WithParamInterface<CellColours> {};

// 255 keeps the pixels of that part of the cell: with foreground 255 the glyph shows through.
TEST_P(PrintBiosFontTextTest, PaintsTheCellsThatAreNot255) {
  const CellColours c = GetParam();
  PrintBiosFontText(prog, "AZ", 2, 3, c.foreground, c.background);
  for (int ch = 0; ch < 2; ++ch) {
    const uint8_t* glyph = &font_data::kRom8x16[uint8_t("AZ"[ch]) * 16];
    for (int row = 0; row < 16; ++row) {
      for (int bit = 0; bit < 8; ++bit) {
        const bool set = glyph[row] & (0x80 >> bit);
        const int16_t colour = set ? c.foreground : c.background;
        // The row and column arguments count from 1: row 2 of 16 lines starts at y 16, and column
        // 3 of eight pixels starts at x 16.
        if (colour != 255) expected[(16 + row) * 640 + 16 + ch * 8 + bit] = static_cast<uint8_t>(colour);
      }
    }
  }
  ExpectFrame(pc, expected);
  // After the call the graphics controller must be back in write mode 0 and read mode 0, with all
  // four planes compared and the bit mask open, even when both colours are 255.
  EXPECT_EQ(pc.vga().GraphicsRegister(5), 0);
  EXPECT_EQ(pc.vga().GraphicsRegister(7), 0x0F);
  EXPECT_EQ(pc.vga().GraphicsRegister(8), 0xFF);
}

INSTANTIATE_TEST_SUITE_P(Colours, PrintBiosFontTextTest,
                         testing::Values(CellColours{"Both", 14, 1}, CellColours{"ForegroundKept", 255, 1},
                                         CellColours{"BackgroundKept", 14, 255},
                                         CellColours{"NothingDrawn", 255, 255}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
