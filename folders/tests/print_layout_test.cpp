// The layout of the printed folder list: the fixed columns, the field that moves to the next line when
// the text before it reaches its column, the 80-character printer line and the page's empty lines.
#include "folders/print_layout.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  return std::accumulate(lines.begin(), lines.end(), std::string());
}

Folder BlankFolder(const std::string& title) {
  Folder folder;
  folder.FolderTitle = title;
  folder.Slot.fill(BlankSlot());
  return folder;
}

// The blanks up to each field's column are printed even when the fields are empty.
std::string BlankSlotRow(char letter) {
  return std::string(1, letter) + "  " + std::string(30, ' ') + "C:" + std::string(21, ' ') + "\r\n";
}

TEST(ApplicationListLines, PrintsThePageLineByLine) {
  Folder folder = BlankFolder("Office");
  folder.Slot[1] = {"Word Processor", "D:", "APPS\\WP", "\xFEWP +", "A", "fdb", "", ""};
  folder.Slot[2] = {"Sheets", "C:", "TOOLS\\SPREAD\\SHEETS\\DATA1", "SC", "B", "qsfvlc", "", ""};
  const std::vector<std::string> lines = ApplicationListLines(folder, "2.1", "05-17-1996", 30);

  std::string expected = "\r\n\r\n";
  expected += "   Office" + std::string(50, ' ') + "05-17-1996\r\n";
  expected += "\r\n";
  expected += "#      Title                  Drive Directory           Command\r\n";
  expected += std::string(79, '-') + "\r\n";
  expected +=
      "A  Word Processor" + std::string(16, ' ') + "D: APPS\\WP" + std::string(13, ' ') + "\xFEWP +\r\n";
  // A 25-character directory reaches column 57: the commands start at column 57 of the next line.
  expected += "B  Sheets" + std::string(24, ' ') + "C: TOOLS\\SPREAD\\SHEETS\\DATA1\r\n" +
              std::string(56, ' ') + "SC\r\n";
  for (char letter = 'C'; letter <= 'T'; ++letter) expected += BlankSlotRow(letter);
  expected += std::string(80, '-') + "\r\n";
  expected += std::string(19, ' ') + "tolvaren ORBA (tm) 2.1   Applications list print utility.\r\n";
  expected += "\r\n\r\n";  // page length 30: two empty lines after line 28
  EXPECT_EQ(Joined(lines), expected);
  EXPECT_EQ(lines.size(), 30u) << "one element per line of the layout";
}

TEST(ApplicationListLines, EmptyLinesFillThePageDownToTheFooter) {
  struct Case {
    int16_t pageLength;
    size_t lines;
  };
  for (const Case& c : {Case{66, 66}, Case{28, 28}, Case{20, 28}, Case{0, 28}, Case{29, 29}}) {
    const std::vector<std::string> lines =
        ApplicationListLines(BlankFolder("X"), "1", "01-01-2000", c.pageLength);
    EXPECT_EQ(lines.size(), c.lines) << c.pageLength;
    for (size_t k = 28; k < lines.size(); ++k) EXPECT_EQ(lines[k], "\r\n");
  }
}

TEST(ApplicationListLines, LongTextGoesOnAtColumnOneOfTheNextPrinterLine) {
  Folder folder = BlankFolder(std::string(60, 'T'));
  folder.Slot[1].Commands = std::string(30, 'c');
  const std::vector<std::string> lines = ApplicationListLines(folder, "1", "12-31-1999", 28);
  // The title runs past column 60, so the date starts at column 60 of the next line.
  EXPECT_EQ(lines[2], "   " + std::string(60, 'T') + "\r\n" + std::string(59, ' ') + "12-31-1999\r\n");
  // Commands from column 57 to 86: the printer line ends after column 80.
  EXPECT_EQ(lines[6], "A" + std::string(32, ' ') + "C:" + std::string(21, ' ') + std::string(24, 'c') +
                          "\r\n" + std::string(6, 'c') + "\r\n");
}

}  // namespace
