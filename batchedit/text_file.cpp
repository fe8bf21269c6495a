// Loading and saving the edited text, the message panel and the save-as dialog.
#include <algorithm>
#include <cctype>
#include <string>

#include "batchedit/batch_editor.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/line_forms.h"
#include "common/scrollin.h"
#include "machine/pc.h"

namespace {

constexpr char kParagraphMark = '\xFF';

std::string UpperCased(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Shows text for the message time.
void ShowFailure(BatchEditor& b, const std::string& text) {
  ShowBatchEditorMessage(b, text);
  WaitTicks(b.prog, kMessageTicks);
}

// Reads the open file into the lines. False when it has more than kMaxLines lines (counted as they are
// read, so a huge file is not read through).
bool ReadLines(BatchEditor& b, TextReader& reader) {
  int lineEnds = 0, lineFeeds = 0;
  for (int16_t n = 1; EndOfText(reader) == 0; ++n) {
    if (n > kMaxLines) return false;
    const LineEnd end = TextLine(reader, b.lines[static_cast<size_t>(n)]);
    if (end != LineEnd::kNone) ++lineEnds;
    if (end == LineEnd::kLf) ++lineFeeds;
  }
  b.lineFeedsOnly = lineEnds > 0 && lineFeeds == lineEnds;
  return true;
}

}  // namespace

void ShowBatchEditorMessage(BatchEditor& b, const std::string& text) {
  Program& prog = b.prog;
  HideMouseCursor(prog);
  DrawPanel(prog, 110, 80, 530, 140, 15, 8, 7, 0, -1);
  DrawStripedStrip(prog, 118, 88, 521, 131);
  int16_t x = 130, y = 94;
  DrawShadowText(prog, text, x, y, 10, 0, 2);
  ShowMouseCursor(prog);
}

void ClearLines(BatchEditor& b) {
  b.lines.assign(kMaxLines + 1, std::string());
}

bool IsBatchOrSystemName(const std::string& name) {
  std::string upper = UpperCased(name);
  while (!upper.empty() && upper.back() == ' ') upper.pop_back();
  return upper.ends_with("BAT") || upper.ends_with("SYS");
}

// A name that does not exist gives an empty text under that name. A file that is too large, or that
// exists and cannot be read, is not loaded and the name is dropped, so that it is never saved over.
void LoadTextFile(BatchEditor& b, const std::string& name) {
  Program& prog = b.prog;
  ShowBatchEditorMessage(b, "Loading: " + name + ".  Please Wait !!");
  ClearLines(b);
  b.lineFeedsOnly = false;
  const std::string trimmed = TrimBothEnds(name);
  if (ValidateFileName(trimmed) == 0) return;
  const bool exists = CheckFileExists(prog, trimmed) != 0;
  if (!exists) return;
  TextReader reader(prog);
  bool complete = false, readable = OpenTextFile(reader, trimmed) != 0;
  if (readable) {
    complete = ReadLines(b, reader);
    readable = DosErrorOccurred(prog) == 0;
  }
  if (readable && complete) return;
  // The message is made before the name is dropped: `name` may be the editor's own file name.
  const std::string message = readable ? name + " is to large to load !!" : "Cannot read " + name + " !!";
  ClearLines(b);
  b.fileName.clear();
  ShowFailure(b, message);
}

bool SaveTextFile(BatchEditor& b, const std::string& name) {
  Program& prog = b.prog;
  const std::string upper = UpperCased(name);
  if (ValidateFileName(name) == 0) {
    ShowFailure(b, upper + " is not a valid filename !!");
    return false;
  }
  ShowBatchEditorMessage(b, "Saving " + upper + ".  Please Wait !!");
  const bool stripMarks = IsBatchOrSystemName(name);
  const char* lineEnd = b.lineFeedsOnly ? "\n" : "\r\n";
  TextWriter writer;
  for (int16_t i = 1; i <= b.state.LineCount && i <= kMaxLines; ++i) {
    std::string line = b.lines[static_cast<size_t>(i)];
    if (stripMarks && !line.empty() && line.back() == kParagraphMark) line.pop_back();
    writer.text += line;
    writer.text += lineEnd;
  }
  if (SaveTextFile(prog, name, writer) == 0) {
    std::string text = "Cannot save " + upper + " !!";
    GetErrorText(prog, text);
    ShowFailure(b, text);
    return false;
  }
  b.state.Modified = 0;
  return true;
}

void AskSaveAsName(BatchEditor& b, std::string& name) {
  Program& prog = b.prog;
  HideMouseCursor(prog);
  DrawPanel(prog, 150, 175, 418, 225, 15, 8, 7, 0, -1);
  DrawPanel(prog, 353, 181, 411, 218, 10, 8, 2, 2, -1);
  int16_t x = 362;
  DrawLabel(prog, "Enter", x, 195, 1, 10, 8, 0, 0);
  x = 165;
  DrawLabel(prog, "Save As:", x, 195, 1, 15, 8, 0, 0);
  DrawSunkenBox(prog, 230, 190, 330, 210);
  int16_t key = 0;
  while (key != key_code::kEnter) {
    int16_t offset = 1, column = 30, foreground = 1, background = 7;
    EditField(prog, name, offset, 12, 12, field_filter::kAny, key, 13, column, foreground, background, 0, 7);
    name = TrimBothEnds(name);
    if (key == key_code::kClickOutside) {
      int16_t mx = 0, my = 0, buttons = 0;
      ReadMouseState(prog, mx, my, buttons);
      if (mx > 353 && mx <= 410 && my > 181 && my < 218) key = key_code::kEnter;
    }
  }
  if (name.ends_with('.')) name.pop_back();
  DrawPanel(prog, 353, 181, 411, 218, 8, 10, 2, 2, -1);
  x = 362;
  DrawLabel(prog, "Enter", x, 195, 1, 10, 8, 0, 1);
  ShowMouseCursor(prog);
}
