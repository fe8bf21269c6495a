/*
 * Checks the keyboard, shift and mouse calls against the simulated machine. Each test puts input
 * straight into the machine's devices or stuffs keys, then reads it back through prog. No script
 * is needed, and the mouse tests rely on the fixture having reset the driver.
 */
#include "editor/edit_devices.h"

#include <gtest/gtest.h>

#include "common/scrollin.h"
#include "editor/tests/editor_fixture.h"
#include "machine/bios/keyboard.h"

namespace {

class EditDevicesTest : public EditorFixture {};

TEST_F(EditDevicesTest, StuffedKeysReplaceTheWaitingOnes) {
  pc.keyboard().Push('a');
  pc.keyboard().Push('b');
  StuffKeyboardBuffer(prog, "\x19");
  EXPECT_EQ(PeekKeyboard(prog), 25) << "Ctrl+Y waits first";
  EXPECT_EQ(ReadKeyNoWait(prog), 25);
  EXPECT_EQ(ReadKeyNoWait(prog), 0) << "the keys that waited before are gone";

  // The explicit length keeps the leading character 0, at which a plain literal would end. The
  // pair is read as one key, the negative of its second character.
  StuffKeyboardBuffer(prog, std::string("\0=x", 3));
  EXPECT_EQ(PeekKeyboard(prog), -61) << "character 0 and 61 are F3";
  EXPECT_EQ(PeekKeyboard(prog), -61) << "peeking leaves the key";
  EXPECT_EQ(ReadKeyNoWait(prog), -61);
  EXPECT_EQ(ReadKeyNoWait(prog), 'x');
  EXPECT_EQ(PeekKeyboard(prog), 0);

  StuffKeyboardBuffer(prog, "");
  EXPECT_EQ(PeekKeyboard(prog), 0) << "an empty text changes nothing";
}

TEST_F(EditDevicesTest, AtMostTheBuffersFifteenKeysAreKept) {
  StuffKeyboardBuffer(prog, std::string(20, 'k'));
  int keys = 0;
  while (ReadKeyNoWait(prog) == 'k') ++keys;
  EXPECT_EQ(keys, 15);
}

TEST_F(EditDevicesTest, ShiftIsEitherShiftKey) {
  for (const uint8_t flags : {machine::shift::kLeftShift, machine::shift::kRightShift}) {
    pc.keyboard().SetShiftFlags(flags);
    EXPECT_EQ(IsShiftDown(prog), -1) << int{flags};
  }
  pc.keyboard().SetShiftFlags(machine::shift::kCtrl | machine::shift::kAlt);
  EXPECT_EQ(IsShiftDown(prog), 0);
}

TEST_F(EditDevicesTest, PressesOfTheLeftButtonAreCountedOnce) {
  // Two presses at different places: the count covers both, while the position is that of the
  // later one.
  pc.mouse().HostMove(100, 50);
  pc.mouse().HostButton(0, true);
  pc.mouse().HostButton(0, false);
  pc.mouse().HostMove(120, 60);
  pc.mouse().HostButton(0, true);
  int16_t state = 0, count = 0, x = 0, y = 0;
  ReadMouseButtonPress(prog, 1, state, count, x, y);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 60);
  ReadMouseButtonPress(prog, 1, state, count, x, y);
  EXPECT_EQ(count, 0) << "the driver counts from the last call";

  prog.MousePresent = 0;
  // A real press is made after the flag is cleared, so the zeros come from the flag and not from
  // an idle button.
  pc.mouse().HostButton(0, false);
  pc.mouse().HostButton(0, true);
  ReadMouseButtonPress(prog, 1, state, count, x, y);
  EXPECT_EQ(state + count + x + y, 0) << "without a mouse all four are 0";
}

}  // namespace
