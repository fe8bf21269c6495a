// ORBA04 run headless on a suite drive with a fixed clock: moving the date, notes saved and kept, note
// pads, erasing, printing, dialling and leaving.
#include "calendar/orba04.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "calendar/profile.h"
#include "common/colours.h"
#include "common/tests/suite_fixture.h"
#include "machine/host/headless.h"

namespace {

// Each scenario scripts the keys and clicks, runs the whole program, then checks the files left on
// the suite drive or the texts drawn.
class Orba04Scenario : public SuiteFixture {
 protected:
  Orba04Scenario() : SuiteFixture(CalendarProfile()) {
    // A header of 7 bytes, then 4096 bytes of glyphs: 256 characters of 16 rows. The header's last
    // two bytes, 00 and 10 hex, give that length with the low byte first.
    WriteSuiteFile("FONT1.FNT", std::string{'\xFD', 0, 0, 0, 0, 0x00, 0x10} + std::string(4096, '\x3C'));
    RegisterOrba04(pc.loader());
  }

  // Runs ORBA04 on script from the date given.
  void Run(const std::string& script, const std::string& date = "1996-12-25") {
    const int year = std::stoi(date.substr(0, 4)), month = std::stoi(date.substr(5, 2)),
              day = std::stoi(date.substr(8, 2));
    pc.dos().SetDate(static_cast<uint16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day));
    // The wait put in front lets the program start up before the first scripted key.
    host = std::make_unique<machine::HeadlessHost>(machine::ParseScript("wait 3\n" + script), 400);
    pc.SetHost(host.get());
    // True when the program ended by itself. A script that runs out first throws ScriptExhausted,
    // which means the calendar was still waiting for input.
    ended = true;
    try {
      pc.loader().RunTop("ORBA04.EXE");
    } catch (const machine::ScriptExhausted&) {
      ended = false;
    }
    // Printed text must be out before a test reads LPT1.OUT.
    pc.printers().Flush();
  }

  // A member because pc gets only a bare pointer to it, so the host has to outlive the call to
  // Run.
  std::unique_ptr<machine::HeadlessHost> host;
  bool ended = false;
};

// The selected date shows in the name of the dated note that D, F1 and Esc save.
struct MoveCase {
  // The keys are whole script lines, each with its line end, since MoveTest appends more lines to
  // them.
  std::string name, start, keys, saved;
};

class MoveTest : public Orba04Scenario, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, SelectsTheDate) {
  // F1 saves even an untouched new note, so the file name reveals the date. The first Esc leaves
  // the editor, the second the calendar.
  Run(GetParam().keys + "key D\nwait 3\nkey F1\nwait 3\nkey Esc\nwait 3\nkey Esc\n", GetParam().start);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(SuiteFileExists(GetParam().saved)) << GetParam().saved;
}

// The machine's clock starts between 1980 and 2099; the year keys reach the other years.
std::string Times(int n, const std::string& key) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "key " + key + "\n";
  return keys;
}

// Eighty minus keys take 1980 to 1900, where Left on January stays put but Up on 1 January goes to
// 31 December 1899. Likewise Right stops in December 2100, while Down on its last day reaches 1
// January 2101.
INSTANTIATE_TEST_SUITE_P(
    Keys, MoveTest,
    ::testing::Values(MoveCase{"LeftFromMarch31LeapYear", "1996-03-31", "key Left\n", "FEB2996.NOT"},
                      MoveCase{"LeftFromMarch31", "1997-03-31", "key Left\n", "FEB2897.NOT"},
                      MoveCase{"PlusFromFebruary29", "1996-02-29", "key +\n", "FEB2897.NOT"},
                      MoveCase{"LeftStopsAtJanuary1900", "1980-01-15", Times(80, "-") + "key Left\n",
                               "JAN1500.NOT"},
                      MoveCase{"RightStopsAtDecember2100", "2099-12-15", "key +\nkey Right\n", "DEC1500.NOT"},
                      MoveCase{"UpBelow1900", "1980-01-01", Times(80, "-") + "key Up\n", "DEC3199.NOT"},
                      MoveCase{"DownPast2100", "2099-12-31", "key +\nkey Down\n", "JAN101.NOT"},
                      MoveCase{"MinusKeepsGoing", "1980-06-10", Times(82, "-"), "JUN1098.NOT"}),
    [](const auto& param) { return param.param.name; });

// The grid marks each day's notes of every kind, and none of another month or year; a lower-case host
// name counts as its DOS name.
TEST_F(Orba04Scenario, TheGridMarksThePostedNotesOfTheMonth) {
  // The first four names belong to December 1996, one of each kind. The others have another month,
  // another year or no note name's form, and must leave no marker.
  for (const char* name : {"DEC2596.NOT", "wed0000.not", "MMM12YY.NOT", "DEC3YY.NOT", "NOV2596.NOT",
                           "DEC2597.NOT", "JAN3YY.NOT", "MYPAD.NOT"}) {
    WriteSuiteFile(name, "x\r\n");
  }
  // The script has no Esc, so the run stops with the grid still drawn.
  Run("wait 3\n");  // the grid stays on screen
  ASSERT_FALSE(ended);
  std::map<std::string, int> posted;
  // Markers are told from the other texts by their colour, light magenta.
  for (const machine::DrawnText& text : pc.graphics().DrawnTexts()) {
    if (text.colour == colour::kLightMagenta) ++posted[text.text];
  }
  // December 1996 has four Wednesdays: the 4th, 11th, 18th and 25th.
  EXPECT_EQ(posted, (std::map<std::string, int>{{"D", 1}, {"W", 4}, {"M", 1}, {"Y", 1}}));
}

TEST_F(Orba04Scenario, AClickOnAMarkerSelectsTheDayAndOpensThatNote) {
  // December 1996 starts on a Sunday: the 12th is in row 2, column 5 (x 261, y 175); its M marker lies
  // at x 263 .. 277, y 192 .. 206.
  Run("click 270 200\nwait 3\ntype x\nkey F1\nwait 3\nkey Esc\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  // No note existed before the click, so the marker opened a new one. The typed line is saved with
  // a line end although Enter was not pressed.
  EXPECT_EQ(ReadSuiteFile("MMM12YY.NOT"), "x\r\n");
}

TEST_F(Orba04Scenario, ANewNoteLeftWithoutTypingWritesNothing) {
  Run("key W\nwait 3\nkey Esc\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  // 25 December 1996 is a Wednesday, so this is the name W would have saved.
  EXPECT_FALSE(SuiteFileExists("WED0000.NOT"));
}

TEST_F(Orba04Scenario, EscAsksToSaveAndNoLeavesTheFileAlone) {
  // The typed text makes the first Esc ask; N answers it, and the last Esc leaves the calendar.
  Run("key Y\nwait 3\ntype typed\nkey Esc\nwait 3\nkey N\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_FALSE(SuiteFileExists("DEC25YY.NOT"));
}

TEST_F(Orba04Scenario, ANoteIsSavedByteForByteWithItsFormFeedAndParagraphMark) {
  // The escape \x0C ends only because p is no hex digit; a page text starting with a to f or a
  // digit would be taken into it.
  const std::string text = "first\xFF\r\n\x0Cpage two\r\n";
  WriteSuiteFile("DEC2596.NOT", text);
  Run("key D\nwait 3\nkey F1\nwait 3\nkey Esc\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("DEC2596.NOT"), text);
}

TEST_F(Orba04Scenario, ALongNoteKeepsItsFurtherLines) {
  std::string text;
  // Two hundred lines, so that text far below the first screen has to survive an edit at the top.
  for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\r\n";
  WriteSuiteFile("DEC2596.NOT", text);
  Run("key D\nwait 60\ntype new \nkey F1\nwait 3\nkey Esc\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("DEC2596.NOT"), "new " + text);
}

TEST_F(Orba04Scenario, ClearThenSaveWritesAnEmptyNote) {
  WriteSuiteFile("DEC2596.NOT", "old\r\n");
  // Clearing counts as a change, so Esc still asks to save. Y then leaves an empty file, not a
  // deleted one.
  Run("key D\nwait 3\nkey F2\nwait 3\nkey Y\nwait 3\nkey Esc\nwait 3\nkey Y\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_TRUE(SuiteFileExists("DEC2596.NOT"));
  EXPECT_EQ(ReadSuiteFile("DEC2596.NOT"), "");
}

TEST_F(Orba04Scenario, DeleteRemovesTheNote) {
  WriteSuiteFile("DEC2596.NOT", "old\r\n");
  // A single Esc follows the answer, because deleting the note also leaves the editor.
  Run("key D\nwait 3\nkey F3\nwait 3\nkey Y\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_FALSE(SuiteFileExists("DEC2596.NOT"));
}

TEST_F(Orba04Scenario, ASaveThatFailsKeepsTheOldNote) {
  WriteSuiteFile("DEC2596.NOT", "old\r\n");
  // With the drive protected, F1 fails and the text stays unsaved, so Esc asks again and N gives
  // the change up.
  Run("protect C on\nkey D\nwait 3\ntype x\nkey F1\nwait 60\nkey Esc\nwait 3\nkey N\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("DEC2596.NOT"), "old\r\n");
}

TEST_F(Orba04Scenario, TabLogsOffAndEscDoesNot) {
  Run("key Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_FALSE(SuiteFileExists("END.DAT"));
  // The Esc run has to come first: both runs share the drive, and this one leaves END.DAT behind.
  Run("key Tab\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("END.DAT"), "LogOff\r\n");
}

TEST_F(Orba04Scenario, ANotePadIsCreatedAndAnExistingNameRefused) {
  WriteSuiteFile("OLD.PAD", "kept\r\n");
  // Home and Enter choose the entry for a new name. The typed old becomes OLD.PAD and is refused;
  // notes, typed after extra blanks, becomes NOTES.PAD and opens in the editor.
  Run("key N\nwait 3\nkey Home\nkey Enter\nwait 3\ntype old\nkey Enter\nwait 3\nkey Esc\nwait 3\n"
      "key N\nwait 3\nkey Home\nkey Enter\nwait 3\ntype   notes\nkey Enter\nwait 3\ntype pad text\nkey "
      "F1\nwait 3\n"
      "key Esc\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_TRUE(Drawn("OLD.PAD Note file already exists !!"));
  EXPECT_EQ(ReadSuiteFile("NOTES.PAD"), "pad text\r\n");
  EXPECT_EQ(ReadSuiteFile("OLD.PAD"), "kept\r\n");
}

// More note pads than a 16-bit count holds: the chooser lists them all and opens the last one.
TEST_F(Orba04Scenario, TheLastOfMoreThan32767NotePadsCanBeOpened) {
  // Adding 100000 and cutting the first digit pads the number to five places: 7 gives P00007. Name
  // order is then number order, and End reaches P32769.
  for (int i = 0; i < 32770; ++i) WriteSuiteFile("P" + std::to_string(100000 + i).substr(1) + ".PAD", "");
  Run("key N\nwait 3\nkey End\nkey Enter\nwait 3\ntype last\nkey F1\nwait 3\nkey Esc\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("P32769.PAD"), "last\r\n");
}

TEST_F(Orba04Scenario, ErasesTheTaggedNotesInNameOrder) {
  // Written out of name order on purpose: the two Enter keys tag the first two names of the sorted
  // list, and the third file must stay.
  for (const char* name : {"MMM5YY.NOT", "DEC2696.NOT", "DEC2596.NOT"}) WriteSuiteFile(name, "");
  Run("key E\nwait 3\nkey Enter\nwait 10\nkey Enter\nwait 10\nkey D\nwait 3\nkey Y\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_FALSE(SuiteFileExists("DEC2596.NOT"));
  EXPECT_FALSE(SuiteFileExists("DEC2696.NOT"));
  EXPECT_TRUE(SuiteFileExists("MMM5YY.NOT"));
}

TEST_F(Orba04Scenario, PrintsANoteOfAHundredLinesOnTwoPages) {
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "n" + std::to_string(i) + "\r\n";
  WriteSuiteFile("DEC2596.NOT", text);
  Run("key D\nwait 10\nkey F6\nwait 3\nkey A\nwait 600\nkey Esc\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  const std::string printed = ReadSuiteFile("LPT1.OUT");
  size_t lines = 0;
  for (size_t at = printed.find("\r\n"); at != std::string::npos; at = printed.find("\r\n", at + 2)) ++lines;
  // Two full pages of 66 lines: the 100 lines of the note and the lines printed around them.
  EXPECT_EQ(lines, 132u);
  EXPECT_NE(printed.find("   Note Posted: DEC2596.NOT\r\n"), std::string::npos);
  EXPECT_NE(printed.find("tolvaren ORBA (tm) 2.1"), std::string::npos);
}

TEST_F(Orba04Scenario, DialsATypedNumberThroughTheDialer) {
  int dialled = 0;
  // Stands in for the dialer program and counts its starts. The count is captured by reference, so
  // it has to live until the run is over.
  pc.loader().Register("ORBA10.EXE", [&dialled](machine::Pc&, const std::string&) {
    ++dialled;
    return 0;
  });
  Run("key D\nwait 3\nkey F7\nwait 10\ntype 555-0100, \nkey Enter\nwait 10\nkey Esc\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  // The trailing blank of the typed number is dropped, while the comma stays.
  EXPECT_EQ(ReadSuiteFile("LASTDIAL.DAT"), "555-0100,\r\n");
  EXPECT_EQ(dialled, 1);
}

}  // namespace
