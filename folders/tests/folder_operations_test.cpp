// Operations B to F run headless: deleting a slot, changing the title, printing the folder (byte for
// byte on the printer of CONFIG.DAT), deleting the folder and rebuilding the tree image.
#include <gtest/gtest.h>

#include "folders/tests/orba01_fixture.h"
#include "machine/tools/tree_scanner.h"

namespace orba01_test {
namespace {

// Scripts of keys and clicks drive the menu, and each result is judged by the exact bytes left in
// the suite's files and by the texts drawn. The fixtures' constructors write a folder and the
// request that names it, so a test only adds its own files and device states before it calls Run.
// Files stay in place between the Runs of one test, so a refused operation can be tried first and
// the confirmed one after it on the same folder. SlotLine and ExpectedPrintout spell out the
// expected bytes without using the program's own layout code.
std::string SlotLine(const std::string& title, const std::string& directory = "",
                     const std::string& commands = "X") {
  return "\"" + title + "\",\"C:\",\"" + directory + "\",\"" + commands + "\",\"B\",\"qsfvlc\",\"\",\"\"\r\n";
}

const std::string kFourSlots =
    SlotLine("First") + SlotLine("Second") + SlotLine("Third") + SlotLine("Fourth");

class FolderOperationsTest : public Orba01Scenario {
 protected:
  // The count 4 must match the lines in kFourSlots: FolderText adds 20 - 4 = 16 blank slots, and a
  // wrong count would give a folder without exactly twenty.
  FolderOperationsTest() {
    WriteSuiteFile("FOLDER01.DAT", FolderText("Office", kFourSlots, 4));
    Request("FOLDER01.DAT", 0);
  }
};

// Two Downs move from the first slot to the third. The fourth slot must keep its place after the
// deletion, because a slot is known by its position in the file.
TEST_F(FolderOperationsTest, DeletingASlotBlanksItAndLeavesTheOthersInPlace) {
  Run("key B\nkey Down\nkey Down\nkey Enter\nkey N\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("FOLDER01.DAT"), FolderText("Office", kFourSlots, 4)) << "No changes nothing";
  EXPECT_TRUE(Drawn("Delete:  Third........................."));

  Run("key b\nkey Down\nkey Down\nkey Enter\nkey y\nkey Esc\n");
  EXPECT_EQ(
      ReadSuiteFile("FOLDER01.DAT"),
      FolderText("Office", SlotLine("First") + SlotLine("Second") + kBlankSlotLine + SlotLine("Fourth"), 4));
}

// Each way of leaving the field is followed by one Esc for the menu. Run also fails if a script
// ends too early or too late, so this checks that leaving the field leads back to the menu.
TEST_F(FolderOperationsTest, TitleChangesOnlyWhenTheFieldIsLeftWithEnter) {
  for (const char* leave : {"Esc", "Tab", "Up", "Down"}) {
    Run(std::string("key c\ntype Other\nkey ") + leave + "\nkey Esc\n");
    EXPECT_EQ(ReadSuiteFile("FOLDER01.DAT"), FolderText("Office", kFourSlots, 4)) << leave;
  }
  // Alt+C empties the field before the typing. Of the three blanks after "type", the first ends
  // the script's command word and the other two belong to the title.
  Run("key C\nkey Alt+C\ntype   New Title\nkey Enter\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("FOLDER01.DAT"), FolderText("  New Title", kFourSlots, 4)) << "leading blanks stay";
  EXPECT_TRUE(Drawn("Folder Title:    New Title"));
  // Enter on the emptied field stores an empty title, so an empty field is not taken as a
  // cancelled change.
  Run("key C\nkey Alt+C\nkey Enter\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("FOLDER01.DAT"), FolderText("", kFourSlots, 4));
}

class PrintTest : public Orba01Scenario {
 protected:
  // The literal is split after \xFE because a hex escape takes every hex digit that follows, and
  // the E and D of EDIT would become part of it.
  PrintTest() {
    // Slot 2's directory of 25 characters pushes its commands to the next printed line.
    const std::string slots =
        "\"Editor\",\"D:\",\"UTIL\",\"\xFE"
        "EDIT+\",\"A\",\"fdb\",\"\",\"\"\r\n" +
        SlotLine("Sheets", "TOOLS\\SPREAD\\SHEETS\\DATA1", "SC");
    WriteSuiteFile("FOLDER01.DAT", FolderText("Office", slots, 2));
    Request("FOLDER01.DAT", 0);
  }
  // The printer number is the sixth line and the page length the seventh. Both are passed as text
  // so that tests can also give fractions.
  void Config(const std::string& printer, const std::string& pageLength) const {
    WriteSuiteFile("CONFIG.DAT",
                   "2\r\n2400\r\nATDT\r\n;H1M1\r\nATH\r\n" + printer + "\r\n" + pageLength + "\r\n");
  }
};

// The printout for a page length of 30. Six heading lines, twenty slot rows, a rule and the footer
// make 28 layout lines, and two empty lines fill the page. Slot B counts as one line although it
// takes two on paper, so a new slot row that wraps would not change the number of empty lines.
std::string ExpectedPrintout() {
  std::string text = "\r\n\r\n   Office" + std::string(50, ' ') + "05-17-1996\r\n\r\n";
  text += "#      Title                  Drive Directory           Command\r\n";
  text += std::string(79, '-') + "\r\n";
  text += "A  Editor" + std::string(24, ' ') + "D: UTIL" + std::string(16, ' ') +
          "\xFE"
          "EDIT+\r\n";
  // The directory starts at column 37 and its 25 characters run to column 61, past column 57 where
  // commands start. They therefore go to the next line behind 56 blanks.
  text += "B  Sheets" + std::string(24, ' ') + "C: TOOLS\\SPREAD\\SHEETS\\DATA1\r\n" + std::string(56, ' ') +
          "SC\r\n";
  // Slots 3 to 20 are blank but still print their letter, the drive and the blanks up to the
  // command column.
  for (char letter = 'C'; letter <= 'T'; ++letter) {
    text += std::string(1, letter) + std::string(32, ' ') + "C:" + std::string(21, ' ') + "\r\n";
  }
  text += std::string(80, '-') + "\r\n";
  text += std::string(19, ' ') + "tolvaren ORBA (tm) 2.1   Applications list print utility.\r\n";
  text += "\r\n\r\n";
  return text;
}

TEST_F(PrintTest, PrintsTheListOnTheConfiguredPrinterByteForByte) {
  Config("1", "30");
  Run("key D\nkey C\nwait 100\nkey Esc\n");
  // The ready test's blank and backspace come first.
  EXPECT_EQ(ReadSuiteFile("LPT1.OUT"), " \b" + ExpectedPrintout());
  EXPECT_TRUE(Drawn("Printing.  Please Wait !"));
}

// A page length of 20 is less than the 28 lines of the list, so nothing is filled up: the 2 bytes
// of the ready test stay and the 4 bytes of the two empty lines go. The click takes the place of
// key C.
TEST_F(PrintTest, PrinterNumberTwoPrintsOnLpt2AndMissingConfigTakesTheDefaults) {
  Config("2", "20");
  Run("key d\nwait 3\nclick 480 320\nwait 100\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("LPT2.OUT").size(), 2 + ExpectedPrintout().size() - 4)
      << "no empty lines at the end";
  EXPECT_EQ(ReadSuiteFile("LPT1.OUT"), "");

  // Without the file the list goes to LPT1 with 66 lines a page. ExpectedPrintout already covers
  // 30 of them, which leaves 66 - 30 = 36 empty lines.
  std::filesystem::remove(HostFile("ORBA/CONFIG.DAT"));
  Run("key D\nkey C\nwait 100\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("LPT1.OUT"), " \b" + ExpectedPrintout() + Repeat("\r\n", 36)) << "66 lines a page";
}

// The first Esc stops the printing and the second leaves the menu. More than 2 bytes shows that
// printing got past the ready test, and the prefix check with the final line end shows that no
// line was cut. A complete 66-line page would be 72 bytes longer than the 30-line text compared
// here, so it would fail the size check.
TEST_F(PrintTest, EscWhilePrintingStopsAfterTheLineBeingPrinted) {
  Config("1", "66");
  Run("key D\nkey C\nwait 8\nkey Esc\nkey Esc\n");
  const std::string printed = ReadSuiteFile("LPT1.OUT");
  const std::string whole = " \b" + ExpectedPrintout();
  EXPECT_GT(printed.size(), 2u);
  EXPECT_LT(printed.size(), whole.size());
  EXPECT_EQ(whole.substr(0, printed.size()), printed);
  EXPECT_TRUE(printed.ends_with("\r\n"));
}

// Rounding 28.5 up to 29 would leave one empty line at the end, so the exact comparison tells the
// two roundings apart.
TEST_F(PrintTest, NumbersOfConfigAreRounded) {
  Config("1.6", "28.5");  // LPT2; 28 lines, the half rounded to even
  Run("key D\nkey C\nwait 100\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("LPT2.OUT"), " \b" + ExpectedPrintout().substr(0, ExpectedPrintout().size() - 4));
}

// The sixth line is there and selects LPT2. The seventh is missing, so the page length falls back
// to 66.
TEST_F(PrintTest, ShortConfigKeepsTheDefaultsOfTheLinesItLacks) {
  WriteSuiteFile("CONFIG.DAT", "2\r\n2400\r\nATDT\r\n;H1M1\r\nATH\r\n2\r\n");
  Run("key D\nkey C\nwait 100\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("LPT2.OUT"), " \b" + ExpectedPrintout() + Repeat("\r\n", 36));
}

// The first two cases make the printer itself unready. The last two put it back online and give
// the numbers 4 and 0, so there the number alone must cause the message. One Esc ends the waiting
// and the other leaves the menu.
TEST_F(PrintTest, PrinterThatIsNotReadyWaitsUntilEsc) {
  struct Case {
    std::string printer;
    machine::PrinterState state;
  };
  for (const Case& c :
       {Case{"1", machine::PrinterState::kOffline}, Case{"1", machine::PrinterState::kOutOfPaper},
        Case{"4", machine::PrinterState::kOnline}, Case{"0", machine::PrinterState::kOnline}}) {
    Config(c.printer, "66");
    pc.printers().SetState(0, c.state);
    Run("key D\nkey C\nwait 10\nkey Esc\nkey Esc\n");
    EXPECT_TRUE(Drawn("Printer is not ready !")) << c.printer;
    EXPECT_FALSE(Drawn("Printing.  Please Wait !")) << c.printer;
    EXPECT_EQ(ReadSuiteFile("LPT1.OUT"), "") << c.printer;
  }
}

// The empty output also shows that the ready test, which sends a blank and a backspace, does not
// run before the question is answered.
TEST_F(PrintTest, EscAtTheFirstQuestionPrintsNothing) {
  Config("1", "66");
  Run("key D\nkey Esc\nkey Esc\n");
  EXPECT_FALSE(Drawn("Printer is not ready !"));
  EXPECT_EQ(ReadSuiteFile("LPT1.OUT"), "");
}

TEST_F(FolderOperationsTest, DeletingTheFolderEndsTheProgramAndKeepsItsPasswordFile) {
  WriteSuiteFile("FOLDER01.PAS", "fdb\r\n");
  Run("key E\nkey N\nkey Esc\n");
  EXPECT_TRUE(SuiteFileExists("FOLDER01.DAT"));
  // No Esc follows the Y: the program has to end by itself once its folder is gone, or Run reports
  // that it still waits.
  Run("key e\nkey Y\n");
  EXPECT_FALSE(SuiteFileExists("FOLDER01.DAT"));
  EXPECT_EQ(ReadSuiteFile("FOLDER01.PAS"), "fdb\r\n");
}

// The protection is set after the constructor has written the folder. Both deletions fail and the
// program returns to the menu each time, so the last Esc is needed, unlike after a successful
// deletion of the folder.
TEST_F(FolderOperationsTest, FileThatCannotBeChangedIsReported) {
  pc.dosControls().Drive('C')->writeProtected = true;
  Run("key B\nkey Enter\nkey Y\nwait 45\nkey E\nkey Y\nwait 45\nkey Esc\n");
  EXPECT_TRUE(Drawn("Disk write-protected."));
  EXPECT_EQ(ReadSuiteFile("FOLDER01.DAT"), FolderText("Office", kFourSlots, 4));
}

TEST_F(FolderOperationsTest, TreeImageIsRebuiltThroughOrba03) {
  std::string scannerTail;
  // This replaces the scanner with one that keeps its command tail and writes a fixed list. The
  // captured references stay valid because the program runs within this test.
  pc.loader().Register("ORBA03.EXE", [&](machine::Pc&, const std::string& tail) {
    scannerTail = tail;
    WriteSuiteFile("CDIRTREE.001", "C:\\DOS\r\nC:\\DOS\\TEMP\r\n\r\nC:\\LOST\r\n");
    return 0;
  });
  Run("key F\nkey Esc\n");
  EXPECT_EQ(scannerTail, " C:\\CDIRTREE.001");
  // The list is read only up to its empty line, so C:\LOST does not appear. DOS has the branch
  // sign \xC3 although it is the last directory at its level, while TEMP below it gets the corner
  // \xC0.
  EXPECT_EQ(ReadSuiteFile("CDIRTREE.002"),
            "ROOT\xC4\xBF\r\n     \xC3\xC4"
            "DOS\r\n     \xB3   \xC0\xC4TEMP\r\n");
}

// Here the list comes from the directories that really exist on the test drive, so the suite's own
// ORBA directory appears beside the created DOS\TEMP.
TEST_F(FolderOperationsTest, TreeImageFromTheScannerStandIn) {
  machine::RegisterTreeScanners(pc.loader());
  std::filesystem::create_directories(HostFile("DOS/TEMP"));
  WriteSuiteFile("DIRSORT.DAT", " 0 \r\n");
  Run("key F\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("CDIRTREE.001"), "C:\\DOS\r\nC:\\DOS\\TEMP\r\nC:\\ORBA\r\n");
  EXPECT_EQ(ReadSuiteFile("CDIRTREE.002"),
            "ROOT\xC4\xBF\r\n     \xC3\xC4"
            "DOS\r\n     \xB3   \xC0\xC4TEMP\r\n     \xC3\xC4ORBA\r\n");
}

}  // namespace
}  // namespace orba01_test
