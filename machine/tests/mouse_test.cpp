/*
 * Feeds host movement and button changes into the emulated mouse and reads them back through the
 * driver's methods and interrupt 33h. The fixture selects a graphics mode and then resets the
 * mouse, so its tests begin with a hidden pointer in the middle of the screen. The tests at the
 * end build their own machines, without and with a mouse.
 */
#include "machine/hardware/mouse.h"

#include <gtest/gtest.h>

#include "machine/pc.h"

namespace machine {
namespace {

class CountingHost : public Host {
 public:
  void Poll(Pc&, PollKind kind) override {
    if (kind == PollKind::kMouse) ++mousePolls;
  }
  int mousePolls = 0;
};

class MouseTest : public testing::Test {
 protected:
  MouseTest() {
    pc_.SetHost(&host_);
    pc_.video().SetMode(0x12);
    uint16_t buttons = 0;
    pc_.mouse().Reset(buttons);
  }
  Mouse& mouse() { return pc_.mouse(); }
  Pc pc_;
  CountingHost host_;
};

TEST_F(MouseTest, ResetAnswersTwoButtonsAndCentresAHiddenPointer) {
  uint16_t buttons = 0;
  mouse().HostMove(10, 10);
  mouse().Show();
  ASSERT_TRUE(mouse().Reset(buttons));
  // Here 2 is the number of buttons, whereas GetState and GetPressData fill `buttons` with a mask
  // of those held.
  EXPECT_EQ(buttons, 2);
  EXPECT_EQ(mouse().X(), 320);
  EXPECT_EQ(mouse().Y(), 240);
  EXPECT_FALSE(mouse().PointerVisible());
}

// The pointer shows while the counter is 0. From -1 after the reset, Show gives 0 and a second
// Show stays there; two Hides give -2, so two Shows are needed to see it again.
TEST_F(MouseTest, ShowAndHideCountAndShowStopsAtZero) {
  mouse().Show();
  EXPECT_TRUE(mouse().PointerVisible());
  mouse().Show();
  mouse().Hide();
  EXPECT_FALSE(mouse().PointerVisible()) << "a second Show must not have raised the counter above 0";
  mouse().Hide();
  mouse().Show();
  EXPECT_FALSE(mouse().PointerVisible());
  mouse().Show();
  EXPECT_TRUE(mouse().PointerVisible());
}

TEST_F(MouseTest, GetStatePollsAndReportsPositionAndButtons) {
  mouse().HostMove(100, 200);
  mouse().HostButton(1, true);
  uint16_t x = 0, y = 0, buttons = 0;
  mouse().GetState(x, y, buttons);
  EXPECT_EQ(host_.mousePolls, 1);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  // Button 1 sets bit 1 of the mask, which makes 2.
  EXPECT_EQ(buttons, 2);
}

TEST_F(MouseTest, PressDataCountsPressesSinceTheLastCall) {
  mouse().HostMove(30, 40);
  mouse().HostButton(0, true);
  mouse().HostButton(0, false);
  mouse().HostMove(50, 60);
  mouse().HostButton(0, true);
  uint16_t buttons = 0, count = 0, x = 0, y = 0;
  mouse().GetPressData(0, buttons, count, x, y);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(count, 2);
  // The position is that of the latest press, not of the first one at 30, 40.
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 60);
  mouse().GetPressData(0, buttons, count, x, y);
  EXPECT_EQ(count, 0) << "the count starts again after each call";
  mouse().GetPressData(1, buttons, count, x, y);
  EXPECT_EQ(count, 0);
  // A button the mouse does not have answers with a count of 0.
  mouse().GetPressData(7, buttons, count, x, y);
  EXPECT_EQ(count, 0);
}

TEST_F(MouseTest, RangesClampThePositionInEitherOrder) {
  // Bounds given in reverse are put in order, and the pointer is clamped at once: from 320, 240 it
  // moves to 200 and then 80.
  mouse().SetHorizontalRange(200, 100);
  mouse().SetVerticalRange(50, 80);
  EXPECT_EQ(mouse().X(), 200);
  EXPECT_EQ(mouse().Y(), 80);
  mouse().HostMove(0, 0);
  EXPECT_EQ(mouse().X(), 100);
  EXPECT_EQ(mouse().Y(), 50);
  mouse().SetPosition(639, 479);
  EXPECT_EQ(mouse().X(), 200);
  EXPECT_EQ(mouse().Y(), 80);
}

TEST_F(MouseTest, TextModeCountsEightUnitsACell) {
  pc_.video().SetMode(0x03);
  uint16_t buttons = 0;
  mouse().Reset(buttons);
  // Host positions span 640 by 480, while text mode spans 640 by 200. Row 479 becomes 479 * 200 /
  // 480 = 199, in cell 24, and 240 becomes 100.
  mouse().HostMove(632, 479);
  EXPECT_EQ(mouse().X() / 8, 79);
  EXPECT_EQ(mouse().Y() / 8, 24);
  mouse().HostMove(0, 240);
  EXPECT_EQ(mouse().Y(), 100);
}

TEST_F(MouseTest, TextCursorMasksAndSensitivityAreKept) {
  mouse().SetTextCursor(0, 0x00FF, 0x7700);
  EXPECT_EQ(mouse().ScreenMask(), 0x00FF);
  EXPECT_EQ(mouse().CursorMask(), 0x7700);
  mouse().SetSensitivity(20, 30, 40);
  uint16_t h = 0, v = 0, speed = 0;
  mouse().GetSensitivity(h, v, speed);
  EXPECT_EQ(h, 20);
  EXPECT_EQ(v, 30);
  EXPECT_EQ(speed, 40);
}

TEST_F(MouseTest, InterruptThirtyThreeSpeaksTheDriverRegisters) {
  Regs regs;
  regs.ax = 0x0000;
  ASSERT_TRUE(pc_.Intr(0x33, regs));
  EXPECT_EQ(regs.ax, 0xFFFF);
  EXPECT_EQ(regs.bx, 2);
  regs.ax = 0x0004;
  regs.cx = 123;
  regs.dx = 45;
  pc_.Intr(0x33, regs);
  mouse().HostButton(0, true);
  regs.ax = 0x0005;
  // bx carries the button number in and the press count out, so it is set afresh before the call.
  regs.bx = 0;
  pc_.Intr(0x33, regs);
  EXPECT_EQ(regs.ax, 1);
  EXPECT_EQ(regs.bx, 1);
  EXPECT_EQ(regs.cx, 123);
  EXPECT_EQ(regs.dx, 45);
  regs.ax = 0x001B;
  pc_.Intr(0x33, regs);
  EXPECT_EQ(regs.bx, 50);
}

TEST(AbsentMouse, HasNoVectorAndIsHarmless) {
  Pc pc(PcConfig{.mouse = false});
  EXPECT_TRUE(pc.GetVector(0x33).IsNull());
  Regs regs;
  EXPECT_FALSE(pc.Intr(0x33, regs));
  // The outputs start nonzero here and below to show that an absent mouse writes zeros instead of
  // leaving them alone.
  uint16_t buttons = 9;
  EXPECT_FALSE(pc.mouse().Reset(buttons));
  EXPECT_EQ(buttons, 0);
  pc.mouse().HostMove(10, 20);
  pc.mouse().HostButton(0, true);
  uint16_t x = 1, y = 1, count = 1;
  pc.mouse().GetState(x, y, buttons);
  // The values are unsigned, so the sum is 0 only if each of them is.
  EXPECT_EQ(x + y + buttons, 0);
  pc.mouse().GetPressData(0, buttons, count, x, y);
  EXPECT_EQ(buttons + count + x + y, 0);
}

TEST(PresentMouse, HasAVectorWhenInstalled) {
  Pc pc;
  EXPECT_FALSE(pc.GetVector(0x33).IsNull());
}

}  // namespace
}  // namespace machine
