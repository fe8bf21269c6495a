/*
 * Pages through a text file on a text-mode screen, keeping only the lines that the window shows.
 * BrowseTextFile checks the size, opens the file and then loops: Browser draws, polls for a key or
 * a click on the key line, and changes its rows or first column accordingly. The rows are tied to
 * byte positions in the file, so moving down follows each line's next and moving up asks ViewFile
 * for earlier line starts. The cursor position must be read before the first draw, since drawing
 * is placed by it.
 */
#include "viewer/viewfile.h"

#include <optional>
#include <vector>

#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/scrollin.h"
#include "common/strings.h"
#include "editor/edit_routines.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"
#include "viewer/file_handles.h"
#include "viewer/view_lines.h"

namespace {

constexpr uint8_t kWindowAttribute = ComposeTextAttribute(colour::kBlack, colour::kCyan);
constexpr int16_t kKeyLineRow = 25;
constexpr uint64_t kLargestDosFile = 0xFFFFFFFFull;

// The key line's words by their columns.
struct KeyLineArea {
  int16_t firstColumn, lastColumn, key;
};
constexpr int16_t kPrintKey = 'P';
constexpr KeyLineArea kKeyLineAreas[] = {
    {1, 4, key_code::kEsc},     {5, 15, key_code::kCtrlLeft}, {16, 21, key_code::kLeft},
    {22, 28, key_code::kRight}, {29, 32, key_code::kUp},      {33, 36, key_code::kDown},
    {37, 42, key_code::kPgUp},  {43, 48, key_code::kPgDn},    {49, 54, key_code::kHome},
    {55, 59, key_code::kEnd},   {72, 80, kPrintKey},
};

// Both ends of an area count as inside it. Columns 60 to 71 belong to no area, so a click there
// gives kNone.
int16_t KeyLineKeyAt(int16_t column) {
  for (const KeyLineArea& area : kKeyLineAreas) {
    if (column >= area.firstColumn && column <= area.lastColumn) return area.key;
  }
  return key_code::kNone;
}

// The window: rows 1 .. rows (element 0 unused) hold the lines shown, the first column shown is the
// same for all.
struct Browser {
  Program& prog;
  TextVideo& video;
  ViewFile file;
  int16_t width;
  int16_t rows;
  // Holds rows + 1 elements at all times. Empty elements stand only after the last line of the
  // file, never between lines.
  std::vector<std::optional<ViewLine>> shown;
  int64_t startColumn = 1;
  uint8_t cursorRow = 0, cursorColumn = 0;

  // Rows fill from the top, so a line in the last row means that every row has one.
  bool Full() const { return shown[static_cast<size_t>(rows)].has_value(); }
  // A line follows the window's last line.
  bool LineFollows() const { return Full() && shown[static_cast<size_t>(rows)]->next < file.Length(); }
  // An empty window gives 0, the same as the first line, so kUp does nothing there.
  uint32_t TopStart() const { return shown[1] ? shown[1]->start : 0; }

  // Each line's next is the start of the row below. Once ReadLine returns none, start stays at the
  // end of the file and the remaining rows are emptied too.
  void FillFrom(uint32_t start) {
    for (int16_t r = 1; r <= rows; ++r) {
      shown[static_cast<size_t>(r)] = file.ReadLine(start, startColumn);
      if (shown[static_cast<size_t>(r)]) start = shown[static_cast<size_t>(r)]->next;
    }
  }
  // The start of the line count lines before start (at most the first line).
  uint32_t LinesBefore(uint32_t start, int count) {
    for (int i = 0; i < count && start > 0; ++i) start = file.PreviousLineStart(start);
    return start;
  }
  void ShowLastPage() { FillFrom(LinesBefore(file.Length(), rows)); }

  void Draw() {
    std::vector<std::string> texts(static_cast<size_t>(rows) + 1);
    for (int16_t r = 1; r <= rows; ++r) {
      std::optional<ViewLine>& line = shown[static_cast<size_t>(r)];
      if (!line) continue;
      // Must come before the offset is computed, because the kept columns may move. With
      // startColumn 21 and textFrom 1 the offset is 20, the 21st character.
      file.Reshow(*line, startColumn);
      const int64_t from = startColumn - line->textFrom;
      // A line that ends left of the window stays blank; substr would throw for an offset past the
      // end of the text.
      if (from < static_cast<int64_t>(line->text.size())) {
        texts[static_cast<size_t>(r)] =
            line->text.substr(static_cast<size_t>(from), static_cast<size_t>(width));
      }
    }
    prog.pc.video().SetCursor(cursorRow + 1, cursorColumn);
    WriteArrayRows(prog, video, texts, 1, rows, 1, width, kWindowAttribute);
    prog.pc.video().SetCursor(cursorRow, cursorColumn);
  }

  void Act(int16_t key) {
    switch (key) {
      case key_code::kDown:
        if (LineFollows()) {
          // Taken before the erase, which shifts every row up by one.
          const uint32_t next = shown[static_cast<size_t>(rows)]->next;
          shown.erase(shown.begin() + 1);
          shown.push_back(file.ReadLine(next, startColumn));
        }
        break;
      case key_code::kUp:
        if (TopStart() > 0) {
          shown.pop_back();
          shown.insert(shown.begin() + 1, file.ReadLine(file.PreviousLineStart(TopStart()), startColumn));
        }
        break;
      case key_code::kPgDn:
        if (LineFollows()) {
          FillFrom(shown[static_cast<size_t>(rows)]->next);
          // A page that reaches the end is replaced by a full last page: with 50 lines and 20
          // rows, paging down from 21 to 40 shows 31 to 50 rather than 41 to 50.
          if (!LineFollows()) ShowLastPage();
        }
        break;
      case key_code::kPgUp:
        FillFrom(LinesBefore(TopStart(), rows));
        break;
      case key_code::kHome:
        startColumn = 1;
        FillFrom(0);
        break;
      case key_code::kEnd:
        if (LineFollows()) ShowLastPage();
        break;
      case key_code::kRight:
        // The limit grows while the file is still being measured, so a column refused now may be
        // reachable later.
        if (file.LongestLine() >= startColumn) ++startColumn;
        break;
      case key_code::kLeft:
        if (startColumn > 1) --startColumn;
        break;
      case key_code::kCtrlLeft:
        startColumn = 1;
        break;
      default:
        break;
    }
  }

  // Polls until a key of the viewer comes, measuring the file meanwhile; P and "(P)rint" set print.
  int16_t AwaitKey(bool& print) {
    while (true) {
      // One block per poll keeps keys and mouse responsive while a long file is measured.
      file.MeasureStep();
      int16_t key = ReadKeyNoWait(prog);
      int16_t column = 0, row = 0, buttons = 0;
      ReadMouseCell(prog, video, column, row, buttons);
      if (buttons == 1 && row == kKeyLineRow) key = KeyLineKeyAt(column);
      if (key == 'P' || key == 'p') {
        // Printing leaves through the same Esc path; only this flag tells the two endings apart.
        print = true;
        return key_code::kEsc;
      }
      if (key < 0 || key == key_code::kEsc) return key;
    }
  }
};

std::optional<uint64_t> FullFileSize(Program& prog, const std::string& name) {
  machine::FindData found;
  if (prog.pc.dos().FindFirst(name,
                              machine::attr::kReadOnly | machine::attr::kHidden | machine::attr::kSystem |
                                  machine::attr::kArchive,
                              found) != 0) {
    return std::nullopt;
  }
  return found.fullSize;
}

}  // namespace

std::string ExpandTabs(const std::string& text, int tabSize) {
  if (text.find('\t') == std::string::npos) return text;
  std::string out;
  for (char c : text) {
    if (c == '\t') {
      // Fills up to the next tab stop: after "ab" a tab adds 6 blanks, and at column 8 it adds a
      // full 8.
      out.append(static_cast<size_t>(tabSize - static_cast<int>(out.size()) % tabSize), ' ');
    } else {
      out += c;
    }
  }
  return out;
}

void PrepareViewLine(std::string& line, bool plainText) {
  // Tabs go first, since they are control characters themselves and would otherwise lose their
  // width.
  line = ExpandTabs(line, kViewTabSize);
  if (plainText) {
    StripHighBits(line);
    ReplaceControlChars(line, "");
  }
}

BrowseEnd BrowseTextFile(Program& prog, TextVideo& video, std::string& fileName, int16_t width, int16_t rows,
                         int16_t mousePresent) {
  fileName = TrimBothEnds(fileName);
  UppercaseInPlace(fileName);
  SetTextCursorShape(prog, kHiddenTextCursor);
  const std::optional<uint64_t> size = FullFileSize(prog, fileName);
  // Checked before opening, as positions are 32-bit. A file that was not found passes on to the
  // open below.
  if (size && *size > kLargestDosFile) return BrowseEnd::kTooLarge;
  int16_t handle = -1;
  OpenHandle(prog, fileName, handle);
  if (handle < 0) return BrowseEnd::kCannotOpen;
  const int64_t length = ReadHandleLength(prog, handle);

  // A negative length becomes 0, so the cast cannot turn it into a huge size.
  Browser browser{prog,  video, ViewFile(prog, handle, static_cast<uint32_t>(std::max<int64_t>(length, 0))),
                  width, rows,  std::vector<std::optional<ViewLine>>(static_cast<size_t>(rows) + 1)};
  prog.pc.video().GetCursor(browser.cursorRow, browser.cursorColumn);
  browser.FillFrom(0);
  bool print = false;
  while (true) {
    browser.Draw();
    if (mousePresent != 0) ShowMouseCursor(prog);
    // AwaitKey sees a held button on every poll, so waiting for release before and after it makes
    // one click count once.
    WaitMouseRelease(prog);
    const int16_t key = browser.AwaitKey(print);
    WaitMouseRelease(prog);
    if (key == key_code::kEsc) break;
    browser.Act(key);
  }
  CloseHandle(prog, handle);
  HideMouseCursor(prog);
  return print ? BrowseEnd::kPrint : BrowseEnd::kLeft;
}
