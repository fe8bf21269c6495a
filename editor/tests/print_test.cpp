/*
 * Checks printing in pages and printing of the editor's clipboard. The page tests call PrintPages
 * directly; the clipboard tests set a print key and a print function in the editor's profile, fill
 * the clipboard by script and press that key. Results are read from the simulated printers, whose
 * index is one below the port number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/clipboard_print.h"
#include "editor/edit_devices.h"
#include "editor/page_print.h"
#include "editor/tests/edit_harness.h"
#include "machine/hardware/printer.h"

namespace {

const std::string kRule(79, '-');

// Ends each line the way the printer receives it, so a list of lines can be compared with the raw
// output.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Row(int i) {
  return "row " + std::to_string(i);
}

class PagePrintTest : public EditorFixture {};

TEST_F(PagePrintTest, PagesHoldPageLengthLines) {
  prog.settings.VersionText = "2.1";
  PrintPages(prog, 1, 20, "   Note Posted: X", 10, Row, true);
  std::vector<std::string> expected = {"", "", "   Note Posted: X", kRule};
  // A page of 20 lines holds 8 rows; the other 12 go to the head, the foot and the blank lines.
  for (int i = 1; i <= 8; ++i) expected.push_back(Row(i));
  expected.push_back(kRule);
  expected.push_back(std::string(35, ' ') + "Page:  1 ");
  // Six of these blanks fill page 1 up to 20 lines, and the other two open the head of page 2.
  for (int i = 0; i < 8; ++i) expected.push_back("");
  expected.push_back("   Note Posted: X");
  expected.push_back(kRule);
  expected.push_back(Row(9));
  expected.push_back(Row(10));
  expected.push_back(kRule);
  expected.push_back(std::string(35, ' ') + "Page:  2 " + std::string(9, ' ') + "tolvaren ORBA (tm) 2.1");
  for (int i = 0; i < 12; ++i) expected.push_back("");
  EXPECT_EQ(pc.printers().MemoryOutput(0), Joined(expected));
  EXPECT_EQ(expected.size(), 40u) << "two pages of 20 lines";
}

TEST_F(PagePrintTest, EscStopsTheRowsButNotTheFoot) {
  // The key waits before printing starts, so not even the first row is printed.
  StuffKeyboardBuffer(prog, "\x1B");
  PrintPages(prog, 2, 14, "head", 5, Row, true);
  const std::string printed = pc.printers().MemoryOutput(1);
  EXPECT_EQ(printed.find("row"), std::string::npos);
  EXPECT_NE(printed.find("tolvaren ORBA (tm)"), std::string::npos);
}

class ClipboardPrintTest : public EditHarness {
 protected:
  void PrintWith(void (*print)(Program&, const ClipboardBlock&), const std::string& printKey) {
    editor.profile.printKey = printKey;
    editor.profile.printClipboard = print;
  }
};

TEST_F(ClipboardPrintTest, TheBatchEditorsPrintGoesToLptOne) {
  PrintWith(PrintClipboardToPort, std::string{'\0', 62});
  Load({"first", "second"});
  // The block is 7 columns wide, so both rows are padded to that width.
  Edit("key Shift+Down\nkey Shift+End\nkey F4\nwait 20\nkey Esc\n");
  EXPECT_EQ(pc.printers().MemoryOutput(0),
            " \b"
            "first  \r\n"
            "second \r\n")
      << "after the ready test's two bytes";
}

TEST_F(ClipboardPrintTest, APrinterThatIsNotReadyIsReported) {
  PrintWith(PrintClipboardToPort, std::string{'\0', 62});
  pc.printers().SetState(0, machine::PrinterState::kOffline);
  Load({"first"});
  // Ctrl+Y puts the deleted line in the clipboard, which gives F4 something to print.
  Edit("key Ctrl+Y\nkey F4\nkey Esc\n");
  bool shown = false;
  // Everything drawn is searched, since the message need not be the last text.
  for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
    shown = shown || drawn.text == "Printer is not ready.  Please correct !!";
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(pc.printers().MemoryOutput(0), "");
}

TEST_F(ClipboardPrintTest, TheNoteEditorsPrintIsPagedOnTheConfiguredPrinter) {
  PrintWith(PrintClipboardPages, std::string{'\0', 68});
  // The 14 at the end is the page length counted below.
  WriteHostFile("CONFIG.DAT", "2\r\n2400\r\nATDT\r\n\r\nATH\r\n2\r\n14\r\n");
  Load({"call 555"});
  Edit("key Ctrl+Y\nkey F10\nkey Esc\n");
  const std::string printed = pc.printers().MemoryOutput(1);
  // The lengths are two empty lines, the heading, the rule of 79 characters and the text, each
  // with its line end.
  EXPECT_EQ(printed.substr(0, 4 + 18 + 81 + 10), "\r\n\r\n   Note Posted: \r\n" + kRule + "\r\ncall 555\r\n");
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 14) << "one page of the configured length";
}

}  // namespace
