/*
 * Shows standard input or a named file one screenful at a time. MoreProgram reads pieces and hands
 * them to one Pager, whose row and column carry over, so a piece boundary does not disturb the
 * count. Text gathers in a pending string that is written at each full screen and at the end of a
 * piece. A Ctrl+Z byte, a failed read or a break key ends the showing.
 */
#include "machine/shell/more.h"

#include "machine/pc.h"
#include "machine/shell/command_line.h"
#include "machine/shell/console.h"

namespace machine {

namespace {

constexpr uint16_t kPiece = 4096;
constexpr int kTabWidth = 8;
constexpr std::string_view kPrompt = "-- More --";

// Counts the screen rows the text shown so far fills, as the teletype moves: a row ends at a line feed
// and where the text reaches the last column.
class Pager {
 public:
  explicit Pager(Pc& pc)
      : pc_(pc),
        rows_(pc.memory().Bda8(bda::kRowsMinusOne) + 1),
        columns_(pc.memory().Bda16(bda::kColumns)) {}

  // Shows `text`, waiting after each screenful; false when the user stopped it with Ctrl+C or Break.
  bool Show(std::string_view text) {
    std::string pending;
    for (const char c : text) {
      if (c == '\t') {
        // Counted before the loop, since a wrap inside it resets the column: at column 5 a tab
        // gives 8 - 5 = 3 blanks.
        const int blanks = kTabWidth - column_ % kTabWidth;
        for (int i = 0; i < blanks; ++i) {
          pending += ' ';
          if (!Advance(pending)) return false;
        }
        continue;
      }
      pending += c;
      if (c == '\r') {
        column_ = 0;
      } else if (c == '\n') {
        if (!NextRow(pending)) return false;
      } else if (c != '\a' && !Advance(pending)) {
        return false;
      }
    }
    console::Write(pc_, pending);
    return true;
  }

 private:
  bool Advance(std::string& pending) {
    if (++column_ < columns_) return true;
    return NextRow(pending);
  }
  bool NextRow(std::string& pending) {
    column_ = 0;
    // The last row is kept for the prompt: with 25 rows the wait comes when row_ reaches 24.
    if (++row_ < rows_ - 1) return true;
    console::Write(pc_, pending);
    pending.clear();
    row_ = 0;
    // Standard error keeps the prompt out of redirected output.
    console::Write(pc_, kPrompt, console::kStandardError);
    const bool goOn = !console::IsBreak(console::WaitKey(pc_));
    console::Write(pc_, "\r" + std::string(kPrompt.size(), ' ') + "\r", console::kStandardError);
    return goOn;
  }

  Pc& pc_;
  const int rows_;
  const int columns_;
  int row_ = 0;
  int column_ = 0;
};

}  // namespace

int MoreProgram(Pc& pc, const std::string& tail) {
  Dos& dos = pc.dos();
  uint16_t input = console::kStandardInput;
  const std::string name(command_line::Trim(tail));
  if (!name.empty() && dos.Open(name, open_mode::kRead, input) != 0) {
    console::WriteLine(pc, "File not found", console::kStandardError);
    return 1;
  }
  Pager pager(pc);
  std::string buffer(kPiece, '\0');
  uint16_t got = 0;
  while (dos.Read(input, buffer.data(), kPiece, got) == 0 && got > 0) {
    const std::string_view piece(buffer.data(), got);
    const size_t end = piece.find('\x1A');
    if (!pager.Show(piece.substr(0, end)) || end != std::string_view::npos) break;
  }
  // Only a handle opened here is closed; standard input belongs to the caller.
  if (input != console::kStandardInput) dos.Close(input);
  return 0;
}

void RegisterMore(Loader& loader) {
  loader.Register("MORE.COM", MoreProgram);
}

}  // namespace machine
