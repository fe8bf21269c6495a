/*
 * Builds the printed list in memory, as finished strings, without touching a printer. Each slot,
 * the header and the footer is composed in a PrinterLine, where PrintText and PrintTab keep the
 * column in step with the bytes added. ApplicationListLines puts the results in page order and
 * fills up with empty lines.
 */
#include "folders/print_layout.h"

namespace {

constexpr int kPrinterWidth = 80;
// Two empty lines, header, empty line, column titles, rule, 20 slots, rule and footer make 28. A
// page length of 66 therefore adds 38 empty lines, and one of 28 or less adds none.
constexpr int kLinesBeforePageEnd = 28;

// One line as it goes to the printer, with the column the next character lands in (from 1).
struct PrinterLine {
  std::string bytes;
  int column = 1;
};

void PrintText(PrinterLine& line, const std::string& text) {
  for (char c : text) {
    // The break comes before the 81st character, not after the 80th, so a text that just fills the
    // line leaves no empty one behind.
    if (line.column > kPrinterWidth) {
      line.bytes += "\r\n";
      line.column = 1;
    }
    line.bytes += c;
    ++line.column;
  }
}

// Moves to column; past it already, to that column of the next line.
void PrintTab(PrinterLine& line, int column) {
  // A 30-character title from column 4 ends with column at 34, and the drive follows directly;
  // with 31 characters it moves to the next line.
  if (line.column > column) {
    line.bytes += "\r\n";
    line.column = 1;
  }
  PrintText(line, std::string(column - line.column, ' '));
}

std::string Finished(PrinterLine& line) {
  return line.bytes + "\r\n";
}

std::string SlotLine(int slot, const ApplicationEntry& entry) {
  PrinterLine line;
  PrintText(line, std::string(1, static_cast<char>('A' + slot - 1)));
  PrintTab(line, 4);
  PrintText(line, entry.Title);
  PrintTab(line, 34);
  PrintText(line, entry.Drive);
  PrintTab(line, 37);
  PrintText(line, entry.Directory);
  PrintTab(line, 57);
  PrintText(line, entry.Commands);
  return Finished(line);
}

}  // namespace

std::vector<std::string> ApplicationListLines(const Folder& folder, const std::string& versionText,
                                              const std::string& date, int16_t pageLength) {
  std::vector<std::string> lines = {"\r\n", "\r\n"};
  PrinterLine header;
  PrintText(header, "   " + folder.FolderTitle);
  PrintTab(header, 60);
  PrintText(header, date);
  lines.push_back(Finished(header));
  lines.push_back("\r\n");
  lines.push_back("#      Title                  Drive Directory           Command\r\n");
  lines.push_back(std::string(79, '-') + "\r\n");
  for (int slot = 1; slot <= kFolderSlots; ++slot) lines.push_back(SlotLine(slot, folder.Slot[slot]));
  lines.push_back(std::string(80, '-') + "\r\n");
  PrinterLine footer;
  PrintTab(footer, 20);
  PrintText(footer, "tolvaren ORBA (tm) " + versionText + "   Applications list print utility.");
  lines.push_back(Finished(footer));
  for (int k = kLinesBeforePageEnd; k < pageLength; ++k) lines.push_back("\r\n");
  return lines;
}
