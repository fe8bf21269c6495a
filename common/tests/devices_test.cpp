/*
 * Checks the mouse, keyboard, clock and printer routines against the simulated machine. A test
 * brings the hardware into a known state through pc, calls the routine with prog, and then reads
 * the result back from the device or the BIOS data area. Most tests share MachineFixture; the one
 * without a mouse builds its own machine.
 */
#include "common/devices.h"

#include <gtest/gtest.h>

#include "common/tests/machine_fixture.h"
#include "machine/hardware/memory.h"

namespace {

using DevicesTest = MachineFixture;

TEST_F(DevicesTest, ResetMouseFindsTheDriver) {
  int16_t present = 0;
  EXPECT_EQ(ResetMouse(prog, present), -1);
  EXPECT_EQ(present, -1);
  EXPECT_EQ(prog.MousePresent, -1);
}

TEST_F(DevicesTest, MouseStateShowAndHide) {
  int16_t present = 0;
  ResetMouse(prog, present);
  pc.video().SetMode(0x12);
  ResetMouse(prog, present);
  pc.mouse().HostMove(100, 200);
  pc.mouse().HostButton(0, true);
  int16_t x = 0, y = 0, buttons = 0;
  ReadMouseState(prog, x, y, buttons);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  EXPECT_EQ(buttons, 1);
  ShowMouseCursor(prog);
  EXPECT_TRUE(pc.mouse().PointerVisible());
  HideMouseCursor(prog);
  EXPECT_FALSE(pc.mouse().PointerVisible());
}

TEST_F(DevicesTest, TextCursorMasks) {
  int16_t present = 0;
  ResetMouse(prog, present);
  struct Case {
    int16_t screenMask, cursorMask;
    uint16_t screen, cursor;
  };
  // The first argument sets the low digit of each mask's high byte, the second the high digit. For
  // a digit, -1 gives F and 0 (keep), -2 gives 7 and 7 (invert), and a colour gives 0 and itself.
  // So 4 and 2 give 00FF and 2400.
  const Case cases[] = {{-2, -2, 0x77FF, 0x7700},
                        {-1, -1, 0xFFFF, 0x0000},
                        {4, 2, 0x00FF, 0x2400},
                        {-1, -2, 0x7FFF, 0x7000},
                        {-2, 3, 0x07FF, 0x3700}};
  for (const Case& c : cases) {
    SetMouseTextCursor(prog, c.screenMask, c.cursorMask);
    EXPECT_EQ(pc.mouse().ScreenMask(), c.screen) << c.screenMask << ", " << c.cursorMask;
    EXPECT_EQ(pc.mouse().CursorMask(), c.cursor) << c.screenMask << ", " << c.cursorMask;
  }
}

TEST(DevicesWithoutMouseTest, EveryRoutineIsHarmless) {
  machine::Pc pc(machine::PcConfig{.mouse = false});
  Program prog(pc, test_profile::FileManager());
  // The variables start with values other than 0, so the zeros below must have been written by the
  // routines.
  int16_t present = 7;
  EXPECT_EQ(ResetMouse(prog, present), 0);
  EXPECT_EQ(present, 0);
  ShowMouseCursor(prog);
  HideMouseCursor(prog);
  SetMouseTextCursor(prog, -2, -2);
  int16_t x = 5, y = 5, buttons = 5;
  ReadMouseState(prog, x, y, buttons);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(buttons, 0);
}

TEST_F(DevicesTest, ClearKeyboardBuffer) {
  pc.keyboard().Push('a');
  pc.keyboard().Push(0x4800);
  ASSERT_FALSE(pc.keyboard().BufferEmpty());
  ClearKeyboardBuffer(prog);
  EXPECT_TRUE(pc.keyboard().BufferEmpty());
  // Head and tail must both return to 1Eh, the start of the buffer, and not merely be equal.
  EXPECT_EQ(pc.memory().Bda16(machine::bda::kKeyboardHead), 0x1E);
  EXPECT_EQ(pc.memory().Bda16(machine::bda::kKeyboardTail), 0x1E);
  EXPECT_TRUE(pc.InterruptsEnabled());
}

TEST_F(DevicesTest, ReadTickCountGivesTheWholeCount) {
  const int32_t ticks = ReadTickCount(prog);
  EXPECT_EQ(static_cast<uint32_t>(ticks), pc.memory().Bda32(machine::bda::kTickCount));
  EXPECT_GT(ticks, 0xFFFF) << "10:30 in the morning is beyond the low word";
  // The clock runs at about 18.2 ticks a second, so 37,800 seconds come to roughly 688,000 ticks.
  EXPECT_NEAR(ticks, 10.5 * 3600 * machine::Clock::kTicksPerSecond, 2);
}

TEST_F(DevicesTest, WaitTicks) {
  for (int16_t n : {1, 2, 40}) {
    const int32_t before = ReadTickCount(prog);
    WaitTicks(prog, n);
    EXPECT_EQ(ReadTickCount(prog) - before, n) << n;
  }
  // A count of zero or less must return at once, without a single tick going by.
  for (int16_t n : {0, -5}) {
    const uint32_t before = pc.clock().Ticks();
    WaitTicks(prog, n);
    EXPECT_EQ(pc.clock().Ticks(), before) << n;
  }
}

class PrinterTest : public MachineFixture {
 protected:
  const std::string& Printed() { return pc.printers().MemoryOutput(0); }
};

TEST_F(PrinterTest, ReadyPrinterTakesTheProbe) {
  EXPECT_EQ(CheckPrinterReady(prog, 1), -1);
  // The probe is a blank followed by a backspace, which takes the print position back to where it
  // was.
  EXPECT_EQ(Printed(), " \b");
}

TEST_F(PrinterTest, OfflineOrOutOfPaperIsNotReady) {
  for (machine::PrinterState state : {machine::PrinterState::kOffline, machine::PrinterState::kOutOfPaper}) {
    pc.printers().SetState(0, state);
    EXPECT_EQ(CheckPrinterReady(prog, 1), 0);
    // The state is tested before anything is sent, so a printer that is not ready receives no
    // character.
    EXPECT_EQ(Printed(), "");
  }
}

TEST_F(PrinterTest, OtherPortsAndBadPortNumbers) {
  // The first printer is offline, so a ready answer for port 2 shows that the port number counts.
  // Ports count from 1, while the machine's printers count from 0.
  pc.printers().SetState(0, machine::PrinterState::kOffline);
  EXPECT_EQ(CheckPrinterReady(prog, 2), -1);
  EXPECT_EQ(pc.printers().MemoryOutput(1), " \b");
  EXPECT_EQ(CheckPrinterReady(prog, 0), 0);
  EXPECT_EQ(CheckPrinterReady(prog, 4), 0);
  EXPECT_EQ(CheckPrinterReady(prog, -1), 0);
}

}  // namespace
