// ORBA09 on the text screen: the frame, paging both ways, sideways scrolling, line ends of every kind,
// the key line's clicks, printing and the files it cannot show.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "viewer/tests/orba09_fixture.h"

namespace orba09_test {
namespace {

const std::string kKeyLine =
    "ESC  Ctrl-Left  Left  Right  Up  Dn  PgUp  PgDn  Home  End              (P)rint ";

TEST_F(Orba09Scenario, FramesTheFileWithItsNameAndTheKeyLine) {
  WriteSuiteFile("readme.txt", "a\tb\r\n");
  Run(" c:\\orba\\readme.txt ", "screen\nkey Esc");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ShotRow(0, 1).substr(0, 30), " Viewing: C:\\ORBA\\README.TXT  ");
  EXPECT_EQ(ShotRow(0, 1).substr(54, 22), "tolvaren ORBA (tm) 2.1");
  EXPECT_EQ(ShotRow(0, 2), Padded("a       b"));
  EXPECT_EQ(ShotRow(0, 3), Padded(""));
  EXPECT_EQ(ShotRow(0, 25), kKeyLine);
  // The screen is cleared in light grey on black when the viewer ends.
  EXPECT_EQ(Row(2), Padded(""));
  EXPECT_EQ(Attribute(2, 1), 0x07);
}

TEST_F(Orba09Scenario, DrawsEachPartInItsColours) {
  WriteSuiteFile("A.TXT", "x\r\n");
  Run("A.TXT", "key P\nkey Esc");     // stops at the printer question, where the frame still stands
  EXPECT_EQ(Attribute(1, 2), 0x14);   // "Viewing: " red on blue
  EXPECT_EQ(Attribute(1, 11), 0x1C);  // the name light red on blue
  EXPECT_EQ(Attribute(1, 55), 0x1B);  // "tolvaren" light cyan
  EXPECT_EQ(Attribute(1, 64), 0x1F);  // " ORBA" white
  EXPECT_EQ(Attribute(25, 1), 0x1C);  // the key line
  EXPECT_EQ(Attribute(2, 1), 0x30);   // the window black on cyan
}

struct PagingCase {
  std::string name;
  int lines;
  std::string keys;
  std::string top;     // the first row of the window afterwards
  std::string bottom;  // its last row
};

class PagingTest : public Orba09Scenario, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PagingTest, ShowsTheRightLines) {
  WriteSuiteFile("F.TXT", NumberedLines(GetParam().lines));
  Run("F.TXT", GetParam().keys + "screen\nkey Esc");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ShotRow(0, 2), Padded(GetParam().top));
  EXPECT_EQ(ShotRow(0, 24), Padded(GetParam().bottom));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PagingTest,
    ::testing::Values(
        PagingCase{"PgDnFillsTheLastPage", 30, "key PgDn\n", "line 8", "line 30"},
        PagingCase{"DownMovesOne", 30, "key Down\nkey Down\n", "line 3", "line 25"},
        PagingCase{"EndThenUp", 30, "key End\nkey Up\n", "line 7", "line 29"},
        PagingCase{"PgUpStopsAtTheTop", 30, "key Down\nkey PgUp\n", "line 1", "line 23"},
        PagingCase{"HomeAfterEnd", 30, "key End\nkey Home\n", "line 1", "line 23"},
        PagingCase{"ExactPageDoesNotMove", 23, "key Down\nkey PgDn\nkey End\n", "line 1", "line 23"},
        PagingCase{"ShortFileDoesNotMove", 5, "key Down\nkey End\nkey Up\n", "line 1", ""},
        PagingCase{"LongFileEnd", 5000, "key End\n", "line 4978", "line 5000"},
        PagingCase{"LongFileEndThenPgUp", 5000, "key End\nkey PgUp\nkey PgUp\n", "line 4932", "line 4954"}),
    [](const auto& param) { return param.param.name; });

TEST_F(Orba09Scenario, ShowsEveryKindOfLineEndLineByLineAndFindsTheLinesBack) {
  WriteSuiteFile("MIX.TXT", "first\r\nsecond\nthird\rfourth\r\n\x1A\r\n" + NumberedLines(30, "\n"));
  Run("MIX.TXT", "screen\nkey End\nkey PgUp\nscreen\nkey Esc");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ShotRow(0, 2), Padded("first"));
  EXPECT_EQ(ShotRow(0, 3), Padded("second"));
  EXPECT_EQ(ShotRow(0, 4), Padded("third"));
  EXPECT_EQ(ShotRow(0, 5), Padded("fourth"));
  EXPECT_EQ(ShotRow(0, 6), Padded(""));
  EXPECT_EQ(ShotRow(0, 7), Padded("line 1"));
  // 35 lines: End shows lines 13 .. 35, PgUp goes back to the first line again.
  EXPECT_EQ(ShotRow(1, 2), Padded("first"));
  EXPECT_EQ(ShotRow(1, 7), Padded("line 1"));
}

TEST_F(Orba09Scenario, ScrollsSidewaysToOnePastTheLongestLine) {
  WriteSuiteFile("WIDE.TXT", "short\r\n" + std::string(99, '-') + "Z\r\n");
  std::string rights;
  for (int i = 0; i < 98; ++i) rights += "key Right\n";
  Run("WIDE.TXT", rights +
                      "screen\nkey Right\nkey Right\nkey Right\nscreen\nkey Left\nscreen\nkey "
                      "Ctrl+Left\nscreen\nkey Esc");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ShotRow(0, 3), Padded("-Z"));
  EXPECT_EQ(ShotRow(1, 3), Padded(""));  // start column 101 and no further
  EXPECT_EQ(ShotRow(2, 3), Padded("Z"));
  EXPECT_EQ(ShotRow(3, 2), Padded("short"));
}

TEST_F(Orba09Scenario, ShowsTheVisibleSpanOfAVeryLongLine) {
  std::string line;
  for (int i = 0; i < 20000; ++i) line += static_cast<char>('a' + i % 26);
  WriteSuiteFile("LONG.TXT", line + "\r\nafter\r\n");
  std::string rights;
  for (int i = 0; i < 10000; ++i) rights += "key Right\n";
  Run("LONG.TXT", rights + "screen\nkey Esc");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ShotRow(0, 2), line.substr(10000, 80));
  EXPECT_EQ(ShotRow(0, 3), Padded(""));  // "after" starts in column 1
}

TEST_F(Orba09Scenario, KeyLineClicksActOnRelease) {
  WriteSuiteFile("F.TXT", NumberedLines(60));
  // PgDn sits in columns 43 to 48 of row 25: pixel x 344, y 470 (text row 25). The wait lets the
  // viewer come to its key loop first.
  Run("F.TXT", "wait 3\npress 344 470\nscreen\nrelease\nscreen\nclick 8 470\n");
  ASSERT_TRUE(ended) << "a click on ESC ends the viewer";
  EXPECT_EQ(ShotRow(0, 2), Padded("line 1"));
  EXPECT_EQ(ShotRow(1, 2), Padded("line 24"));
}

TEST_F(Orba09Scenario, ARightClickOnTheKeyLineDoesNothing) {
  WriteSuiteFile("F.TXT", NumberedLines(60));
  Run("F.TXT", "wait 3\nclick 344 470 right\nscreen\nkey Esc");
  EXPECT_EQ(ShotRow(0, 2), Padded("line 1"));
}

TEST_F(Orba09Scenario, ViewsAReadOnlyFile) {
  WriteSuiteFile("RO.TXT", "kept\r\n");
  ASSERT_EQ(pc.dos().SetAttributes("C:\\ORBA\\RO.TXT", machine::attr::kReadOnly), 0);
  chmod(HostFile("ORBA/RO.TXT").c_str(), 0444);
  Run("RO.TXT", "screen\nkey Esc");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ShotRow(0, 2), Padded("kept"));
}

TEST_F(Orba09Scenario, SaysWhenTheFileCannotBeOpenedAndEndsAfterAKey) {
  Run("C:\\ORBA\\NOPE.TXT", "screen\nkey X");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ShotRow(0, 12), Padded("  Cannot open C:\\ORBA\\NOPE.TXT."));
  EXPECT_EQ(ShotRow(0, 13), Padded("  Press <ANY-KEY> to Return."));
}

// The text cursor is hidden while a file or the message that it cannot be opened is shown, and comes back
// in the text screen's shape when the viewer ends.
TEST_F(Orba09Scenario, HidesTheTextCursorWhileItRunsAndShowsItAgainAtTheEnd) {
  WriteSuiteFile("A.TXT", "x\r\n");
  const auto cursorShape = [this] { return pc.memory().Bda16(machine::bda::kCursorType); };
  for (const std::string file : {"A.TXT", "NOPE.TXT"}) {
    Run(file, "wait 3");
    EXPECT_FALSE(ended);
    EXPECT_EQ(cursorShape(), 0x2000) << file;
    Run(file, "key Esc");
    ASSERT_TRUE(ended);
    EXPECT_EQ(cursorShape(), 0x0607) << file;
  }
}

TEST_F(Orba09Scenario, RefusesAFileLargerThanDosReaches) {
  const int fd = ::open(HostFile("ORBA/HUGE.LOG").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, 5LL << 30), 0);  // sparse: no disk space taken
  close(fd);
  Run("HUGE.LOG", "screen\nkey X");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ShotRow(0, 12), Padded("  Cannot view HUGE.LOG: larger than 4 GB."));
}

TEST_F(Orba09Scenario, ReachesTheEndOfAFileBeyondTwoGigabytes) {
  const int fd = ::open(HostFile("ORBA/BIG.LOG").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // A first page of its own, a hole of zero bytes (one long line) and forty lines past 2 GiB.
  const std::string head = NumberedLines(30, "\r\nhead "), tail = "\r\n" + NumberedLines(40);
  ASSERT_EQ(pwrite(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
  const off_t end = (2LL << 30) + 4096;
  ASSERT_EQ(pwrite(fd, tail.data(), tail.size(), end), static_cast<ssize_t>(tail.size()));
  close(fd);
  Run("BIG.LOG", "key End\nscreen\nkey Up\nscreen\nkey Esc");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ShotRow(0, 2), Padded("line 18"));
  EXPECT_EQ(ShotRow(0, 24), Padded("line 40"));
  EXPECT_EQ(ShotRow(1, 2), Padded("line 17"));
}

TEST_F(Orba09Scenario, PrintsTheLinesAsTheyAreWithTheProbeFirst) {
  WriteSuiteFile("P.TXT", "a\tb\r\nc");
  Run("P.TXT", "key P\nwait 5\nkey Esc");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("LPT1.OUT"), " \ba\tb\r\nc\r\n");
}

TEST_F(Orba09Scenario, SaysThePrinterIsNotReadyThenShowsTheFileAgain) {
  WriteSuiteFile("P.TXT", NumberedLines(40));
  Run("P.TXT", "printer 1 offline\nkey PgDn\nwait 3\nclick 600 470\nscreen\nkey Space\nscreen\nkey Esc");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ShotRow(0, 17).substr(24, 32), "\xC9" + std::string(30, '\xCD') + "\xBB");
  EXPECT_EQ(ShotRow(0, 18).substr(25, 29), "    Printer is not ready.    ");
  EXPECT_EQ(ShotRow(0, 19).substr(25, 29), "  Press <ANY-KEY> to Return. ");
  EXPECT_EQ(ShotRow(1, 2), Padded("line 1"));
  EXPECT_EQ(ReadSuiteFile("LPT1.OUT"), "");
}

}  // namespace
}  // namespace orba09_test
