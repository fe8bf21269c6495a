#include "viewer/view_lines.h"

#include <algorithm>

#include "common/dos_services.h"
#include "machine/pc.h"
#include "viewer/file_handles.h"

namespace {

constexpr size_t kPieceBytes = 4096;    // one ReadTextLine
constexpr size_t kBlockBytes = 32768;   // one block of the backward scan and of the background measure
constexpr int64_t kColumnsKept = 4096;  // expanded columns a line keeps around the view
constexpr int64_t kColumnsBefore = 1024;

// The column after the characters [from, to), which hold no line end, when the first stands at column.
int64_t ColumnAfter(const char* from, const char* to, int64_t column) {
  while (from < to) {
    const char* tab = std::find(from, to, '\t');
    column += tab - from;
    if (tab == to) break;
    column += kViewTabSize - column % kViewTabSize;
    from = tab + 1;
  }
  return column;
}

// Appends the characters of columns [from, to) (0-based) of piece, whose first character stands at
// column, which then moves past it.
void AppendColumns(const std::string& piece, int64_t& column, int64_t from, int64_t to, std::string& out) {
  size_t i = 0;
  for (; i < piece.size() && column < to; ++i) {
    const char c = piece[i];
    const int64_t cells = c == '\t' ? kViewTabSize - column % kViewTabSize : 1;
    for (int64_t k = 0; k < cells; ++k, ++column) {
      if (column >= from && column < to) out += c == '\t' ? ' ' : c;
    }
  }
  column = ColumnAfter(piece.data() + i, piece.data() + piece.size(), column);
}

uint32_t CurrentPosition(Program& prog, int16_t handle) {
  uint32_t at = 0;
  prog.pc.dos().Seek(static_cast<uint16_t>(handle), 1, 0, at);
  return at;
}

}  // namespace

std::optional<ViewLine> ViewFile::ReadLine(uint32_t start, int64_t firstColumn) {
  if (start >= length_) return std::nullopt;
  ViewLine line;
  line.start = start;
  Scan(line, firstColumn, true);
  line.next = std::max(CurrentPosition(prog_, handle_), start + 1);
  longest_ = std::max(longest_, line.length);
  return line;
}

void ViewFile::Reshow(ViewLine& line, int64_t firstColumn) {
  const bool covered =
      firstColumn >= line.textFrom &&
      (firstColumn + kColumnsKept / 2 <= line.textFrom + static_cast<int64_t>(line.text.size()) ||
       line.textFrom + static_cast<int64_t>(line.text.size()) > line.length);
  if (!covered) Scan(line, firstColumn, false);
}

void ViewFile::Scan(ViewLine& line, int64_t firstColumn, bool whole) {
  line.textFrom = std::max<int64_t>(1, firstColumn - kColumnsBefore);
  line.text.clear();
  const int64_t from = line.textFrom - 1, to = from + kColumnsKept;
  SeekHandle(prog_, handle_, line.start);
  // The first piece is small, as most lines are; a line that goes on is read in blocks.
  std::string buffer(kPieceBytes, '\0');
  int64_t column = 0;
  while (true) {
    const std::string piece = ReadTextLine(prog_, handle_, buffer);
    const bool goesOn = ReadDosErrorCode(prog_) == view_error::kLineGoesOn;
    AppendColumns(piece, column, from, to, line.text);
    if (!goesOn || (!whole && column >= to)) break;
    if (buffer.size() < kBlockBytes) buffer.assign(kBlockBytes, '\0');
  }
  if (whole) line.length = column;
}

uint8_t ViewFile::ByteBefore(uint32_t position) {
  if (position <= backFrom_ || position > backFrom_ + back_.size()) {
    backFrom_ = position > kBlockBytes ? position - static_cast<uint32_t>(kBlockBytes) : 0;
    back_.assign(position - backFrom_, '\0');
    SeekHandle(prog_, handle_, backFrom_);
    uint16_t done = 0;
    prog_.pc.dos().Read(static_cast<uint16_t>(handle_), back_.data(), static_cast<uint16_t>(back_.size()),
                        done);
    back_.resize(done);
    if (position > backFrom_ + back_.size()) return 0;  // the file shrank meanwhile
  }
  return static_cast<uint8_t>(back_[position - 1 - backFrom_]);
}

uint32_t ViewFile::PreviousLineStart(uint32_t position) {
  uint32_t end = std::min(position, length_);
  if (end == 0) return 0;
  // Step over the line end before position: CR LF, a lone LF or a lone CR.
  const uint8_t last = ByteBefore(end);
  if (last == '\n') {
    --end;
    if (end > 0 && ByteBefore(end) == '\r') --end;
  } else if (last == '\r') {
    --end;
  }
  while (end > 0) {
    const uint8_t c = ByteBefore(end);
    if (c == '\n' || c == '\r') return end;
    --end;
  }
  return 0;
}

bool ViewFile::MeasureStep() {
  if (measured_ >= length_) return false;
  std::string block(kBlockBytes, '\0');
  SeekHandle(prog_, handle_, measured_);
  uint16_t done = 0;
  prog_.pc.dos().Read(static_cast<uint16_t>(handle_), block.data(), static_cast<uint16_t>(block.size()),
                      done);
  if (done == 0) {
    measured_ = length_;
  } else {
    const char* at = block.data();
    const char* const end = at + done;
    while (at < end) {
      const char* lineEnd = std::find_if(at, end, [](char c) { return c == '\r' || c == '\n'; });
      measureColumn_ = ColumnAfter(at, lineEnd, measureColumn_);
      if (lineEnd == end) break;
      longest_ = std::max(longest_, measureColumn_);
      measureColumn_ = 0;
      at = lineEnd + 1;
    }
    measured_ += done;
  }
  if (measured_ >= length_) longest_ = std::max(longest_, measureColumn_);
  return measured_ < length_;
}
