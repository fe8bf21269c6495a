// Reading headless scripts: every command, comments and blank lines, and errors that name their line.
#include "machine/host/script.h"

#include <gtest/gtest.h>

#include "machine/bios/keyboard.h"

namespace machine::testing {
namespace {

using Kind = ScriptEvent::Kind;

TEST(ScriptTest, ReadsEveryCommand) {
  const std::vector<ScriptEvent> events = ParseScript(
      "# a comment\r\n"
      "\n"
      "key Enter\r\n"
      "key Shift+Tab\n"
      "key Y\n"
      "click 10 20\n"
      "click 639 479 right\n"
      "press 5 6 left\n"
      "release\n"
      "move 320 240\n"
      "   # an indented comment\n"
      "wait 40\n"
      "shot out/first screen.png\n"
      "text screen.txt\n"
      "insert a /tmp/disk one\n"
      "eject B\n");
  ASSERT_EQ(events.size(), 13u);
  EXPECT_EQ(events[0].kind, Kind::kKey);
  // A key is the scan code in the high byte and the character in the low byte, as the BIOS returns
  // it: 1Ch and 0Dh for Enter.
  EXPECT_EQ(events[0].key, 0x1C0D);
  EXPECT_EQ(events[0].line, 3);
  // Shift+Tab has no character, so the low byte is 0, and the shift is reported separately in
  // shiftFlags.
  EXPECT_EQ(events[1].key, 0x0F00);
  EXPECT_EQ(events[1].shiftFlags, shift::kLeftShift);
  EXPECT_EQ(events[2].key, 0x1559);
  EXPECT_EQ(events[3].kind, Kind::kClick);
  EXPECT_EQ(events[3].x, 10);
  EXPECT_EQ(events[3].y, 20);
  // Without a named button a click means left, which is 0; right is 1.
  EXPECT_EQ(events[3].button, 0);
  EXPECT_EQ(events[4].button, 1);
  EXPECT_EQ(events[4].x, 639);
  EXPECT_EQ(events[5].kind, Kind::kPress);
  EXPECT_EQ(events[6].kind, Kind::kRelease);
  EXPECT_EQ(events[7].kind, Kind::kMove);
  EXPECT_EQ(events[7].y, 240);
  EXPECT_EQ(events[8].kind, Kind::kWait);
  EXPECT_EQ(events[8].ticks, 40u);
  EXPECT_EQ(events[8].line, 12);
  EXPECT_EQ(events[9].kind, Kind::kShot);
  // A path runs to the end of the line, so blanks inside it need no quotes.
  EXPECT_EQ(events[9].path, "out/first screen.png");
  EXPECT_EQ(events[10].kind, Kind::kText);
  EXPECT_EQ(events[11].kind, Kind::kInsert);
  // Drive letters may be typed in either case and come out as capitals.
  EXPECT_EQ(events[11].drive, 'A');
  EXPECT_EQ(events[11].path, "/tmp/disk one");
  EXPECT_EQ(events[12].kind, Kind::kEject);
  EXPECT_EQ(events[12].drive, 'B');
}

TEST(ScriptTest, ReadsTheFaultCommands) {
  const std::vector<ScriptEvent> events = ParseScript(
      "protect a on\n"
      "protect D off\n"
      "fault c 100\n"
      "fault C off\n"
      "fault z 0\n"
      "printer 1 offline\n"
      "printer 3 nopaper\n"
      "printer 2 online\n");
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].kind, Kind::kProtect);
  EXPECT_EQ(events[0].drive, 'A');
  EXPECT_TRUE(events[0].on);
  EXPECT_EQ(events[1].drive, 'D');
  EXPECT_FALSE(events[1].on);
  EXPECT_EQ(events[2].kind, Kind::kFault);
  EXPECT_EQ(events[2].drive, 'C');
  EXPECT_EQ(events[2].faultBytes, 100u);
  // "off" gives no value at all, which must stay distinct from the 0 of the next fault line: that
  // one is a limit of zero bytes.
  EXPECT_EQ(events[3].faultBytes, std::nullopt);
  EXPECT_EQ(events[4].drive, 'Z');
  EXPECT_EQ(events[4].faultBytes, 0u);
  EXPECT_EQ(events[5].kind, Kind::kPrinter);
  // The event keeps the number from the script, 1 to 3, whereas Printers counts its ports from 0.
  EXPECT_EQ(events[5].port, 1);
  EXPECT_EQ(events[5].printer, PrinterState::kOffline);
  EXPECT_EQ(events[6].port, 3);
  EXPECT_EQ(events[6].printer, PrinterState::kOutOfPaper);
  EXPECT_EQ(events[7].printer, PrinterState::kOnline);
}

TEST(ScriptTest, TypeGivesEachCharacterWithItsBlanks) {
  const std::vector<ScriptEvent> events = ParseScript("type  a B\r\n");
  // One blank ends the command and the second is typed, giving blank, 'a', blank and 'B'. The line
  // end adds no key.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].key, 0x3920);  // the blank after "type " belongs to the text
  EXPECT_EQ(events[1].key, 0x1E61);
  EXPECT_EQ(events[2].key, 0x3920);
  EXPECT_EQ(events[3].key, 0x3042);
  for (const ScriptEvent& event : events) EXPECT_EQ(event.line, 1);
}

TEST(ScriptTest, ALineThatCannotBeReadNamesItsLine) {
  // Pairs of a bad line and a part of the message it must produce. Limits are tried just outside
  // the 640 by 480 screen (640, 480 and -1), and numbers must be digits to the end, so "10x" fails
  // as a whole.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"kye Enter", "unknown command \"kye\""},
      {"key", "expected key NAME"},
      {"key Hyper+Q", "unknown key \"Hyper+Q\""},
      {"key Enter Esc", "expected key NAME"},
      {"type", "expected type TEXT"},
      {"click 10", "expected X Y [left|right]"},
      {"click 640 0", "x \"640\" is not a number from 0 to 639"},
      {"click 1 480", "y \"480\" is not a number from 0 to 479"},
      {"click -1 0", "x \"-1\" is not a number from 0 to 639"},
      {"press 1 2 middle", "button \"middle\" is neither left nor right"},
      {"move 1 2 left", "expected move X Y"},
      {"release now", "expected release alone"},
      {"wait soon", "ticks \"soon\" is not a number"},
      {"wait 10x", "ticks \"10x\" is not a number"},
      {"shot", "expected shot FILE"},
      {"text   ", "expected text FILE"},
      {"insert 1 /tmp", "the drive must be a letter A to Z"},
      {"insert A", "expected insert A DIR"},
      {"eject", "expected eject A"},
      {"protect A", "expected protect L on|off"},
      {"protect A yes", "expected protect L on|off"},
      {"protect 1 on", "the drive must be a letter A to Z"},
      {"protect AB on", "the drive must be a letter A to Z"},
      {"fault C", "expected fault L N|off"},
      {"fault C -1", "bytes \"-1\" is not a number"},
      {"fault C many", "bytes \"many\" is not a number"},
      {"printer 1", "expected printer N online|offline|nopaper"},
      {"printer 0 online", "the printer must be 1 to 3"},
      {"printer 4 online", "the printer must be 1 to 3"},
      {"printer x online", "printer \"x\" is not a number"},
      {"printer 1 busy", "expected printer N online|offline|nopaper"},
  };
  for (const auto& [line, message] : cases) {
    try {
      // A comment, a good command and a blank line come first, which puts the bad line at number
      // 4. Line counting that skipped any of them would be noticed.
      ParseScript("# first\nkey Esc\n\n" + line + "\nkey Enter\n");
      // Reached when ParseScript did not throw; without it an accepted bad line would pass
      // unnoticed.
      ADD_FAILURE() << "accepted: " << line;
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.line(), 4) << line;
      const std::string what = error.what();
      // rfind with position 0 can match at the very start alone, so this tests for a prefix.
      EXPECT_EQ(what.rfind("script line 4: ", 0), 0u) << what;
      EXPECT_NE(what.find(message), std::string::npos) << what;
    }
  }
}

TEST(ScriptTest, MissingFileIsAnError) {
  // EXPECT_THROW also accepts types derived from std::runtime_error, so the exact class is left
  // open.
  EXPECT_THROW(LoadScript("/nonexistent/orba/script.txt"), std::runtime_error);
}

}  // namespace
}  // namespace machine::testing
