/*
 * Exercises the emulated keyboard buffer through the Keyboard methods, through the head and tail
 * words in the BIOS data area, and through interrupt 16h. The fixture attaches a host that counts
 * polls and can run a step during each one, so a test can deliver a key or change the shift flags
 * while a keyboard call is still in progress.
 */
#include "machine/bios/keyboard.h"

#include <gtest/gtest.h>

#include <functional>

#include "machine/pc.h"

namespace machine {
namespace {

// A host that runs a step on each poll and counts the polls of each kind.
class StepHost : public Host {
 public:
  void Poll(Pc& pc, PollKind kind) override {
    // The count goes up before the step runs, so a step that asks for KeyboardPolls() sees its own
    // poll included.
    ++polls[static_cast<int>(kind)];
    if (step) step(pc);
  }
  std::function<void(Pc&)> step;
  int polls[3] = {};
};

class KeyboardTest : public testing::Test {
 protected:
  KeyboardTest() { pc_.SetHost(&host_); }
  Keyboard& keyboard() { return pc_.keyboard(); }
  uint16_t Head() { return pc_.memory().Bda16(bda::kKeyboardHead); }
  uint16_t Tail() { return pc_.memory().Bda16(bda::kKeyboardTail); }
  int KeyboardPolls() const { return host_.polls[static_cast<int>(PollKind::kKeyboard)]; }

  Pc pc_;
  StepHost host_;
};

TEST_F(KeyboardTest, StartsEmptyAtTheBufferStart) {
  EXPECT_EQ(Head(), 0x1E);
  EXPECT_EQ(Tail(), 0x1E);
  EXPECT_TRUE(keyboard().BufferEmpty());
}

TEST_F(KeyboardTest, KeysComeOutInOrderAndWrapAroundTheBuffer) {
  for (uint16_t key = 1; key <= 40; ++key) {
    ASSERT_TRUE(keyboard().Push(0x1000 + key));
    ASSERT_TRUE(keyboard().Push(0x2000 + key));
    EXPECT_EQ(keyboard().ReadKey(), 0x1000 + key);
    EXPECT_EQ(keyboard().ReadKey(), 0x2000 + key);
    ASSERT_GE(Head(), 0x1E);
    ASSERT_LE(Head(), 0x3C);
    ASSERT_EQ(Head() % 2, 0);
  }
  EXPECT_TRUE(keyboard().BufferEmpty());
  // 80 keys of two bytes move the head 160 bytes, five full turns of the 32-byte ring, so it ends
  // at 0x1E again.
  EXPECT_EQ(Head(), 0x1E + (80 * 2) % 32);
}

TEST_F(KeyboardTest, HoldsFifteenKeysAndRefusesTheSixteenth) {
  keyboard().Push(0x0101);
  keyboard().ReadKey();  // start away from the buffer's first word, so the full buffer wraps
  // Both pointers stand at 0x20 here. Fifteen keys fill 0x20 to 0x3C and the tail wraps to 0x1E;
  // one more would make it equal the head, which means empty.
  for (uint16_t key = 0; key < 15; ++key) ASSERT_TRUE(keyboard().Push(0x3000 + key)) << key;
  EXPECT_FALSE(keyboard().Push(0x4444));
  EXPECT_EQ(Tail(), 0x1E) << "the tail stopped one word short of the head";
  for (uint16_t key = 0; key < 15; ++key) EXPECT_EQ(keyboard().ReadKey(), 0x3000 + key);
  EXPECT_TRUE(keyboard().BufferEmpty());
  EXPECT_TRUE(keyboard().Push(0x5555));
}

TEST_F(KeyboardTest, ServicesReadWhatAProgramWroteIntoTheBuffer) {
  Memory& memory = pc_.memory();
  memory.SetBda16(0x1E, 0x1519);  // Ctrl+Y
  memory.SetBda16(0x20, 0x3D00);  // F3
  memory.SetBda16(bda::kKeyboardHead, 0x1E);
  // The tail points one word past the last key, so two keys at 0x1E and 0x20 put it at 0x22.
  memory.SetBda16(bda::kKeyboardTail, 0x22);
  uint16_t key = 0;
  ASSERT_TRUE(keyboard().PeekKey(key));
  EXPECT_EQ(key, 0x1519);
  EXPECT_EQ(keyboard().ReadKey(), 0x1519);
  EXPECT_EQ(keyboard().ReadKey(), 0x3D00);
  memory.SetBda16(bda::kKeyboardTail, 0x1E);
  memory.SetBda16(bda::kKeyboardHead, 0x1E);
  EXPECT_TRUE(keyboard().BufferEmpty());
}

TEST_F(KeyboardTest, ReadKeyPollsUntilTheHostDeliversAKey) {
  host_.step = [this](Pc&) {
    if (KeyboardPolls() == 3) keyboard().Push(0x1C0D);
  };
  EXPECT_EQ(keyboard().ReadKey(), 0x1C0D);
  EXPECT_EQ(KeyboardPolls(), 3);
}

TEST_F(KeyboardTest, PeekKeyPollsOnceAndLeavesTheKey) {
  uint16_t key = 0;
  EXPECT_FALSE(keyboard().PeekKey(key));
  EXPECT_EQ(KeyboardPolls(), 1);
  // The key appears only during PeekKey's own poll, so finding it proves that the poll comes
  // before the look at the buffer.
  host_.step = [this](Pc&) { keyboard().Push(0x011B); };
  ASSERT_TRUE(keyboard().PeekKey(key));
  EXPECT_EQ(key, 0x011B);
  EXPECT_FALSE(keyboard().BufferEmpty());
}

TEST_F(KeyboardTest, ShiftFlagsPollAndReadTheDataArea) {
  host_.step = [this](Pc&) { keyboard().SetShiftFlags(shift::kLeftShift | shift::kCtrl); };
  EXPECT_EQ(keyboard().ShiftFlags(), shift::kLeftShift | shift::kCtrl);
  EXPECT_EQ(pc_.memory().Bda8(bda::kShiftFlags), shift::kLeftShift | shift::kCtrl);
  EXPECT_EQ(KeyboardPolls(), 1);
}

TEST_F(KeyboardTest, InterruptSixteenThroughTheVector) {
  Regs regs;
  regs.ax = 0x0100;
  ASSERT_TRUE(pc_.Intr(0x16, regs));
  EXPECT_TRUE(regs.zero) << "no key waiting";
  keyboard().Push(0x4800);
  // The service number in the high byte of ax is loaded again before each call, because the key
  // comes back in the same register.
  regs.ax = 0x0100;
  pc_.Intr(0x16, regs);
  EXPECT_FALSE(regs.zero);
  EXPECT_EQ(regs.ax, 0x4800);
  regs.ax = 0x0000;
  pc_.Intr(0x16, regs);
  EXPECT_EQ(regs.ax, 0x4800);
  EXPECT_TRUE(keyboard().BufferEmpty());
  keyboard().SetShiftFlags(shift::kAlt);
  regs.ax = 0x0200;
  pc_.Intr(0x16, regs);
  EXPECT_EQ(regs.al(), shift::kAlt);
  // Service 3 with 5 in the low byte sets the typematic values, delay from the high byte of bx and
  // rate from the low byte.
  regs.ax = 0x0305;
  regs.bx = 0x0207;  // delay 2, rate 7
  pc_.Intr(0x16, regs);
  EXPECT_EQ(keyboard().TypematicRate(), 7);
  EXPECT_EQ(keyboard().TypematicDelay(), 2);
}

}  // namespace
}  // namespace machine
