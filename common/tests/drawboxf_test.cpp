// The menu item bar: its bevel and face for the raised, pressed and flat rows, and nothing outside it.
#include "common/drawboxf.h"

#include <gtest/gtest.h>

#include <ostream>

#include "common/tests/machine_fixture.h"

namespace {

constexpr int kScreen = 3;  // the colour under the bar

struct BarCase {
  const char* name;
  int16_t flat, light, dark, fill;
  int top, left, rightAndBottom, face;  // the colours the bar shows
};

void PrintTo(const BarCase& c, std::ostream* os) {
  *os << c.name;
}

class ItemBarScreen : public MachineFixture {
 protected:
  ItemBarScreen() {
    pc.video().SetMode(0x12);
    pc.graphics().FilledBox(0, 0, 639, 479, kScreen);
  }
  int At(int x, int y) { return pc.vga().Pixel(x, y); }
};

class ItemBarTest : public ItemBarScreen, public ::testing::WithParamInterface<BarCase> {};

// Item "A" (row 11) covers x 122 to 506 and y 160 to 175.
TEST_P(ItemBarTest, DrawsTheBarOfItemA) {
  const BarCase& c = GetParam();
  DrawItemBar(prog, 11, c.flat, c.light, c.dark, c.fill);
  for (int x : {122, 300, 506}) EXPECT_EQ(At(x, 160), c.top) << x;
  for (int y : {161, 167, 173}) EXPECT_EQ(At(122, y), c.left) << y;
  for (int y : {161, 167, 175}) {
    EXPECT_EQ(At(505, y), c.rightAndBottom) << y;
    EXPECT_EQ(At(506, y), c.rightAndBottom) << y;
  }
  for (int x : {122, 123, 300, 504}) {
    EXPECT_EQ(At(x, 174), c.rightAndBottom) << x;
    EXPECT_EQ(At(x, 175), c.rightAndBottom) << x;
  }
  for (int x : {123, 300, 504}) {
    for (int y : {161, 167, 173}) EXPECT_EQ(At(x, y), c.face) << x << "," << y;
  }
  // Nothing outside the bar.
  for (int x : {121, 507}) EXPECT_EQ(At(x, 167), kScreen) << x;
  for (int y : {159, 176}) EXPECT_EQ(At(300, y), kScreen) << y;
}

INSTANTIATE_TEST_SUITE_P(Looks, ItemBarTest,
                         ::testing::Values(BarCase{"Raised", 0, 15, 8, 7, 15, 15, 8, 7},
                                           BarCase{"Pressed", 0, 8, 15, 7, 8, 8, 15, 7},
                                           BarCase{"Flat", 1, 15, 8, 7, 8, 7, 7, 7},
                                           BarCase{"FlatAnyNonZero", -1, 15, 8, 7, 8, 7, 7, 7}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Each row is 16 pixels further down: item "B" (row 12) starts at y 176 and leaves item "A"'s rows alone.
TEST_F(ItemBarScreen, RowSetsThePlace) {
  DrawItemBar(prog, 12, 0, 15, 8, 7);
  EXPECT_EQ(At(300, 175), kScreen);
  EXPECT_EQ(At(300, 176), 15);
  EXPECT_EQ(At(300, 180), 7);
  EXPECT_EQ(At(300, 191), 8);
  EXPECT_EQ(At(300, 192), kScreen);
}

}  // namespace
