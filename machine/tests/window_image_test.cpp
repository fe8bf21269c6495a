// The image the window shows: the screen with the mouse pointer drawn over it, never into video memory.
#include <gtest/gtest.h>

#include "machine/host/screen.h"
#include "machine/pc.h"

namespace machine::testing {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;

class WindowImageTest : public ::testing::Test {
 protected:
  WindowImageTest() : pc_(PcConfig{DateTime{}, true, true}) {}

  std::vector<uint32_t> Compose() {
    RenderScreen(pc_, image_);
    std::vector<uint32_t> argb;
    ComposeWindowImage(pc_, image_, argb);
    return argb;
  }

  Pc pc_;
  IndexedImage image_;
};

TEST_F(WindowImageTest, GraphicsPointerIsAnArrowOverTheImage) {
  pc_.video().SetMode(0x12);
  pc_.graphics().Clear(1);
  pc_.mouse().SetPosition(100, 200);
  const std::vector<uint32_t> hidden = Compose();
  EXPECT_EQ(hidden[200 * 640 + 100], kOpaque | 0x0000AA);

  pc_.mouse().Show();
  const std::vector<uint32_t> shown = Compose();
  EXPECT_EQ(shown[200 * 640 + 100], kOpaque | 0x000000);  // the arrow's tip
  EXPECT_EQ(shown[205 * 640 + 102], kOpaque | 0xFFFFFF);  // inside it
  EXPECT_EQ(shown[200 * 640 + 112], kOpaque | 0x0000AA);  // beside it
  EXPECT_EQ(pc_.vga().Pixel(100, 200), 1);                // video memory untouched
  EXPECT_EQ(image_.pixels[200 * 640 + 100], 1);
}

TEST_F(WindowImageTest, PointerAtTheScreenEdgeIsCut) {
  pc_.video().SetMode(0x12);
  pc_.mouse().Show();
  pc_.mouse().SetPosition(639, 479);
  const std::vector<uint32_t> shown = Compose();
  EXPECT_EQ(shown.size(), 640u * 480u);
  EXPECT_EQ(shown[479 * 640 + 639], kOpaque | 0x000000);
}

TEST_F(WindowImageTest, TextPointerChangesTheCellByTheDriversMasks) {
  pc_.video().SetMode(0x03);
  pc_.PokeByte(0xB800, (3 * 80 + 5) * 2, 0xDB);      // a full block at row 3, column 5
  pc_.PokeByte(0xB800, (3 * 80 + 5) * 2 + 1, 0x0E);  // yellow on black
  pc_.mouse().SetTextCursor(0, 0x77FF, 0x7700);      // the driver's default masks
  pc_.mouse().SetPosition(5 * 8, 3 * 8);
  pc_.mouse().Show();
  const std::vector<uint32_t> shown = Compose();
  ASSERT_EQ(shown.size(), 640u * 400u);
  // (0x0EDB & 0x77FF) ^ 0x7700 = 0x71DB: the block in blue on light grey.
  EXPECT_EQ(shown[(3 * 16 + 8) * 640 + 5 * 8 + 3], kOpaque | 0x0000AA);
  EXPECT_EQ(shown[(3 * 16 + 8) * 640 + 6 * 8 + 3], kOpaque | 0x000000);  // the next cell unchanged
  EXPECT_EQ(pc_.video().TextAttribute(3, 5), 0x0E);
}

TEST_F(WindowImageTest, TextCursorShowsItsLinesInTheCellsColourAndCanBeHidden) {
  pc_.video().SetMode(0x03);  // cursor type 0607h: an underline
  pc_.PokeByte(0xB800, (2 * 80 + 10) * 2 + 1, 0x0E);
  pc_.video().SetCursor(2, 10);
  const auto at = [](int line) { return (2 * 16 + line) * 640 + 10 * 8 + 4; };
  std::vector<uint32_t> shown = Compose();
  EXPECT_EQ(shown[at(13)], kOpaque | 0x000000);
  EXPECT_EQ(shown[at(14)], kOpaque | 0xFFFF55);  // yellow, the cell's foreground
  EXPECT_EQ(shown[at(15)], kOpaque | 0xFFFF55);
  EXPECT_EQ(image_.pixels[at(15)], 0);  // not in the screen itself

  Regs regs;
  regs.ax = 0x0100;
  regs.cx = 0x0007;  // a block
  pc_.Intr(0x10, regs);
  shown = Compose();
  EXPECT_EQ(shown[at(0)], kOpaque | 0xFFFF55);
  regs.ax = 0x0100;
  regs.cx = 0x2000;  // hidden
  pc_.Intr(0x10, regs);
  shown = Compose();
  EXPECT_EQ(shown[at(15)], kOpaque | 0x000000);

  pc_.video().SetMode(0x12);  // no cursor in graphics
  shown = Compose();
  EXPECT_EQ(shown[at(15)], kOpaque | 0x000000);
}

}  // namespace
}  // namespace machine::testing
