// The drawing services over the VGA planes: what they draw, how they clip, and that they leave the
// adapter's registers alone.
#include "machine/bios/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "machine/hardware/trace.h"
#include "machine/hardware/vga.h"
#include "machine/tests/temp_folder.h"

namespace machine {
namespace {

// Draws through the graphics services into an emulated VGA and checks the result by reading pixels
// back, one at a time or by counting a colour over the whole frame. Setup leaves unusual values in
// the adapter's registers, and many tests end by checking that those values survived. Other tests
// cover the log of drawn texts, the trace and the counter that rises with drawing.
class GraphicsTest : public ::testing::Test {
 protected:
  // Sets registers a program might have left behind; the drawing services must neither use nor change
  // them.
  void SetUp() override {
    // The low byte picks the register and the high byte is its value: 0x0102 puts 1 into sequencer
    // register 2, which enables plane 0 alone. A service that relied on the current mask would
    // lose the other planes.
    vga_.OutWord(0x3C4, 0x0102);
    vga_.OutWord(0x3CE, 0x0A05);
    vga_.OutWord(0x3CE, 0x1808);
  }
  void ExpectRegistersKept() {
    EXPECT_EQ(vga_.SequencerRegister(2), 0x01);
    EXPECT_EQ(vga_.GraphicsRegister(5), 0x0A);
    EXPECT_EQ(vga_.GraphicsRegister(8), 0x18);
  }
  // Counting over the full frame also catches stray pixels far from the shape, which checks of
  // single pixels would miss.
  int Count(int colour) {
    std::vector<uint8_t> frame;
    vga_.Frame(frame);
    return static_cast<int>(std::count(frame.begin(), frame.end(), colour));
  }
  Vga vga_;
  // Must stay declared after `vga_`, which it is built from.
  Graphics graphics_{vga_};
};

TEST_F(GraphicsTest, FilledBoxCoversItsCornersOnlyAndClips) {
  graphics_.FilledBox(13, 2, 3, 4, 9);  // corners in either order
  // Both corners belong to the box: columns 3 to 13 are 11, rows 2 to 4 are 3.
  EXPECT_EQ(Count(9), 11 * 3);
  EXPECT_EQ(vga_.Pixel(3, 2), 9);
  EXPECT_EQ(vga_.Pixel(13, 4), 9);
  EXPECT_EQ(vga_.Pixel(2, 2), 0);
  EXPECT_EQ(vga_.Pixel(14, 4), 0);
  EXPECT_EQ(vga_.Pixel(3, 5), 0);
  graphics_.FilledBox(630, 470, 700, 900, 4);
  // Clipped to columns 630 to 639 and rows 470 to 479.
  EXPECT_EQ(Count(4), 10 * 10);
  ExpectRegistersKept();
}

TEST_F(GraphicsTest, BoxDrawsTheOutline) {
  graphics_.Box(10, 10, 19, 14, 7);
  // Two rows of 10 and, between them, two sides of 3; the corners are counted once.
  EXPECT_EQ(Count(7), 2 * 10 + 2 * 3);
  EXPECT_EQ(vga_.Pixel(10, 12), 7);
  EXPECT_EQ(vga_.Pixel(19, 12), 7);
  EXPECT_EQ(vga_.Pixel(15, 12), 0);
  ExpectRegistersKept();
}

TEST_F(GraphicsTest, LineReachesBothEndsAndClipsOffScreen) {
  graphics_.Line(5, 5, 25, 15, 3);
  EXPECT_EQ(vga_.Pixel(5, 5), 3);
  EXPECT_EQ(vga_.Pixel(25, 15), 3);
  // The line is longer across than down, so it has one pixel in each column from 5 to 25.
  EXPECT_EQ(Count(3), 21);
  graphics_.Line(-10, 0, -1, 0, 2);
  graphics_.PutPixel(640, 0, 2);
  graphics_.PutPixel(0, -1, 2);
  EXPECT_EQ(Count(2), 0);
  ExpectRegistersKept();
}

TEST_F(GraphicsTest, UprightAndLevelLinesCoverTheirPixelsOnlyAndClip) {
  struct Case {
    int x1, y1, x2, y2;
    int pixels;          // drawn on the screen
    int firstX, firstY;  // one end that is on the screen
  };
  // The counts include both ends after clipping: rows 470 to 500 leave 470 to 479, which are 10,
  // and columns -5 to 2 leave 0 to 2, which are 3.
  const Case cases[] = {
      {7, 20, 7, 9, 12, 7, 9},             // upright, bottom to top
      {3, 4, 17, 4, 15, 17, 4},            // level, across a byte boundary
      {639, 470, 639, 500, 10, 639, 479},  // upright, clipped at the bottom
      {-5, 0, 2, 0, 3, 0, 0},              // level, clipped at the left
  };
  for (const Case& c : cases) {
    graphics_.Clear(1);
    graphics_.Line(c.x1, c.y1, c.x2, c.y2, 6);
    EXPECT_EQ(Count(6), c.pixels) << c.x1 << "," << c.y1;
    EXPECT_EQ(vga_.Pixel(c.firstX, c.firstY), 6) << c.x1 << "," << c.y1;
    EXPECT_EQ(Count(1), 640 * 480 - c.pixels) << "the colour of the pixels around is kept";
  }
  // Column 640 is the first one off the screen; unclipped, its bits would land at the start of the
  // next row.
  graphics_.Line(640, 0, 640, 10, 2);
  EXPECT_EQ(Count(2), 0);
  ExpectRegistersKept();
}

TEST_F(GraphicsTest, SaveAndRestoreRectangle) {
  // Neighbouring pixels differ in colour, so a shift by one pixel or a lost plane shows.
  for (int x = 0; x < 40; ++x) graphics_.PutPixel(x, 3, x % 16);
  // Columns 2 to 33 begin and end inside a byte. Columns 1 and 34 share those bytes and must keep
  // colour 14 when the rectangle is put back.
  const SavedRect saved = graphics_.SaveRect(2, 1, 33, 5);
  EXPECT_EQ(saved.pixels.size(), 32u * 5u);
  graphics_.FilledBox(0, 0, 50, 10, 14);
  graphics_.RestoreRect(saved);
  for (int x = 2; x <= 33; ++x) EXPECT_EQ(vga_.Pixel(x, 3), x % 16) << x;
  EXPECT_EQ(vga_.Pixel(2, 1), 0);
  EXPECT_EQ(vga_.Pixel(1, 3), 14);
  EXPECT_EQ(vga_.Pixel(34, 3), 14);
  const SavedRect clipped = graphics_.SaveRect(-5, 475, 3, 490);
  EXPECT_EQ(clipped.x1, 0);
  EXPECT_EQ(clipped.y2, 479);
  // Clipping leaves columns 0 to 3 and rows 475 to 479.
  EXPECT_EQ(clipped.pixels.size(), 4u * 5u);
  ExpectRegistersKept();
}

TEST_F(GraphicsTest, FrameMatchesPixelEverywhere) {
  // The steps scatter the pixels over all bit positions. They repeat after 1,920 rounds with the
  // same colour, so no pixel changes its colour later.
  for (int i = 0; i < 3000; ++i) graphics_.PutPixel((i * 37) % 640, (i * 11) % 480, i % 16);
  std::vector<uint8_t> frame;
  vga_.Frame(frame);
  ASSERT_EQ(frame.size(), 640u * 480u);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_EQ(frame[y * 640 + x], vga_.Pixel(x, y)) << x << "," << y;
  }
}

TEST_F(GraphicsTest, ClearFillsAndForgetsTheTextLog) {
  graphics_.NoteText(8, 16, 3, "Hello");
  ASSERT_EQ(graphics_.DrawnTexts().size(), 1u);
  graphics_.Clear(6);
  EXPECT_TRUE(graphics_.DrawnTexts().empty());
  EXPECT_EQ(Count(6), 640 * 480);
}

TEST_F(GraphicsTest, TextsNotKeptStillGoToTheTrace) {
  testing::TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / "trace.log";
  Trace trace;
  trace.Open(file);
  graphics_.SetTrace(&trace);
  graphics_.NoteText(0, 0, 15, "Kept");
  // Turning the log off also drops what it already holds.
  graphics_.KeepDrawnTexts(false);
  EXPECT_TRUE(graphics_.DrawnTexts().empty());
  graphics_.NoteText(8, 16, 3, "Hello");
  EXPECT_TRUE(graphics_.DrawnTexts().empty());
  // The trace is still open here, so each line must have reached the file when it was noted.
  std::ifstream in(file);
  const std::string logged{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(logged, "text: 0 0 15 Kept\ntext: 8 16 3 Hello\n");
  graphics_.KeepDrawnTexts(true);
  graphics_.NoteText(8, 16, 3, "Again");
  ASSERT_EQ(graphics_.DrawnTexts().size(), 1u);
  EXPECT_EQ(graphics_.DrawnTexts()[0].text, "Again");
}

TEST_F(GraphicsTest, ScrollUpMovesTheImageAndFillsTheBottom) {
  graphics_.PutPixel(100, 20, 5);
  graphics_.ScrollUp(16, 1);
  // Row 20 moves up 16 to row 4, and the freed rows 464 to 479 take the fill colour.
  EXPECT_EQ(vga_.Pixel(100, 4), 5);
  EXPECT_EQ(vga_.Pixel(100, 20), 0);
  EXPECT_EQ(vga_.Pixel(0, 463), 0);
  EXPECT_EQ(vga_.Pixel(0, 464), 1);
  EXPECT_EQ(vga_.Pixel(639, 479), 1);
}

TEST_F(GraphicsTest, EveryDrawingRaisesTheGeneration) {
  uint64_t last = vga_.Generation();
  // Compares with the value at the last call and then moves the mark, so each check covers just
  // the drawing since the one before.
  auto rose = [&] {
    const bool risen = vga_.Generation() > last;
    last = vga_.Generation();
    return risen;
  };
  graphics_.PutPixel(1, 1, 1);
  EXPECT_TRUE(rose());
  graphics_.FilledBox(0, 0, 5, 5, 2);
  EXPECT_TRUE(rose());
  graphics_.ScrollUp(1, 0);
  EXPECT_TRUE(rose());
  graphics_.Clear(3);
  EXPECT_TRUE(rose());
}

}  // namespace
}  // namespace machine
