// The editor's window: the text rows, and with Framed the frame with its ruler, scroll bars and the line
// and column status, all in the adapter's character set on the graphics screen.
#include <algorithm>
#include <string>

#include "common/blitter.h"
#include "common/colours.h"
#include "common/devices.h"
#include "editor/qedit_session.h"

using namespace colour;

namespace qedit {

namespace {

// Index i of the ruler string stands for text column i, so index 0 is not shown while LeftCol is
// at least 1. BuildRuler writes its last tick at 255, which fits in 260.
constexpr int kRulerLength = 260;
constexpr char kTrack = '\xB0';
constexpr char kThumb = '\x08';
constexpr int16_t kPixelsKept = 255;  // as a colour of the character set's text: those pixels stay

// Rows and columns count from 1 in cells of 8 by 16 pixels; the int arguments are narrowed to 16
// bits here, so callers can compute positions freely.
void Put(Session& s, const std::string& text, int row, int column, int16_t foreground, int16_t background) {
  PrintBiosFontText(s.prog, text, static_cast<int16_t>(row), static_cast<int16_t>(column), foreground,
                    background);
}

// A value too wide for the field is not cut: 7 in width 3 gives two blanks and "7", but 12345 in
// width 4 gives five characters and moves what follows.
std::string RightAligned(int value, size_t width) {
  std::string text = std::to_string(value);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// The offset of the vertical thumb below the up arrow, and of the horizontal thumb on its track.
int VerticalThumb(const EditState& st) {
  // Also keeps an empty text, with LineCount 0, away from the division below.
  if (st.LineCount < st.Rows) return 0;
  return std::min(st.CursorLine * (st.Rows - 3) / st.LineCount, st.Rows - 3);
}

// Scales the cursor column to the margin, or to 256 without one. With 78 columns and margin 60,
// column 30 gives 68 * 30 / 61 = 33; the cap at Cols - 11 keeps a cursor beyond the margin off the
// right arrow.
int HorizontalThumb(const EditState& st) {
  const int w = st.Margin != 0 ? st.Margin + 1 : 256;
  return std::min((st.Cols - 10) * st.CursorCol / w, st.Cols - 11);
}

int RightColumn(const EditState& st) {
  return st.ScreenCol + st.Cols;
}

// One text row of the window: the line's shown columns, blank-padded.
std::string RowText(const Session& s, int line) {
  const EditState& st = s.st;
  const std::string& text = LineAt(s, line);
  // blankRow must already be Cols blanks wide from BuildRuler, since its size sets the width of
  // the row and the limit of the copy below.
  std::string row = s.ed.blankRow;
  const size_t from = static_cast<size_t>(st.LeftCol - 1);
  // A line that ends left of LeftCol leaves the row blank; without this test the unsigned
  // subtraction below would wrap.
  if (from < text.size()) {
    const size_t n = std::min(text.size() - from, row.size());
    std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(from), n, row.begin());
  }
  return row;
}

// Text in light grey on black over the cells: the background filled first, then only the letters' pixels.
void DrawRow(Session& s, const std::string& text, int row, int column) {
  if (text.empty()) return;
  const int x = column * 8 - 8, y = row * 16 - 16;
  // The box ends on the last pixel of the last cell: 78 characters from column 2 cover x 8 to 631.
  s.prog.pc.graphics().FilledBox(x, y, x + static_cast<int>(text.size()) * 8 - 1, y + 15, kBlack);
  Put(s, text, row, column, kLightGrey, kPixelsKept);
}

void RememberRow(Session& s, int index, std::string text) {
  auto& shown = s.ed.shownRows;
  // After ForgetShownRows the list is empty, so the text is dropped here and the next DrawAllRows
  // draws the row again.
  if (static_cast<size_t>(index) < shown.size()) shown[static_cast<size_t>(index)] = std::move(text);
}

// Erasing and drawing share this position: the caller passes the track character for the old
// offset and the thumb for the new one. The extra 1 skips the up arrow.
void DrawVerticalThumb(Session& s, int t, char c, int16_t foreground, int16_t background) {
  Put(s, std::string(1, c), s.st.ScreenRow + t + 1, RightColumn(s.st), foreground, background);
}

void DrawHorizontalThumb(Session& s, int hz, char c, int16_t foreground, int16_t background) {
  Put(s, std::string(1, c), s.st.ScreenRow + s.st.Rows, s.st.ScreenCol + 9 + hz, foreground, background);
}

}  // namespace

void BuildRuler(Session& s) {
  std::string& ruler = s.ed.ruler;
  ruler.assign(kRulerLength, '\xC2');
  // Tens get their last digit and fives a tick: column 20 shows 2, column 100 shows 0, and the
  // last tick is at 255.
  for (int m = 0; m <= 25; ++m) {
    ruler[10 * m] = static_cast<char>('0' + m % 10);
    ruler[10 * m + 5] = '\xC5';
  }
  s.ed.blankRow.assign(static_cast<size_t>(std::max<int16_t>(s.st.Cols, 0)), ' ');
}

void SetMarginMarkers(Session& s) {
  // Starting from the unmarked ruler removes the markers of an earlier margin. DrawRuler shows
  // this copy, so it has to be called afterwards for a new margin to appear.
  s.ed.shownRuler = s.ed.ruler;
  const int16_t margin = s.st.Margin;
  if (margin == 0 || s.ed.shownRuler.size() < kRulerLength) return;
  s.ed.shownRuler[1] = '\x10';
  s.ed.shownRuler[static_cast<size_t>(std::min<int>(margin, kRulerLength - 1))] = '\x11';
}

void DrawRuler(Session& s, int16_t foreground) {
  const EditState& st = s.st;
  std::string shown(static_cast<size_t>(st.Cols), ' ');
  for (int i = 0; i < st.Cols; ++i) {
    const size_t position = static_cast<size_t>(st.LeftCol + i);  // ruler positions from LeftCol + 1
    // Positions past the ruler's end stay blank: with LeftCol 235 and 78 columns, only 235 to 259
    // have a ruler character.
    if (position < s.ed.shownRuler.size()) shown[static_cast<size_t>(i)] = s.ed.shownRuler[position];
  }
  HideMouseCursor(s.prog);
  Put(s, shown, st.ScreenRow - 1, st.ScreenCol, foreground, kBlue);
  ShowMouseCursor(s.prog);
  // UpdateStatus compares against this to redraw the ruler only after a sideways scroll.
  s.ed.shownLeftCol = st.LeftCol;
}

void DrawFrame(Session& s) {
  const EditState& st = s.st;
  const int r = RightColumn(st);
  const int statusRow = st.ScreenRow + st.Rows;
  HideMouseCursor(s.prog);
  Put(s, "\xDA", st.ScreenRow - 1, st.ScreenCol - 1, kCyan, kBlack);
  Put(s, "\xBF", st.ScreenRow - 1, r, kCyan, kBlack);
  // The track fills the whole right side first; the two arrows are then drawn over its ends.
  for (int row = st.ScreenRow; row < statusRow; ++row) {
    Put(s, "\xB3", row, st.ScreenCol - 1, kCyan, kBlack);
    Put(s, std::string(1, kTrack), row, r, kCyan, kBlack);
  }
  Put(s, "\x18", st.ScreenRow, r, kBlue, kCyan);
  Put(s, "\x19", statusRow - 1, r, kBlue, kCyan);
  Put(s, "\xC0", statusRow, st.ScreenCol - 1, kCyan, kBlack);
  Put(s, "\x1B", statusRow, st.ScreenCol + 8, kBlue, kCyan);
  // The first eight cells of the status row are left for the line and column numbers and the ninth
  // holds the left arrow, so the track has Cols - 10 cells.
  Put(s, std::string(static_cast<size_t>(std::max(st.Cols - 10, 0)), kTrack), statusRow, st.ScreenCol + 9,
      kCyan, kBlack);
  Put(s, "\x1A", statusRow, r - 1, kBlue, kCyan);
  Put(s, "\xD9", statusRow, r, kCyan, kBlack);
  ShowMouseCursor(s.prog);
  DrawRuler(s, kCyan);
  ForgetShownRows(s);
  // No real value is -1, so the next UpdateStatus draws both numbers and both thumbs, and does not
  // erase an old thumb from the fresh track.
  s.ed.shownLine = s.ed.shownCol = s.ed.shownVThumb = s.ed.shownHThumb = -1;
}

// Call this when the screen no longer matches the remembered rows. DrawAllRows then compares
// against empty strings, which no row of at least one column equals.
void ForgetShownRows(Session& s) {
  s.ed.shownRows.clear();
}

void DrawAllRows(Session& s) {
  const EditState& st = s.st;
  auto& shown = s.ed.shownRows;
  shown.resize(static_cast<size_t>(std::max<int16_t>(st.Rows, 0)));
  HideMouseCursor(s.prog);
  for (int i = 0; i < st.Rows; ++i) {
    std::string text = RowText(s, st.TopLine + i);
    // Only rows whose visible text changed are drawn, so a scroll onto identical rows costs no
    // drawing.
    if (shown[static_cast<size_t>(i)] == text) continue;
    DrawRow(s, text, st.ScreenRow + i, st.ScreenCol);
    shown[static_cast<size_t>(i)] = std::move(text);
  }
  ShowMouseCursor(s.prog);
}

// Redraws only from the cursor to the right edge but remembers the whole row. Cells left of the
// cursor must therefore already be right on the screen; a change there needs DrawCursorRow.
void DrawCursorRowFrom(Session& s) {
  const EditState& st = s.st;
  const int offset = st.CursorCol - st.LeftCol;
  const int index = st.CursorLine - st.TopLine;
  if (offset < 0 || offset >= st.Cols || index < 0 || index >= st.Rows) return;
  std::string text = RowText(s, st.CursorLine);
  HideMouseCursor(s.prog);
  DrawRow(s, text.substr(static_cast<size_t>(offset)), st.ScreenRow + index, st.ScreenCol + offset);
  ShowMouseCursor(s.prog);
  RememberRow(s, index, std::move(text));
}

// Draws without comparing with the remembered text, then stores it so that DrawAllRows can skip
// this row.
void DrawCursorRow(Session& s) {
  const EditState& st = s.st;
  const int index = st.CursorLine - st.TopLine;
  if (index < 0 || index >= st.Rows) return;
  std::string text = RowText(s, st.CursorLine);
  HideMouseCursor(s.prog);
  DrawRow(s, text, st.ScreenRow + index, st.ScreenCol);
  ShowMouseCursor(s.prog);
  RememberRow(s, index, std::move(text));
}

void UpdateStatus(Session& s) {
  const EditState& st = s.st;
  Editor& ed = s.ed;
  const int statusRow = st.ScreenRow + st.Rows;
  HideMouseCursor(s.prog);
  if (st.CursorLine != ed.shownLine) {
    Put(s, RightAligned(st.CursorLine, 4) + ":", statusRow, st.ScreenCol, kBlack, kLightBlue);
    ed.shownLine = st.CursorLine;
  }
  if (st.CursorCol != ed.shownCol) {
    Put(s, RightAligned(st.CursorCol, 3), statusRow, st.ScreenCol + 5, kBlack, kLightBlue);
    ed.shownCol = st.CursorCol;
  }
  const int t = VerticalThumb(st);
  if (t != ed.shownVThumb) {
    // The old thumb is turned back into track before the new one is drawn; a negative offset means
    // none is on the screen.
    if (ed.shownVThumb >= 0) DrawVerticalThumb(s, ed.shownVThumb, kTrack, kCyan, kBlack);
    DrawVerticalThumb(s, t, kThumb, kBlue, kCyan);
    ed.shownVThumb = static_cast<int16_t>(t);
  }
  const int hz = HorizontalThumb(st);
  if (hz != ed.shownHThumb) {
    if (ed.shownHThumb >= 0) DrawHorizontalThumb(s, ed.shownHThumb, kTrack, kCyan, kBlack);
    DrawHorizontalThumb(s, hz, kThumb, kBlue, kCyan);
    ed.shownHThumb = static_cast<int16_t>(hz);
  }
  ShowMouseCursor(s.prog);
  if (st.LeftCol != ed.shownLeftCol) DrawRuler(s, ed.profile.rulerScrolledColour);
}

}  // namespace qedit
