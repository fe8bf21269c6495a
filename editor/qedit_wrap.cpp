// Word wrap: breaking lines at the margin while typing, pulling words up after a deletion, and the
// rewrap of the whole text.
#include <algorithm>
#include <string>

#include "common/strings.h"
#include "editor/qedit_session.h"

namespace qedit {

namespace {

// A signed length lets the room computed in RefillFromLine go below zero instead of wrapping.
int Len(const std::string& text) {
  return static_cast<int>(text.size());
}

// The position (from 1) of the first paragraph mark, 0 when there is none.
int MarkPosition(const std::string& text) {
  const size_t at = text.find(kParagraphMark);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// Text must not be joined in front of such a line; WrapFromLine inserts a new line before it
// instead.
bool StartsParagraph(const std::string& text) {
  return text.empty() || IsBlankChar(text[0]) || text[0] == '\x14';
}

// The end of the last whole word of text that fits in room characters (0 when none does).
int Fit(const std::string& text, int room) {
  if (room <= 0) return 0;
  const int n = Len(text);
  // room is one more than the characters available, so that the blank after the last word may lie
  // just past them. With room 10, "abcd efgh ijkl" has that blank at 10 and gives 9.
  if (n < room) return n;
  int at = text[static_cast<size_t>(room - 1)] == ' '
               ? room
               : FindTextBackwardExact(static_cast<int16_t>(room), text, " ");
  while (at > 0 && IsBlankChar(text[static_cast<size_t>(at - 1)])) --at;
  return at;
}

// With count one less than Fit's result, this tells whether more than one word fits. When find
// fails, its huge result compares as false.
bool HasBlankIn(const std::string& text, int count) {
  return count > 0 && text.find(' ') < static_cast<size_t>(count);
}

}  // namespace

// The blanks to put between text and a word joined after it: 2 after a sentence end, 1 after other
// text, 0 when it is empty or already ends in a blank.
int16_t GetSentenceGap(const std::string& text) {
  if (text.empty() || text.back() == ' ') return 0;
  const char last = text.back();
  return last == '.' || last == '!' || last == '?' ? 2 : 1;
}

// Moves text beyond the margin down, line after line, until one fits. Returns the last line it
// reached, from which RewrapAll goes on.
int WrapFromLine(Session& s, int k) {
  EditState& st = s.st;
  if (st.Margin == 0 || k < 1 || k > s.U) return k;
  const int margin = st.Margin;
  int length = Len(s.lines[k]);
  int mark = MarkPosition(s.lines[k]);
  while (length > margin) {
    int b = 0;
    // A paragraph mark that comes early enough decides the break: it is removed and what followed
    // it starts the next line.
    if (mark > 0 && mark <= margin + 1) {
      s.lines[k].erase(static_cast<size_t>(mark - 1), 1);
      length = Len(s.lines[k]);
      b = mark;
      mark = 0;
    } else {
      const std::string& line = s.lines[k];
      // The search starts one past the margin, since a word may end exactly on it. With margin 20,
      // "abcd efgh ijkl mnopxyz" has its blank at 15, so b becomes 16 and "mnopxyz" moves down.
      int q = FindTextBackwardExact(static_cast<int16_t>(margin + 1), line, " ");
      // A word longer than the margin is cut after margin characters.
      if (q == 0) q = margin + 1;
      b = q;
      while (b <= length && IsBlankChar(line[static_cast<size_t>(b - 1)])) ++b;
    }
    if (length < b) {
      // Only blanks follow the break: the line keeps them and the next one is looked at.
      if (k + 1 > s.U) {
        st.ErrorFlag = 2;
        break;
      }
      ++k;
      length = Len(s.lines[k]);
      mark = MarkPosition(s.lines[k]);
      continue;
    }
    if (k + 1 > s.U) {
      st.ErrorFlag = 2;  // the overflow stays on the last line
      break;
    }
    ++k;
    const std::string overflow = s.lines[k - 1].substr(static_cast<size_t>(b - 1));
    if (StartsParagraph(s.lines[k])) {
      // The overflow is still in the line above at this point, so a refused insert loses none of
      // it.
      if (!InsertLine(s, k, overflow)) return k;
    } else {
      s.lines[k] = overflow + std::string(static_cast<size_t>(GetSentenceGap(overflow)), ' ') + s.lines[k];
    }
    // A cursor in the moved part goes with it: column 23 with b at 16 becomes column 8. LeftCol
    // then snaps to a multiple of Cols plus 1, and TopLine rises only as far as needed.
    if (k - 1 == st.CursorLine && st.CursorCol >= b) {
      st.CursorCol = static_cast<int16_t>(st.CursorCol - b + 1);
      st.LeftCol = static_cast<int16_t>((st.CursorCol - 1) / st.Cols * st.Cols + 1);
      st.CursorLine = static_cast<int16_t>(std::min(k, s.U));
      st.TopLine =
          static_cast<int16_t>(std::max(st.TopLine, static_cast<int16_t>(st.CursorLine - st.Rows + 1)));
    }
    length = Len(s.lines[k]);
    std::string& previous = s.lines[k - 1];
    previous.erase(static_cast<size_t>(b - 1));
    TrimTrailingBlanks(previous);
    RequestRedraw(s);
    mark = MarkPosition(s.lines[k]);
  }
  if (mark > 0 && mark <= Len(s.lines[k]) && s.lines[k][static_cast<size_t>(mark - 1)] == kParagraphMark) {
    s.lines[k].erase(static_cast<size_t>(mark - 1), 1);
  }
  return k;
}

void RefillFromLine(Session& s, int k0) {
  EditState& st = s.st;
  if (st.Margin == 0) return;
  int k = k0;
  while (k >= 1 && k < st.LineCount && k < s.U) {
    std::string& line = s.lines[k];
    if (line.find_first_not_of(std::string(" \0", 2)) == std::string::npos) return;
    std::string& next = s.lines[k + 1];
    const int mark = MarkPosition(next);
    // The mark goes even if no word is then pulled up.
    if (mark > 0) next.erase(static_cast<size_t>(mark - 1), 1);
    if (!next.empty() && IsBlankChar(next[0])) return;
    const int gap = GetSentenceGap(line);
    // On the first line only, after the margin grew: if more than one word would have fitted under
    // the old margin, wrapping did not end this line, and it is left alone.
    if (k == k0 && st.Margin > s.ed.lastWrapMargin) {
      const int before = Fit(next, s.ed.lastWrapMargin - Len(line) - gap + 1);
      if (before > 0 && HasBlankIn(next, before - 1)) return;
    }
    const int n = Fit(next, st.Margin - Len(line) - gap + 1);
    if (n == 0) {
      // An empty next line also lands here, and the blank test at the top ends the loop on the
      // next pass.
      ++k;
      continue;
    }
    if (k == k0 && st.Margin <= s.ed.lastWrapMargin && HasBlankIn(next, n - 1)) return;
    line += std::string(static_cast<size_t>(gap), ' ') + next.substr(0, static_cast<size_t>(n));
    // Blanks after the moved words are dropped, or the rest would look like the start of a
    // paragraph.
    const size_t rest = next.find_first_not_of(' ', static_cast<size_t>(n));
    next.erase(0, rest == std::string::npos ? next.size() : rest);
    RequestRedraw(s);
    if (next.empty()) {
      // k stays, so the same line can take words from the line that moves up.
      DeleteLine(s, k + 1);
      if (k > st.LineCount) return;
    } else {
      ++k;
    }
  }
}

void RewrapAll(Session& s) {
  int w = 1;
  // LineCount is read on each pass because wrapping can insert lines; a refused insert ends the
  // loop.
  while (w <= s.st.LineCount && !s.refused) {
    w = s.lines[w].empty() ? w + 1 : WrapFromLine(s, w) + 1;
  }
}

}  // namespace qedit
