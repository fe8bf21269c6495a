// What the editor does with the keys of typing, editing and movement.
#include <algorithm>
#include <string>

#include "common/devices.h"
#include "editor/edit_devices.h"
#include "editor/qedit_session.h"
#include "machine/hardware/memory.h"
#include "machine/pc.h"

namespace qedit {

namespace {

namespace scan {
// ActOnKey receives a key as a string: a single character goes to the typing and control-key
// handlers, and a zero byte followed by a scan code goes to ActOnExtended. The handlers work
// directly on the session's cursor, view and lines, then have either the cursor's row or the whole
// window drawn again. A cursor that has to move is erased first, while its old position is still
// known. With a margin set, changed text is wrapped or refilled afterwards. Wrapping may find the
// array full and set s.refused, so Type and Tab test that before moving the cursor. Keys without a
// handler set KeyNotHandled.
constexpr uint8_t kShiftTab = 15, kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                  kDown = 80, kPgDn = 81, kIns = 82, kDel = 83, kCtrlLeft = 115, kCtrlRight = 116,
                  kCtrlEnd = 117, kCtrlPgDn = 118, kCtrlHome = 119, kCtrlPgUp = 132;
}  // namespace scan

const std::string kDelimiters = " ^*()[]-=+,.<>/\\";

// Capped at 32767 so that the cast cannot turn a very long line into a negative length; columns
// and lengths are compared as int16_t throughout.
int16_t Len(const std::string& text) {
  return static_cast<int16_t>(std::min<size_t>(text.size(), 32767));
}

// Returns a reference into the array, so changes made through it alter the text itself.
std::string& CursorText(Session& s) {
  return s.lines[s.st.CursorLine];
}

// The character at a column, and whether it delimits words (a column after the end does).
bool IsDelimiterAt(const Session& s, int line, int column) {
  const std::string& text = LineAt(s, line);
  // Columns count from 1, so column 1 is text[0]. Treating both outsides as delimiters lets the
  // word moves stop at line ends without a test of their own.
  if (column < 1 || column > Len(text)) return true;
  return kDelimiters.find(text[static_cast<size_t>(column - 1)]) != std::string::npos;
}

// Takes the same key out of the buffer when it waits next: the move is then two steps.
int16_t Steps(Session& s, int16_t scanCode) {
  // The peek shows an extended key as its negated scan code: with Up (72), a waiting -72 gives two
  // steps. One waiting key at most is taken here; further repeats are left to DropHeldRepeats.
  if (PeekKeyboard(s.prog) != -scanCode) return 1;
  s.prog.pc.keyboard().ReadKey();
  return 2;
}

// Throws away the repeats of a held movement key that have queued up in the keyboard buffer, so that a
// held key never queues more than one step of work; a different key typed ahead stays.
void DropHeldRepeats(Session& s, uint8_t scanCode) {
  using namespace machine::bda;
  auto& pc = s.prog.pc;
  // An extended key is stored with its scan code in the high byte and zero in the low one, so Up
  // (72) is 0x4800. Comparing the whole word keeps a character key with the same scan code from
  // matching.
  const auto repeat = static_cast<uint16_t>(scanCode << 8);
  uint16_t head = pc.PeekWord(kSegment, kKeyboardHead);
  const uint16_t tail = pc.PeekWord(kSegment, kKeyboardTail);
  // Stops at the first different key, even if more repeats follow it, so keys typed ahead keep
  // their order. Head equal to tail means an empty buffer.
  while (head != tail && pc.PeekWord(kSegment, head) == repeat) {
    head = NextKeyboardSlot(head);
  }
  // Moving the head past the repeats discards them; the tail is left alone because new keys are
  // added there.
  pc.PokeWord(kSegment, kKeyboardHead, head);
}

void Type(Session& s, char c) {
  EditState& st = s.st;
  Editor& ed = s.ed;
  std::string& line = CursorText(s);
  // The last test concerns the bottom line of the array: once it is filled to the margin, there is
  // no line below to take the wrapped words. An ignored character still uses up a pending Ctrl+P.
  if (Len(line) >= kMaxTypedLength || st.CursorCol >= kMaxTypedLength ||
      (st.Margin != 0 && st.CursorLine >= s.U && Len(line) >= st.Margin)) {
    ed.ctrlP = false;
    return;
  }
  // Taken before the padding, so that added blanks don't count as text. With "ab" and the cursor
  // in column 5, the line grows to five characters and the new one replaces the fifth; comparing
  // with the padded length would insert it and leave a blank behind.
  const int16_t oldLength = Len(line);
  if (Len(line) < st.CursorCol) line.append(static_cast<size_t>(st.CursorCol - Len(line)), ' ');
  // Typing below the last used line extends the text down to the cursor.
  st.LineCount = std::max(st.LineCount, st.CursorLine);
  const auto at = static_cast<size_t>(st.CursorCol - 1);
  if (ed.insert && st.CursorCol <= oldLength) {
    line.insert(at, 1, c);
    DrawCursorRowFrom(s);
    // An insertion anywhere can push the end of the line over the margin, so wrapping is tried
    // each time. Overtyping lengthens the line just at its end, so there the cursor column
    // decides.
    if (st.Margin != 0) WrapFromLine(s, st.CursorLine);
  } else {
    line[at] = c;
    DrawCursorRowFrom(s);
    if (st.Margin != 0 && st.CursorCol > st.Margin) WrapFromLine(s, st.CursorLine);
  }
  // The caller undoes a refused change, so the cursor must still be where it was before the key.
  if (s.refused) return;
  EraseCursor(s);
  st.CursorCol = static_cast<int16_t>(st.CursorCol + 1);
  BringIntoView(s);
  st.Modified = -1;
  ed.lineEdited = true;
  ed.ctrlP = false;
}

void LineUp(Session& s) {
  EditState& st = s.st;
  st.CursorLine = static_cast<int16_t>(std::max(st.CursorLine - 1, 1));
  BringIntoView(s);
}

void Backspace(Session& s) {
  EditState& st = s.st;
  Editor& ed = s.ed;
  if (st.CursorCol > 1) {
    EraseCursor(s);
    // The cursor moves first, so from here on CursorCol is the column of the character to remove.
    st.CursorCol = static_cast<int16_t>(st.CursorCol - 1);
    std::string& line = CursorText(s);
    const auto at = static_cast<size_t>(st.CursorCol - 1);
    if (ed.insert) {
      if (at < line.size()) line.erase(at, 1);
      if (!line.empty()) st.Modified = -1;
      if (st.Margin != 0) RefillFromLine(s, st.CursorLine);
    } else if (st.CursorCol == Len(line)) {
      line.pop_back();
      st.Modified = -1;
    } else if (st.CursorCol < Len(line)) {
      line[at] = ' ';
      ed.lineEdited = true;
      st.Modified = -1;
    }
    if (st.CursorCol < st.LeftCol) {
      st.LeftCol = static_cast<int16_t>(st.LeftCol - 1);
      RequestRedraw(s);
    } else {
      DrawCursorRow(s);
    }
    return;
  }
  if (st.CursorLine <= 1) return;
  std::string& above = s.lines[st.CursorLine - 1];
  // At column 1 the line is joined to the one above. The gap and the new cursor column must be
  // worked out before the text is appended: with "abc" above and a gap of 1, the cursor goes to
  // column 5, where the joined text begins.
  const int16_t gap = GetSentenceGap(above);
  st.CursorCol = static_cast<int16_t>(gap + Len(above) + 1);
  above += std::string(static_cast<size_t>(gap), ' ') + CursorText(s);
  // Scrolls right just far enough to show the join: with 80 columns and the cursor in column 100,
  // LeftCol becomes at least 21.
  st.LeftCol = std::max<int16_t>(st.LeftCol, static_cast<int16_t>(st.CursorCol - st.Cols + 1));
  // CursorLine still names the lower line, whose text has been copied by now. LineUp has to come
  // after this, and the wrap after LineUp, so that it starts at the joined line.
  DeleteLine(s, st.CursorLine);
  EraseCursor(s);
  LineUp(s);
  RequestRedraw(s);
  if (st.Margin != 0) WrapFromLine(s, st.CursorLine);
  st.Modified = -1;
}

void Enter(Session& s) {
  EditState& st = s.st;
  if (st.CursorLine >= s.U) return;
  std::string& line = CursorText(s);
  const int16_t j = static_cast<int16_t>(CountLeadingBlanks(line) + 1);
  // Without insert mode, or with every line of the array in use, Enter moves the cursor down and
  // leaves the text as it is.
  if (s.ed.insert && st.LineCount < s.U) {
    const auto at = std::min(static_cast<size_t>(st.CursorCol - 1), line.size());
    std::string rest = line.substr(at);
    TrimTrailingBlanks(rest);
    // The new line takes over the indentation, but no more of it than lies left of the cursor. For
    // four blanks and "foo" split at column 3, two blanks go in front of a rest that still starts
    // with two, so the indentation stays four.
    const std::string fresh = std::string(static_cast<size_t>(std::min(j, st.CursorCol) - 1), ' ') + rest;
    line.erase(at);
    TrimTrailingBlanks(line);
    // Appended after the trimming, so that no blanks stand between the text and the mark.
    line += s.ed.markText;
    InsertLine(s, st.CursorLine + 1, fresh);
    st.Modified = -1;
  }
  // An empty line without indentation gives no column to align with, so the cursor keeps its
  // column there.
  if (j > 1 || !LineAt(s, st.CursorLine).empty()) st.CursorCol = j;
  EraseCursor(s);
  st.CursorLine = static_cast<int16_t>(std::min(st.CursorLine + 1, s.U));
  BringIntoView(s);
  RequestRedraw(s);
}

void Tab(Session& s) {
  EditState& st = s.st;
  EraseCursor(s);
  // The next stop lies one past a multiple of TabSize: with 8, columns 1 to 8 lead to 9, and
  // column 9 leads to 17. The cap keeps the stop at 247 or less for that size.
  const int16_t stop = static_cast<int16_t>(
      std::min((st.CursorCol + st.TabSize - 1) / st.TabSize * st.TabSize + 1, 255 - st.TabSize));
  if (st.Margin != 0 && stop > st.Margin) return;
  std::string& line = CursorText(s);
  // Because of the cap, the stop can lie left of the cursor, as from column 250 with a TabSize of
  // 8. The last test keeps that negative difference from becoming a huge count of blanks.
  if (s.ed.insert && st.CursorCol <= Len(line) && stop > st.CursorCol) {
    line.insert(static_cast<size_t>(st.CursorCol - 1), static_cast<size_t>(stop - st.CursorCol), ' ');
    if (st.Margin != 0) WrapFromLine(s, st.CursorLine);
    st.Modified = -1;
  }
  if (s.refused) return;
  st.CursorCol = stop;
  if (stop >= st.LeftCol + st.Cols) {
    st.LeftCol = static_cast<int16_t>(st.LeftCol + st.TabSize);
    BringIntoView(s);
    RequestRedraw(s);
  } else {
    DrawCursorRow(s);
  }
}

void ShiftTab(Session& s) {
  EditState& st = s.st;
  // Subtracting 2 makes a cursor already on a stop go to the one before: with TabSize 8, column 9
  // leads to 1, and column 10 to 9.
  const int16_t stop =
      static_cast<int16_t>(st.CursorCol > 1 ? (st.CursorCol - 2) / st.TabSize * st.TabSize + 1 : 1);
  std::string& line = CursorText(s);
  if (s.ed.insert && st.CursorCol <= Len(line) && stop < st.CursorCol) {
    const auto from = static_cast<size_t>(stop - 1);
    // Whatever stands between the stop and the cursor is removed, text as well as blanks.
    if (from < line.size()) line.erase(from, static_cast<size_t>(st.CursorCol - stop));
    if (st.Margin != 0) RefillFromLine(s, st.CursorLine);
    st.Modified = -1;
  }
  EraseCursor(s);
  st.CursorCol = stop;
  if (st.LeftCol > stop) {
    st.LeftCol = stop;
    RequestRedraw(s);
  } else {
    DrawCursorRow(s);
  }
}

void Delete(Session& s) {
  EditState& st = s.st;
  std::string& line = CursorText(s);
  if (Len(line) < st.CursorCol) {
    // Fills the line up to the column before the cursor, so that the next line's text starts right
    // at the cursor. For "ab" and column 5, two blanks are added.
    line.append(static_cast<size_t>(st.CursorCol - 1 - Len(line)), ' ');
    if (st.CursorLine < s.U) {
      const std::string& next = s.lines[st.CursorLine + 1];
      // The next line loses its indentation in the join, and its text must be copied before
      // DeleteLine removes it.
      line += next.substr(std::min(static_cast<size_t>(CountLeadingBlanks(next)), next.size()));
      DeleteLine(s, st.CursorLine + 1);
    }
    RequestRedraw(s);
    if (st.Margin != 0) {
      // The joined line may be longer than the margin, so it is wrapped before the lines below are
      // refilled.
      WrapFromLine(s, st.CursorLine);
      RefillFromLine(s, st.CursorLine);
    }
  } else {
    line.erase(static_cast<size_t>(st.CursorCol - 1), 1);
    DrawCursorRow(s);
    if (st.Margin != 0) RefillFromLine(s, st.CursorLine);
  }
  st.Modified = -1;
  s.ed.lineEdited = true;
}

void CtrlY(Session& s) {
  EditState& st = s.st;
  if (st.CursorLine > st.LineCount) return;
  DeleteLine(s, st.CursorLine);
  WaitTicks(s.prog, 1);
  RequestRedraw(s);
  if (st.LineCount != 0) st.Modified = -1;
}

void CtrlN(Session& s) {
  // The empty line takes the cursor's place and the old line moves down. When the array is full,
  // InsertLine has already marked the key as refused and nothing else may change.
  if (!InsertLine(s, s.st.CursorLine, "")) return;
  RequestRedraw(s);
  s.st.Modified = -1;
}

void UpDown(Session& s, bool down, uint8_t scanCode) {
  EditState& st = s.st;
  EraseCursor(s);
  // Must come before DropHeldRepeats, which would otherwise discard the repeat that makes this a
  // double step.
  const int16_t steps = Steps(s, scanCode);
  st.CursorLine =
      static_cast<int16_t>(down ? std::min(st.CursorLine + steps, s.U) : std::max(st.CursorLine - steps, 1));
  BringIntoView(s);
  DropHeldRepeats(s, scanCode);
}

void CtrlLeft(Session& s) {
  EditState& st = s.st;
  EraseCursor(s);
  do {
    if (st.CursorCol == 1 && st.CursorLine > 1) {
      st.CursorLine = static_cast<int16_t>(st.CursorLine - 1);
      st.CursorCol = std::max<int16_t>(1, Len(CursorText(s)));
      // Cleared here, in CtrlRight and in MoveLeftRight when a sideways move carries the cursor
      // over to another line.
      s.ed.blockHasWidth = false;
    }
    while (st.CursorCol > 1 && IsDelimiterAt(s, st.CursorLine, st.CursorCol - 1)) --st.CursorCol;
    while (st.CursorCol > 1 && !IsDelimiterAt(s, st.CursorLine, st.CursorCol - 1)) --st.CursorCol;
  } while (st.CursorLine > 1 && IsDelimiterAt(s, st.CursorLine, st.CursorCol));
  BringIntoView(s);
}

void CtrlRight(Session& s) {
  EditState& st = s.st;
  EraseCursor(s);
  while (true) {
    // Skips the rest of the word and then the delimiters: in "foo bar", column 2 leads to 5. The
    // length is read again on each pass because the line may have changed.
    const int16_t length = Len(CursorText(s));
    while (st.CursorCol <= length && !IsDelimiterAt(s, st.CursorLine, st.CursorCol)) ++st.CursorCol;
    while (st.CursorCol <= length && IsDelimiterAt(s, st.CursorLine, st.CursorCol)) ++st.CursorCol;
    if (st.CursorCol <= length || st.CursorLine >= st.LineCount || st.CursorLine >= s.U) break;
    st.CursorLine = static_cast<int16_t>(st.CursorLine + 1);
    st.CursorCol = 1;
    s.ed.blockHasWidth = false;
    // A word in column 1 is already the goal; another pass would skip over it. Empty lines and
    // leading delimiters do need that pass.
    if (!IsDelimiterAt(s, st.CursorLine, 1)) break;
  }
  BringIntoView(s);
}

void Home(Session& s) {
  EditState& st = s.st;
  int16_t j = static_cast<int16_t>(CountLeadingBlanks(CursorText(s)) + 1);
  // A second Home goes on to column 1: in a line with three leading blanks the cursor alternates
  // between columns 4 and 1.
  if (j == st.CursorCol) j = 1;
  EraseCursor(s);
  st.CursorCol = j;
  BringIntoView(s);
}

void End(Session& s) {
  EditState& st = s.st;
  const std::string& line = CursorText(s);
  EraseCursor(s);
  // Leaves room for the sentence gap after the text; Type fills it with blanks once a character is
  // typed there.
  st.CursorCol = static_cast<int16_t>(Len(line) + GetSentenceGap(line) + 1);
  BringIntoView(s);
}

void PageUp(Session& s) {
  EditState& st = s.st;
  if (st.TopLine <= 1) return;
  EraseCursor(s);
  const int16_t top = std::max<int16_t>(1, static_cast<int16_t>(st.TopLine - st.Rows));
  st.CursorLine = static_cast<int16_t>(std::max(1, st.CursorLine - (st.TopLine - top)));
  st.TopLine = top;
  RequestRedraw(s);
}

void PageDown(Session& s) {
  EditState& st = s.st;
  EraseCursor(s);
  if (st.TopLine > s.U - 2 * st.Rows) {
    const int16_t top = static_cast<int16_t>(std::max(1, s.U - st.Rows + 1));
    st.CursorLine = static_cast<int16_t>(std::min(s.U, std::max(1, st.CursorLine + top - st.TopLine)));
    st.TopLine = top;
  } else {
    st.TopLine = static_cast<int16_t>(st.TopLine + st.Rows);
    st.CursorLine = static_cast<int16_t>(std::min(st.CursorLine + st.Rows, s.U));
  }
  RequestRedraw(s);
}

void CtrlPageDown(Session& s) {
  EditState& st = s.st;
  if (st.TopLine > s.U - st.Rows || st.LineCount <= 0) return;
  EraseCursor(s);
  st.CursorLine = st.LineCount;
  if (st.LineCount - st.TopLine < 1 || st.LineCount - st.TopLine >= st.Rows) {
    st.TopLine = static_cast<int16_t>(std::max(1, st.LineCount - st.Rows + 1));
    RequestRedraw(s);
  }
  st.CursorCol = static_cast<int16_t>(Len(CursorText(s)) + 1);
  if (st.CursorCol < st.LeftCol) {
    st.LeftCol = static_cast<int16_t>(std::max(1, st.CursorCol - st.Cols + 1));
    RequestRedraw(s);
  } else if (st.CursorCol >= st.LeftCol + st.Cols) {
    st.LeftCol = static_cast<int16_t>(st.CursorCol - st.Cols + 1);
    RequestRedraw(s);
  }
}

void ActOnExtended(Session& s, uint8_t code) {
  EditState& st = s.st;
  switch (code) {
    case scan::kShiftTab:
      return ShiftTab(s);
    case scan::kHome:
      return Home(s);
    case scan::kUp:
      return UpDown(s, false, code);
    case scan::kDown:
      return UpDown(s, true, code);
    case scan::kPgUp:
      return PageUp(s);
    case scan::kPgDn:
      return PageDown(s);
    case scan::kLeft:
    case scan::kRight:
      // Steps runs before the move and may take one repeat; what is still queued is dropped after
      // it.
      MoveLeftRight(s, code == scan::kRight, Steps(s, code));
      return DropHeldRepeats(s, code);
    case scan::kEnd:
      return End(s);
    case scan::kIns:
      s.ed.insert = !s.ed.insert;
      return DrawCursor(s, false);
    case scan::kDel:
      return Delete(s);
    case scan::kCtrlLeft:
      return CtrlLeft(s);
    case scan::kCtrlRight:
      return CtrlRight(s);
    case scan::kCtrlEnd:
    case scan::kCtrlHome:
      EraseCursor(s);
      st.CursorLine = static_cast<int16_t>(code == scan::kCtrlHome ? st.TopLine : st.TopLine + st.Rows - 1);
      // The window's bottom row can lie beyond the end of the array, so the line is brought back
      // into 1 to U.
      st.CursorLine = static_cast<int16_t>(std::clamp<int>(st.CursorLine, 1, s.U));
      return;
    case scan::kCtrlPgDn:
      return CtrlPageDown(s);
    case scan::kCtrlPgUp:
      EraseCursor(s);
      st.CursorLine = st.CursorCol = st.TopLine = st.LeftCol = 1;
      return RequestRedraw(s);
    default:
      st.KeyNotHandled = -1;
  }
}

}  // namespace

void MoveLeftRight(Session& s, bool right, int16_t steps) {
  EditState& st = s.st;
  EraseCursor(s);
  if (!right) {
    // A double step from column 2 stops at column 1. Going over to the line above takes a further
    // key, and happens just with a margin set.
    if (st.CursorCol > 1) {
      st.CursorCol = static_cast<int16_t>(std::max(1, st.CursorCol - steps));
      BringIntoView(s);
    } else if (st.CursorLine > 1 && st.Margin != 0) {
      st.CursorCol = st.Margin;
      st.LeftCol = static_cast<int16_t>(std::max(1, st.Margin - st.Cols + 1));
      LineUp(s);
      RequestRedraw(s);
      s.ed.blockHasWidth = false;
    }
    return;
  }
  if (st.CursorCol >= kMaxTypedLength) return;
  st.CursorCol = static_cast<int16_t>(std::min(st.CursorCol + steps, 255));
  BringIntoView(s);
  // With a margin the right arrow runs on into the next line: for margin 65, a step from column 65
  // leads to column 1 below. On the last line of the array it returns to column 1 of that same
  // line.
  if (st.Margin != 0 && st.CursorCol > st.Margin) {
    st.CursorCol = 1;
    st.LeftCol = 1;
    st.CursorLine = static_cast<int16_t>(std::min(st.CursorLine + 1, s.U));
    BringIntoView(s);
    RequestRedraw(s);
    s.ed.blockHasWidth = false;
  }
}

void ActOnKey(Session& s, const std::string& key) {
  EditState& st = s.st;
  if (key.empty()) return;
  // After Ctrl+P the next single character is typed as it is, even a control code such as 13, so
  // this test must precede the switch. Type ends that state; an extended key leaves it in force.
  if (key.size() == 1 && s.ed.ctrlP) return Type(s, key[0]);
  if (key.size() == 2 && key[0] == '\0') return ActOnExtended(s, static_cast<uint8_t>(key[1]));
  if (key.size() != 1) {
    st.KeyNotHandled = -1;
    return;
  }
  // Unsigned, so that characters from 128 up pass the test for 32 and are typed.
  const auto c = static_cast<uint8_t>(key[0]);
  switch (c) {
    case 8:
      return Backspace(s);
    case 9:
      return Tab(s);
    case 13:
      return Enter(s);
    case 14:
      return CtrlN(s);
    case 16:
      s.ed.ctrlP = true;
      s.ed.lineEdited = true;
      return;
    case 25:
      return CtrlY(s);
    default:
      if (c >= 32) return Type(s, key[0]);
      st.KeyNotHandled = -1;
  }
}

}  // namespace qedit
