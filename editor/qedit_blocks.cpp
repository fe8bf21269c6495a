// Column blocks: marking with Shift and the movement keys, copying into the clipboard, removing the
// block's columns, pasting, printing the clipboard, and the dashed outline of the block being marked.
#include <algorithm>
#include <string>

#include "common/colours.h"
#include "editor/qedit_session.h"
#include "machine/pc.h"

using namespace colour;

namespace qedit {

namespace {

constexpr uint8_t kF1 = 59;
constexpr uint8_t kInsScan = 82;
constexpr uint8_t kDelScan = 83;

bool IsMarkingMove(uint8_t scan) {
  for (const uint8_t move : {72, 80, 75, 77, 71, 79, 73, 81, 115, 116}) {
    if (scan == move) return true;
  }
  return false;
}

// A keypad digit typed with Shift as the movement key it stands for (0 when it is none).
uint8_t KeypadMove(char c) {
  switch (c) {
    case '1':
      return 79;
    case '2':
      return 80;
    case '3':
      return 81;
    case '4':
      return 75;
    case '6':
      return 77;
    case '7':
      return 71;
    case '8':
      return 72;
    case '9':
      return 73;
    default:
      return 0;
  }
}

// Copies lines top .. bottom, columns left .. right (no columns when the block has no width), into the
// clipboard; false, with the key dropped, when the block is too large.
bool CopyRegion(Session& s, int16_t top, int16_t left, int16_t bottom, int16_t right, bool hasWidth,
                std::string& key) {
  EditState& st = s.st;
  Editor& ed = s.ed;
  // The block words are stored even if the copy is then refused. BlockTop 0 marks that case, and
  // Paste inserts nothing while it stands, although the clipboard still holds its former block.
  st.BlockTop = top;
  st.BlockLeft = left;
  st.BlockBottom = bottom;
  st.BlockRight = right;
  st.BlockValid = hasWidth ? -1 : 0;
  const int h = bottom - top + 1;
  const int w = hasWidth ? std::max(right - left + 1, 0) : 0;
  // The product is taken in 64 bits, so a tall, wide block cannot overflow before it is compared
  // with the limits.
  const int64_t size = int64_t{w} * h;
  if (size > kLargestBlock || size + kClipboardReserve > ed.budgets.clipboardBytes) {
    st.ErrorFlag = 1;
    st.BlockTop = 0;
    key.clear();
    return false;
  }
  ClipboardBlock& clip = ed.clipboard;
  clip.width = static_cast<int16_t>(w);
  clip.height = static_cast<int16_t>(h);
  clip.characters = 0;
  for (int line = top; line <= bottom; ++line) {
    const int length = static_cast<int>(LineAt(s, line).size());
    // Counts the characters really present. A line of 12 characters with left = 5 and w = 10 adds
    // 8, and a line ending before column 5 adds 0. Paste compares this sum with the free space.
    clip.characters += std::clamp(length - left + 1, 0, w);
  }
  FillLineBuffer(s.lines, top, h, left, w, clip.buffer);
  st.ClipboardFull = -1;
  if (ed.profile.keepsDialText) {
    const std::string& first = LineAt(s, top);
    const auto from = static_cast<size_t>(left - 1);
    // The test on from is needed because substr throws when it starts beyond the end of the
    // string.
    s.prog.settings.DialText = from < first.size() ? first.substr(from, static_cast<size_t>(w)) : "";
  }
  return true;
}

// Copies the marked block and ends marking.
bool CopyBlock(Session& s, std::string& key) {
  EditState& st = s.st;
  Editor& ed = s.ed;
  // Marking ends even when the copy is refused, so the next marking key sets a new anchor.
  ed.marking = false;
  RequestRedraw(s);
  // The cursor's own column is left out to the right of the anchor, but the anchor's column is
  // always in. From anchor 5, a cursor at 9 gives columns 5 .. 8, a cursor at 3 gives 3 .. 5, and
  // a cursor still at 5 gives that one column.
  return CopyRegion(s, std::min(ed.anchorLine, st.CursorLine), std::min(st.CursorCol, ed.anchorCol),
                    std::max(ed.anchorLine, st.CursorLine),
                    std::max<int16_t>(static_cast<int16_t>(st.CursorCol - 1), ed.anchorCol), ed.blockHasWidth,
                    key);
}

// Works from the block words that CopyRegion stored, so it must follow a successful copy of the
// same block.
void RemoveBlock(Session& s, std::string& key) {
  EditState& st = s.st;
  st.DeleteBlockRequest = 0;
  if (st.BlockValid != 0) {
    for (int line = st.BlockTop; line <= std::min<int>(st.BlockBottom, s.U); ++line) {
      std::string& text = s.lines[line];
      const auto from = static_cast<size_t>(st.BlockLeft - 1);
      // A line that ends before the block is left alone, and erase stops at the line's end when
      // the block is wider than the text.
      if (from < text.size()) text.erase(from, static_cast<size_t>(st.BlockRight - st.BlockLeft + 1));
      TrimTrailingBlanks(text);
    }
  }
  st.LineCount = FindLastUsedElement(s.lines, s.U);
  st.CursorLine = st.BlockTop;
  st.CursorCol = st.BlockLeft;
  // The view returns to where marking began, unless the block's corner lies above or to the left
  // of that.
  st.TopLine = std::min(s.ed.anchorTop, st.CursorLine);
  st.LeftCol = std::min(s.ed.anchorLeft, st.CursorCol);
  if (st.Margin != 0) {
    // The columns are already gone when the copy for undoing is made, so a refused rewrap brings
    // back the text without the block, not the block itself.
    Guarded(s, true, [&] {
      WrapFromLine(s, st.CursorLine);
      RefillFromLine(s, st.CursorLine);
    });
  }
  key = edit_key::kBlockDone;
  st.Modified = -1;
  RequestRedraw(s);
}

// Pastes rows of several lines: each row goes to the next line, on an empty line inserted for it when
// the line's text reaches into the row's columns.
void PasteRows(Session& s) {
  EditState& st = s.st;
  const ClipboardBlock& clip = s.ed.clipboard;
  const auto w = static_cast<size_t>(clip.width);
  const auto column = static_cast<size_t>(st.CursorCol);
  for (int i = 1; i <= clip.height; ++i) {
    const int p = st.CursorLine + i - 1;
    // Rows that would land on the array's last element or beyond are skipped without an error.
    if (p >= s.U) continue;
    const std::string row = clip.buffer.substr(static_cast<size_t>(i - 1) * w, w);
    bool append = true;
    if (s.lines[p].size() >= column) {
      const auto leading = static_cast<size_t>(CountLeadingBlanks(s.lines[p]));
      // Blank room is reused only if it covers the whole block. At column 5 with w = 3, a line
      // with 7 leading blanks is overwritten in columns 5 .. 7; with 6 its text starts at column
      // 7, so an empty line is inserted.
      if (leading < column + w - 1) {
        // The refusal is noted in the session, and the Guarded call in Paste then takes back the
        // rows already pasted.
        if (!InsertLine(s, p, "")) return;
      } else {
        append = false;
      }
    }
    if (FreeStringSpace(s) < kStringSpaceReserve) {
      s.prog.pc.Beep();
      st.ErrorFlag = 1;
      // Running short of space is not a refusal: the rows pasted so far stay.
      break;
    }
    if (row.find_first_not_of(' ') != std::string::npos) {
      std::string& line = s.lines[p];
      if (append) {
        if (line.size() < column - 1) line.append(column - 1 - line.size(), ' ');
        line += row;
        TrimTrailingBlanks(line);
      } else {
        line.replace(column - 1, w, row);
      }
    }
    // InsertLine decides by LineCount for the next row, so it must include this row even if it was
    // blank. The recount after the loop drops blank rows from the end.
    st.LineCount = std::max<int16_t>(st.LineCount, static_cast<int16_t>(p));
  }
  st.LineCount = FindLastUsedElement(s.lines, s.U);
}

void Paste(Session& s, std::string& key) {
  EditState& st = s.st;
  const ClipboardBlock& clip = s.ed.clipboard;
  st.PasteRequest = 0;
  // The key is replaced even if nothing gets pasted, so the next step does not take the paste key
  // for typing.
  key = edit_key::kBlockDone;
  // The reserve must still be free after the paste, so the block has to be smaller than what lies
  // above it.
  if (FreeStringSpace(s) - kStringSpaceReserve <= clip.characters) {
    s.prog.pc.Beep();
    st.ErrorFlag = 1;
    return;
  }
  if (st.BlockTop == 0) return;
  if (clip.width > 0 && clip.height == 1) {
    std::string& line = s.lines[st.CursorLine];
    const auto column = static_cast<size_t>(st.CursorCol);
    if (line.size() < column - 1) line.append(column - 1 - line.size(), ' ');
    // A block of one row goes into the line and pushes the rest right, where PasteRows would use a
    // line of its own: XY pasted at column 3 of abcdef gives abXYcdef.
    line.insert(column - 1, clip.buffer.substr(0, static_cast<size_t>(clip.width)));
    TrimTrailingBlanks(line);
    st.LineCount = std::max(st.LineCount, st.CursorLine);
    if (st.Margin != 0) Guarded(s, true, [&] { WrapFromLine(s, st.CursorLine); });
  } else if (clip.width > 0) {
    Guarded(s, true, [&] { PasteRows(s); });
  }
  RequestRedraw(s);
  st.Modified = -1;
}

// Ctrl+Y: the cursor line, as wide as it is, goes into the clipboard before it is deleted.
void CopyCursorLine(Session& s, std::string& key) {
  const int16_t line = s.st.CursorLine;
  const auto length = static_cast<int16_t>(std::min<size_t>(LineAt(s, line).size(), 32767));
  s.ed.blockHasWidth = true;
  // If the line is too large for the clipboard the key comes back empty, so the step has no key
  // left to delete the line with. An empty line gives right = 0 and a block without width, which
  // pastes as nothing.
  CopyRegion(s, line, 1, line, length, true, key);
}

void DashedLine(Session& s, int x1, int y1, int x2, int y2, int colour) {
  auto& graphics = s.prog.pc.graphics();
  if (y1 == y2) {
    // Dashes of 8 pixels start every 16, and the last is cut at the end: from 8 to 40 they cover 8
    // .. 15, 24 .. 31 and 40.
    for (int x = x1; x <= x2; x += 16) graphics.Line(x, y1, std::min(x + 7, x2), y1, colour);
  } else {
    for (int y = y1; y <= y2; y += 16) graphics.Line(x1, y, x1, std::min(y + 7, y2), colour);
  }
}

void DashedBox(Session& s, int x1, int y1, int x2, int y2, int colour) {
  DashedLine(s, x1, y1, x2, y1, colour);
  DashedLine(s, x1, y2, x2, y2, colour);
  DashedLine(s, x1, y1, x1, y2, colour);
  DashedLine(s, x2, y1, x2, y2, colour);
}

}  // namespace

void StartMarking(Session& s) {
  EditState& st = s.st;
  Editor& ed = s.ed;
  ed.marking = true;
  ed.anchorLine = st.CursorLine;
  ed.anchorCol = st.CursorCol;
  ed.anchorTop = st.TopLine;
  ed.anchorLeft = st.LeftCol;
  ed.blockHasWidth = true;
  st.BlockMarked = -1;
}

// Runs after a key is read and before it is acted on. Since Shift+movement starts marking here,
// the anchor is the cursor's place before the move. The block work may empty or replace the key,
// and the step then sees that result.
void PreprocessKey(Session& s, std::string& key) {
  EditState& st = s.st;
  Editor& ed = s.ed;
  const bool shift = s.shiftAtKey;
  if (shift && key.size() == 1) {
    // Digits are translated first, so the tests below see one form of each movement key. Shift
    // with 0 or the point is tested separately for pasting and deleting.
    if (const uint8_t move = KeypadMove(key[0]); move != 0) key = Extended(move);
  }
  // Both answers are taken before the marking branch, which may change the key. A paste key
  // pressed while marking therefore copies the block first and then pastes that same block.
  const bool pasteKey =
      (shift && (IsExtended(key, kInsScan) || IsCharacter(key, '0'))) || st.PasteRequest != 0;
  const bool deleteKey = IsExtended(key, kDelScan) || (shift && IsCharacter(key, '.'));
  if (shift && key.size() == 2 && key[0] == '\0' && IsMarkingMove(static_cast<uint8_t>(key[1]))) {
    if (!ed.marking) StartMarking(s);
  } else if (ed.marking) {
    if (IsCharacter(key, '\x1B')) {
      ed.marking = false;
      key = edit_key::kBlockDone;
      RequestRedraw(s);
    } else if (deleteKey || st.DeleteBlockRequest != 0) {
      // The text is removed only after the copy succeeded, so a block too large for the clipboard
      // is not lost.
      if (CopyBlock(s, key)) RemoveBlock(s, key);
    } else if (!key.empty() && !IsExtended(key, kF1) && key != edit_key::kPointer) {
      CopyBlock(s, key);
    }
  }
  // A request made while nothing is marked is dropped here rather than kept for a later block.
  st.DeleteBlockRequest = 0;
  if (IsCharacter(key, '\x19')) CopyCursorLine(s, key);
  if (pasteKey) Paste(s, key);
  if (!ed.profile.printKey.empty() && key == ed.profile.printKey && st.ClipboardFull != 0 &&
      ed.profile.printClipboard) {
    ed.profile.printClipboard(s.prog, ed.clipboard);
    ForgetShownRows(s);
    RequestRedraw(s);
  }
}

void DrawBlockOutline(Session& s) {
  const EditState& st = s.st;
  Editor& ed = s.ed;
  if (!ed.blockHasWidth) return;
  const int top = std::min(ed.anchorLine, st.CursorLine), bottom = std::max(ed.anchorLine, st.CursorLine);
  const int left = std::min(st.CursorCol, ed.anchorCol);
  // The same column rule as in CopyBlock, so the outline shows exactly what would be copied.
  const int right = std::max<int>(st.CursorCol - 1, ed.anchorCol);
  if (right < st.LeftCol || bottom < st.TopLine) return;
  const int firstRow = std::max(top, static_cast<int>(st.TopLine)) - st.TopLine + st.ScreenRow;
  const int lastRow = std::min(bottom, st.TopLine + st.Rows - 1) - st.TopLine + st.ScreenRow;
  const int firstCol = std::max(left, static_cast<int>(st.LeftCol)) - st.LeftCol + st.ScreenCol;
  const int lastCol = std::min(right, st.LeftCol + st.Cols - 1) - st.LeftCol + st.ScreenCol;
  if (firstRow > lastRow || firstCol > lastCol) return;
  // The old box is painted black at its stored corners, since the cursor may have moved since it
  // was drawn.
  if (ed.outlineShown) DashedBox(s, ed.outlineX1, ed.outlineY1, ed.outlineX2, ed.outlineY2, kBlack);
  ed.outlineX1 = static_cast<int16_t>(firstCol * 8 - 8);
  ed.outlineY1 = static_cast<int16_t>(firstRow * 16 - 16);
  ed.outlineX2 = static_cast<int16_t>(lastCol * 8);
  ed.outlineY2 = static_cast<int16_t>(lastRow * 16 - 1);
  DashedBox(s, ed.outlineX1, ed.outlineY1, ed.outlineX2, ed.outlineY2, kLightCyan);
  ed.outlineShown = true;
  // The dashes run through text cells, so the rows no longer match their record and have to be
  // drawn anew.
  ForgetShownRows(s);
}

}  // namespace qedit
