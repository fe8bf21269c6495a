// The headless host: when keys and mouse events reach the program, waits, the idle bound, screenshots,
// text dumps and diskettes.
#include "machine/host/headless.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "machine/pc.h"
#include "machine/tests/png_reader.h"

namespace machine::testing {
namespace {

namespace fs = std::filesystem;

// Runs short scripts on a machine with a headless host and plays the program's part by calling the
// keyboard, mouse, video and clock services directly. Those calls are also the polls at which the
// script moves on: a keyboard read can hand over a key, while a mouse read runs other events but
// takes no key. A key in a script therefore works as a gate, holding back the lines after it until
// it has been read. The tests also bound how long a script may stall and check the screenshots and
// text dumps it writes.
class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest() : pc_(PcConfig{DateTime{}, true, true}) {
    // Process id and test name keep tests that run side by side out of each other's folders.
    temp_ = fs::temp_directory_path() / ("orba-headless-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(temp_);
  }
  ~HeadlessTest() override { fs::remove_all(temp_); }

  void Script(const std::string& text, uint64_t idleTicks = HeadlessHost::kIdleTicks) {
    // `host_` owns the host; the machine is given a bare pointer to it.
    host_ = std::make_unique<HeadlessHost>(ParseScript(text), idleTicks);
    pc_.SetHost(host_.get());
  }
  // A mouse read: true when the left button is down.
  bool LeftDown() {
    uint16_t x = 0, y = 0, buttons = 0;
    pc_.mouse().GetState(x, y, buttons);
    return (buttons & 1) != 0;
  }
  // What the script's next event fails with at a mouse read; empty when it runs.
  std::string ScriptFailure() {
    // Script errors come out of the poll that runs the event, here the mouse read, as exceptions
    // whose text names the script line.
    try {
      LeftDown();
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return {};
  }
  int BufferedKeys() {
    int keys = 0;
    // The buffer is a ring in the BIOS data area: equal head and tail mean empty, and
    // NextKeyboardSlot takes care of the wrap at its end.
    for (uint16_t at = pc_.memory().Bda16(bda::kKeyboardHead); at != pc_.memory().Bda16(bda::kKeyboardTail);
         at = bda::NextKeyboardSlot(at)) {
      ++keys;
    }
    return keys;
  }
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  Pc pc_;
  std::unique_ptr<HeadlessHost> host_;
  fs::path temp_;
};

TEST_F(HeadlessTest, KeysAreHandedOverOneAtATimeToAnEmptyBuffer) {
  Script("key a\ntype bc\n");
  uint16_t key = 0;
  // Repeated peeks leave the first key unread, so the host must not add a second one behind it.
  for (int i = 0; i < 3; ++i) pc_.keyboard().PeekKey(key);
  EXPECT_EQ(BufferedKeys(), 1);
  EXPECT_EQ(pc_.keyboard().ReadKey() & 0xFF, 'a');
  EXPECT_EQ(pc_.keyboard().ReadKey() & 0xFF, 'b');
  EXPECT_FALSE(host_->Finished());
  EXPECT_EQ(pc_.keyboard().ReadKey() & 0xFF, 'c');
  EXPECT_TRUE(host_->Finished());
}

TEST_F(HeadlessTest, MouseAndTimerPollsDoNotTakeKeys) {
  Script("key a\n");
  LeftDown();
  pc_.Poll(PollKind::kTimer);
  EXPECT_TRUE(pc_.keyboard().BufferEmpty());
  // Scan code 0x1E in the high byte, 'a' (0x61) in the low byte.
  EXPECT_EQ(pc_.keyboard().ReadKey(), 0x1E61);
}

TEST_F(HeadlessTest, HeldKeyModifiersShowInTheShiftFlagsUntilTheKeyIsTaken) {
  Script("key Shift+Tab\n");
  uint16_t key = 0;
  ASSERT_TRUE(pc_.keyboard().PeekKey(key));
  EXPECT_EQ(pc_.keyboard().ShiftFlags() & shift::kLeftShift, shift::kLeftShift);
  EXPECT_EQ(pc_.keyboard().ReadKey(), 0x0F00);
  // The flags follow the script at a keyboard poll, so one more peek is needed to see Shift let
  // go.
  pc_.keyboard().PeekKey(key);
  EXPECT_EQ(pc_.keyboard().ShiftFlags() & shift::kLeftShift, 0);
}

TEST_F(HeadlessTest, EventsAfterAKeyWaitUntilTheKeyIsTaken) {
  pc_.video().SetMode(0x12);
  Script("key a\nmove 100 200\n");
  uint16_t key = 0;
  pc_.keyboard().PeekKey(key);
  // The key is still in the buffer, so this read must leave the move alone; the one after ReadKey
  // runs it.
  LeftDown();
  EXPECT_NE(pc_.mouse().X(), 100);
  pc_.keyboard().ReadKey();
  LeftDown();
  EXPECT_EQ(pc_.mouse().X(), 100);
  EXPECT_EQ(pc_.mouse().Y(), 200);
}

TEST_F(HeadlessTest, ClickIsReadOncePressedThenReleased) {
  pc_.video().SetMode(0x12);
  Script("click 100 50\nkey x\n");
  uint16_t x = 0, y = 0, buttons = 0;
  pc_.mouse().GetState(x, y, buttons);
  EXPECT_EQ(buttons & 1, 1);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  // The first read saw the button down, so the release is due at this one.
  EXPECT_FALSE(LeftDown());
  uint16_t count = 0;
  // The press counter confirms a single press, however often the state was read.
  pc_.mouse().GetPressData(0, buttons, count, x, y);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(pc_.keyboard().ReadKey() & 0xFF, 'x');
}

// A program that waits for each press and then for its release sees two clicks in a row as two.
TEST_F(HeadlessTest, TwoClicksInARowAreTwoClicks) {
  pc_.video().SetMode(0x12);
  Script("click 100 50\nclick 200 60\n");
  int presses = 0;
  bool down = false;
  // Two clicks need four reads (down, up, down, up); ten leave room for reads in between. Without
  // a release seen between them, the two presses would count as one.
  for (int read = 0; read < 10; ++read) {
    const bool now = LeftDown();
    if (now && !down) ++presses;
    down = now;
  }
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(pc_.mouse().X(), 200);
}

TEST_F(HeadlessTest, ClickMadeAtAKeyboardPollStaysDownForTheNextMouseRead) {
  Script("click 10 10 right\n");
  uint16_t key = 0;
  // The press happens at this peek, before the program looks at the mouse, so it has to last until
  // a mouse read has seen it.
  pc_.keyboard().PeekKey(key);
  uint16_t x = 0, y = 0, buttons = 0;
  pc_.mouse().GetState(x, y, buttons);
  EXPECT_EQ(buttons & 2, 2);
  pc_.mouse().GetState(x, y, buttons);
  EXPECT_EQ(buttons, 0);
}

TEST_F(HeadlessTest, PressHoldsTheButtonUntilRelease) {
  Script("press 5 5\nwait 10\nrelease\n");
  const uint32_t start = pc_.clock().Ticks();
  // The loop ends because time goes on while the program just reads the mouse; otherwise the wait
  // would never run out.
  int reads = 0;
  while (LeftDown()) ++reads;
  EXPECT_GT(reads, 1);
  EXPECT_GE(pc_.clock().Ticks() - start, 10u);
}

TEST_F(HeadlessTest, WaitHoldsTheNextEventForItsTicks) {
  Script("wait 30\nkey a\n");
  const uint32_t start = pc_.clock().Ticks();
  pc_.keyboard().ReadKey();
  const uint32_t passed = pc_.clock().Ticks() - start;
  EXPECT_GE(passed, 30u);
  // Two ticks of slack, so that a wait that runs much too long fails as well.
  EXPECT_LE(passed, 32u);
}

TEST_F(HeadlessTest, UsedUpScriptEndsARunThatKeepsWaiting) {
  Script("key a\n");
  pc_.keyboard().ReadKey();
  const uint32_t start = pc_.clock().Ticks();
  // The script is used up, so nothing can answer this wait; the idle bound has to end it, counted
  // from about the last key.
  EXPECT_THROW(for (;;) pc_.keyboard().ReadKey(), ScriptExhausted);
  EXPECT_GE(pc_.clock().Ticks() - start, HeadlessHost::kIdleTicks);
  EXPECT_LE(pc_.clock().Ticks() - start, HeadlessHost::kIdleTicks + 5);
}

TEST_F(HeadlessTest, StalledScriptEndsARunThatTakesNoKeys) {
  Script("key a\n", 50);
  // Mouse reads never take the key, so the script can't go on and the bound of 50 ticks applies
  // although events are left.
  EXPECT_THROW(for (;;) LeftDown(), ScriptExhausted);
  EXPECT_TRUE(pc_.keyboard().BufferEmpty());
}

TEST_F(HeadlessTest, TimeInAWaitIsNotIdle) {
  // The wait is four times the idle bound, so the run would end early if its ticks counted as
  // idle.
  Script("wait 200\nkey a\n", 50);
  EXPECT_EQ(pc_.keyboard().ReadKey() & 0xFF, 'a');
}

// A program may set the machine's time (the system set-up does): neither the idle bound nor a wait
// takes the jump as time that passed.
TEST_F(HeadlessTest, SettingTheTimeMovesNoWaitAndNoBound) {
  Script("key a\nwait 100\nkey b\n", 500);
  EXPECT_EQ(pc_.keyboard().ReadKey() & 0xFF, 'a');
  // From 5 to 1 o'clock is four hours back, about 262,000 timer ticks, far more than both the wait
  // and the bound of 500.
  for (const int hour : {5, 1}) {  // forward, then back
    uint16_t key = 0;
    pc_.keyboard().PeekKey(key);  // the wait starts
    ASSERT_TRUE(pc_.dos().SetTime(hour, 0, 0, 0));
    EXPECT_NO_THROW(pc_.Poll(PollKind::kTimer));
  }
  // RunTicks is used here because setting the time must not move the measure itself.
  const uint64_t start = pc_.clock().RunTicks();
  EXPECT_EQ(pc_.keyboard().ReadKey() & 0xFF, 'b');
  EXPECT_GE(pc_.clock().RunTicks() - start, 90u);  // most of the wait was still to come
}

TEST_F(HeadlessTest, ShotOfMode12hIsThePlanesWithoutThePointer) {
  pc_.video().SetMode(0x12);
  pc_.graphics().FilledBox(0, 0, 639, 479, 1);
  pc_.graphics().PutPixel(10, 20, 4);
  pc_.graphics().PutPixel(639, 479, 15);  // the last pixel, in the low half of its byte
  pc_.mouse().SetPosition(300, 300);
  pc_.mouse().Show();
  Script("shot " + (temp_ / "graphics.png").string() + "\n");
  // The mouse read is the poll that runs the shot, after everything has been drawn.
  LeftDown();
  const PngImage image = ReadPng(temp_ / "graphics.png");
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  EXPECT_EQ(image.colourType, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(image.bitDepth, 4);
  EXPECT_EQ(image.At(10, 20), 0xAA0000u);
  EXPECT_EQ(image.At(11, 20), 0x0000AAu);
  // The pointer stands at 300, 300 and would cover this pixel, which must show the background
  // instead.
  EXPECT_EQ(image.At(301, 302), 0x0000AAu);
  EXPECT_EQ(image.At(638, 479), 0x0000AAu);
  EXPECT_EQ(image.At(639, 479), 0xFFFFFFu);
}

TEST_F(HeadlessTest, ShotOfTheTextScreenDrawsItsCharactersInTheirColours) {
  pc_.video().SetMode(0x03);
  pc_.PokeByte(0xB800, 0, 0xDB);  // a full block
  pc_.PokeByte(0xB800, 1, 0x1E);  // yellow on blue
  pc_.PokeByte(0xB800, 2, ' ');
  pc_.PokeByte(0xB800, 3, 0x1E);
  Script("shot " + (temp_ / "text.png").string() + "\n");
  LeftDown();
  const PngImage image = ReadPng(temp_ / "text.png");
  // 80 columns of 8 pixels and 25 rows of 16. Column 3 is thus in the first character cell and
  // column 11 in the second, a blank that shows its blue background.
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  EXPECT_EQ(image.At(3, 8), 0xFFFF55u);
  EXPECT_EQ(image.At(11, 8), 0x0000AAu);
  EXPECT_EQ(image.At(3, 399), 0x000000u);
}

TEST_F(HeadlessTest, TextDumpInBothModes) {
  pc_.video().SetMode(0x03);
  pc_.video().WriteString("Hello\r\n  there");
  const fs::path textFile = temp_ / "text.txt", graphicsFile = temp_ / "graphics.txt";
  // The key parts the two dumps: the first is written at the keyboard read, still in text mode,
  // the second at the mouse read after the switch to graphics.
  Script("text " + textFile.string() + "\nkey a\ntext " + graphicsFile.string() + "\n");
  pc_.keyboard().ReadKey();
  pc_.video().SetMode(0x12);
  pc_.graphics().NoteText(8, 16, 15, "Title text");
  pc_.graphics().NoteText(100, 200, 3, "Second");
  LeftDown();

  const std::string text = Contents(textFile);
  // 25 rows of 80 characters, each with a line end.
  ASSERT_EQ(text.size(), 25u * 81u);
  EXPECT_EQ(text.substr(0, 81), "Hello" + std::string(75, ' ') + "\n");
  EXPECT_EQ(text.substr(81, 8), "  there ");
  EXPECT_EQ(Contents(graphicsFile), "8 16 15 Title text\n100 200 3 Second\n");
}

TEST_F(HeadlessTest, InsertAndEjectADiskette) {
  // Removable and without a folder: a drive with no diskette in it.
  pc_.dosControls().MapDrive('A', {.removable = true});
  Script("insert A " + temp_.string() + "\nkey a\neject a\n");
  pc_.keyboard().ReadKey();
  ASSERT_NE(pc_.dosControls().Drive('A'), nullptr);
  EXPECT_EQ(pc_.dosControls().Drive('A')->folder, temp_);
  LeftDown();
  EXPECT_TRUE(pc_.dosControls().Drive('A')->folder.empty());
}

TEST_F(HeadlessTest, DiskettesGoOnlyIntoDisketteDrives) {
  pc_.dosControls().MapDrive('D', {.removable = true});
  pc_.dosControls().MapDrive('C', {.folder = temp_});
  Script("insert d " + temp_.string() + "\nkey a\ninsert C " + temp_.string() + "\n");
  pc_.keyboard().ReadKey();
  EXPECT_EQ(pc_.dosControls().Drive('D')->folder, temp_);
  // C: is a fixed drive, so the same command fails there; its path is valid, which leaves the kind
  // of drive as the reason.
  EXPECT_EQ(ScriptFailure(), "script line 3: drive C: takes no diskettes");
}

TEST_F(HeadlessTest, ScriptSetsDriveAndPrinterFaults) {
  pc_.dosControls().MapDrive('C', {.folder = temp_});
  // Each key holds back the lines after it, so the checks after the first ReadKey see only the
  // first three settings and those after the second see them undone.
  Script(
      "protect c on\nprinter 2 nopaper\nfault C 5\nkey a\n"
      "protect C off\nprinter 2 offline\nfault c off\nkey b\n"
      "fault D 1\n");
  DriveConfig& c = *pc_.dosControls().Drive('C');
  pc_.keyboard().ReadKey();
  EXPECT_TRUE(c.writeProtected);
  EXPECT_EQ(c.faultAfterBytes, 5u);
  // Scripts number printers from 1, State from 0, so printer 2 is State(1).
  EXPECT_EQ(pc_.printers().State(1), PrinterState::kOutOfPaper);
  EXPECT_EQ(pc_.printers().State(0), PrinterState::kOnline);
  pc_.keyboard().ReadKey();
  EXPECT_FALSE(c.writeProtected);
  EXPECT_EQ(c.faultAfterBytes, std::nullopt);
  EXPECT_EQ(pc_.printers().State(1), PrinterState::kOffline);
  EXPECT_EQ(ScriptFailure(), "script line 9: drive D: is not mapped");
}

TEST_F(HeadlessTest, BeepsAreCounted) {
  Script("");
  pc_.Beep();
  // The bell character written through the video service must reach the same counter as a direct
  // beep.
  pc_.video().Teletype('\a');
  EXPECT_EQ(host_->Beeps(), 2);
}

TEST_F(HeadlessTest, ShotThatCannotBeWrittenNamesItsLine) {
  Script("\nshot /nonexistent/orba/x.png\n");
  EXPECT_TRUE(ScriptFailure().starts_with("script line 2: cannot write"));
}

}  // namespace
}  // namespace machine::testing
