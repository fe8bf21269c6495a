// The left mouse button in the editor: hot zones, clicks and drags in the text (which mark a block and
// scroll the window when the pointer leaves it), the scroll bars' arrows, tracks and thumbs, and the drag
// of the ruler's margin marker.
#include <algorithm>
#include <string>

#include "common/colours.h"
#include "common/devices.h"
#include "editor/edit_devices.h"
#include "editor/qedit_session.h"

using namespace colour;

namespace qedit {

namespace {

using Drag = Editor::Drag;

// ActOnMouse polls the left button and turns its pixel position into a screen row and column. A
// new press goes first to the hot zones, then to Press, which places the cursor or picks the kind
// of drag that lasts until release. While the button is held, each call runs the handler of that
// drag, which moves the cursor, view or margin and reports this through key. Handlers that follow
// movement compare the pointer with its cell from the previous call, while scrolling and held
// arrows are paced by the clock.
constexpr int32_t kFirstRepeatMs = 300;
constexpr int32_t kRepeatMs = 50;

int32_t NowMs(Session& s) {
  // The clock makes 18.2 ticks a second, so 182 ticks give 10000 ms. The product needs 64 bits
  // because it would overflow 32 after about three hours of ticks. One tick is some 55 ms, so a
  // delay of kRepeatMs is over at the next tick.
  return static_cast<int32_t>(int64_t{ReadTickCount(s.prog)} * 10000 / 182);
}

int RightColumn(const EditState& st) {
  return st.ScreenCol + st.Cols;
}

// The number of columns the horizontal bar stands for. Drawing position and dragging both scale by
// it, so they must use the same value.
int ThumbWidth(const EditState& st) {
  return st.Margin != 0 ? st.Margin + 1 : 256;
}

int VerticalThumbRow(const EditState& st) {
  const int t =
      st.LineCount < st.Rows ? 0 : std::min(st.CursorLine * (st.Rows - 3) / st.LineCount, st.Rows - 3);
  return st.ScreenRow + t + 1;
}

int HorizontalThumbColumn(const EditState& st) {
  // The left arrow is at offset 8 and the track starts at 9. With 80 columns, no margin and the
  // cursor in column 100, the thumb is at offset 9 + 27 = 36; the cap keeps it left of the right
  // arrow at 79.
  return st.ScreenCol + 9 + std::min((st.Cols - 10) * st.CursorCol / ThumbWidth(st), st.Cols - 11);
}

bool InText(const EditState& st, int row, int col) {
  return row >= st.ScreenRow && row < st.ScreenRow + st.Rows && col >= st.ScreenCol &&
         col < st.ScreenCol + st.Cols;
}

void Press(Session& s, std::string& key) {
  EditState& st = s.st;
  Editor& ed = s.ed;
  const int row = st.MouseRow, col = st.MouseCol, r = RightColumn(st);
  const int statusRow = st.ScreenRow + st.Rows;
  // The default for presses outside the text, even those that hit nothing; Repeat checks the
  // position itself and ignores these.
  ed.drag = Drag::kRepeat;
  ed.repeatArrow = false;
  if (InText(st, row, col)) {
    ed.drag = Drag::kText;
    EraseCursor(s);
    st.CursorLine = static_cast<int16_t>(std::min(row + st.TopLine - st.ScreenRow, s.U));
    st.CursorCol = static_cast<int16_t>(std::min(col + st.LeftCol - st.ScreenCol, 256));
    key = ed.marking ? edit_key::kPointerBlock : edit_key::kPointer;
    if (!ed.marking) {
      // Remembers where the press happened and what the window showed, because a block is begun
      // only once the pointer moves, when the cursor has to start from here.
      ed.anchorLine = st.CursorLine;
      ed.anchorCol = st.CursorCol;
      ed.anchorTop = st.TopLine;
      ed.anchorLeft = st.LeftCol;
    }
  } else if (st.Framed != 0 && col == r && row >= st.ScreenRow && row < statusRow) {
    ed.repeatArrow = row == st.ScreenRow || row == statusRow - 1;
    // The thumb can be dragged only while the text is longer than the window; otherwise the press
    // remains a repeat, which does nothing on the thumb.
    if (!ed.repeatArrow && row == VerticalThumbRow(st) && st.Rows < st.LineCount)
      ed.drag = Drag::kVerticalThumb;
  } else if (st.Framed != 0 && row == statusRow && col >= st.ScreenCol - 1 && col <= r) {
    ed.repeatArrow = col == st.ScreenCol + 8 || col == r - 1;
    if (col == HorizontalThumbColumn(st)) ed.drag = Drag::kHorizontalThumb;
  } else if (st.Framed != 0 && row == st.ScreenRow - 1 && col >= st.ScreenCol - 1 && col <= r &&
             st.Margin != 0 && st.LeftCol <= st.Margin && st.Margin < st.LeftCol + st.Cols &&
             col == st.ScreenCol + st.Margin - st.LeftCol) {
    ed.drag = Drag::kMargin;
  }
  st.MouseClicks = 0;
}

void DragText(Session& s, std::string& key) {
  EditState& st = s.st;
  Editor& ed = s.ed;
  if (st.MouseRow != ed.pointerRow || st.MouseCol != ed.pointerCol) {
    if (!ed.marking) {
      // StartMarking works from the session's cursor and view, so the place of the press is put
      // there for the call and the present values are restored after it.
      const int16_t line = st.CursorLine, col = st.CursorCol, top = st.TopLine, left = st.LeftCol;
      st.CursorLine = ed.anchorLine;
      st.CursorCol = ed.anchorCol;
      st.TopLine = ed.anchorTop;
      st.LeftCol = ed.anchorLeft;
      StartMarking(s);
      st.CursorLine = line, st.CursorCol = col, st.TopLine = top, st.LeftCol = left;
    }
    EraseCursor(s);
    // The cursor follows the pointer no further than the window's edge; going beyond it is left to
    // the timed scrolling below.
    const int row = std::clamp<int>(st.MouseRow, st.ScreenRow, st.ScreenRow + st.Rows - 1);
    const int col = std::clamp<int>(st.MouseCol, st.ScreenCol, st.ScreenCol + st.Cols - 1);
    st.CursorLine = static_cast<int16_t>(std::min(row + st.TopLine - st.ScreenRow, s.U));
    st.CursorCol = static_cast<int16_t>(col + st.LeftCol - st.ScreenCol);
    key = edit_key::kPointer;
  }
  // Reached even when the pointer rests, so holding it outside the window keeps the text
  // scrolling.
  const int32_t now = NowMs(s);
  if (now - ed.lastRepeatMs < kRepeatMs) return;
  bool scrolled = true;
  // Puts the cursor one line or column outside the window, and BringIntoView then scrolls to it.
  // One direction is served at a time, up and down before sideways, and none beyond the ends of
  // the array or line.
  if (st.MouseRow < st.ScreenRow && st.TopLine > 1) {
    st.CursorLine = static_cast<int16_t>(st.TopLine - 1);
  } else if (st.MouseRow >= st.ScreenRow + st.Rows && st.TopLine + st.Rows <= s.U) {
    st.CursorLine = static_cast<int16_t>(st.TopLine + st.Rows);
  } else if (st.MouseCol >= st.ScreenCol + st.Cols && st.LeftCol + st.Cols <= 255) {
    st.CursorCol = static_cast<int16_t>(st.LeftCol + st.Cols);
  } else if (st.MouseCol < st.ScreenCol && st.LeftCol > 1) {
    st.CursorCol = static_cast<int16_t>(st.LeftCol - 1);
  } else {
    scrolled = false;
  }
  if (!scrolled) return;
  ed.lastRepeatMs = now;
  EraseCursor(s);
  BringIntoView(s);
  key = edit_key::kPointer;
}

void DragVerticalThumb(Session& s, std::string& key) {
  EditState& st = s.st;
  if (st.MouseRow == s.ed.pointerRow || st.LineCount < 1) return;
  const bool down = st.MouseRow > s.ed.pointerRow;
  EraseCursor(s);
  const int line = st.LineCount * (st.MouseRow - st.ScreenRow - 1) / std::max(st.Rows - 3, 1) + 1;
  st.CursorLine = static_cast<int16_t>(std::clamp<int>(line, 1, st.LineCount));
  int top = down ? std::min<int>(std::max(st.TopLine, st.CursorLine), st.LineCount - st.Rows + 2)
                 : std::min<int>(st.TopLine, st.CursorLine - st.Rows + 1);
  top = std::max(std::min(top, st.LineCount - st.Rows + 1), 1);
  st.TopLine = static_cast<int16_t>(top);
  BringIntoView(s);
  key = edit_key::kPointer;
  RequestRedraw(s);
}

void DragHorizontalThumb(Session& s, std::string& key) {
  EditState& st = s.st;
  if (st.MouseCol == s.ed.pointerCol) return;
  const bool right = st.MouseCol > s.ed.pointerCol;
  const int w = ThumbWidth(st);
  EraseCursor(s);
  // The reverse of HorizontalThumbColumn: offset 27 on the track with 80 columns and no margin
  // gives column 99, which maps back to 27.
  st.CursorCol =
      static_cast<int16_t>(std::clamp((st.MouseCol - st.ScreenCol - 9) * w / (st.Cols - 10) + 1, 1, 255));
  const int left = right ? std::max(1, std::min<int>(std::max(st.LeftCol, st.CursorCol), w - st.Cols))
                         : std::max(1, std::min<int>(st.LeftCol, st.CursorCol - st.Cols + 1));
  st.LeftCol = static_cast<int16_t>(left);
  BringIntoView(s);
  key = edit_key::kPointer;
  RequestRedraw(s);
}

void DragMargin(Session& s, std::string& key) {
  EditState& st = s.st;
  if (st.MouseCol == s.ed.pointerCol) return;
  // The text column under the pointer becomes the margin, kept between 10 and 255.
  st.Margin = static_cast<int16_t>(std::clamp(st.MouseCol + st.LeftCol - st.ScreenCol, 10, 255));
  SetMarginMarkers(s);
  DrawRuler(s, kBlack);
  // Set before the rewrap; from now on Enter also ends the lines it splits with this mark.
  s.ed.markText = std::string(1, kParagraphMark);
  // Rewrapping to a narrower margin can need more lines than the array has, and may touch the
  // whole text, hence the guard for several lines.
  Guarded(s, true, [&] { RewrapAll(s); });
  st.CursorCol = std::min(st.CursorCol, st.Margin);
  EraseCursor(s);
  BringIntoView(s);
  key = edit_key::kPointer;
  RequestRedraw(s);
  if (st.LineCount > 0) st.Modified = -1;
}

// The action under the pointer while a scroll bar is held: the arrows and the tracks beside the thumbs.
void Repeat(Session& s, std::string& key) {
  EditState& st = s.st;
  Editor& ed = s.ed;
  if (st.Framed == 0) return;
  const int32_t now = NowMs(s);
  if (now - ed.lastRepeatMs < ed.repeatDelayMs) return;
  const int row = st.MouseRow, col = st.MouseCol, r = RightColumn(st);
  const int statusRow = st.ScreenRow + st.Rows;
  bool acted = true;
  if (col == r && row >= st.ScreenRow && row < statusRow) {
    if (row == st.ScreenRow) {
      if (st.TopLine > 1) st.TopLine = static_cast<int16_t>(st.TopLine - 1);
      // The cursor keeps its line while that is visible and otherwise stays on the window's edge.
      st.CursorLine = std::min<int16_t>(st.CursorLine, static_cast<int16_t>(st.TopLine + st.Rows - 1));
    } else if (row == statusRow - 1) {
      if (st.TopLine < s.U - st.Rows + 1) st.TopLine = static_cast<int16_t>(st.TopLine + 1);
      st.CursorLine = std::max(st.CursorLine, st.TopLine);
    } else if (row < VerticalThumbRow(st)) {
      // The track above the thumb acts as Page Up, and below it as Page Down. Clearing acted keeps
      // this key from being replaced by kPointer at the end.
      key = Extended(73);
      acted = false;
    } else if (row > VerticalThumbRow(st)) {
      key = Extended(81);
      acted = false;
    } else {
      return;
    }
  } else if (row == statusRow && col >= st.ScreenCol && col < r) {
    const int thumb = HorizontalThumbColumn(st);
    if (col == st.ScreenCol + 8) {
      if (st.LeftCol > 1) st.LeftCol = static_cast<int16_t>(st.LeftCol - 1);
      st.CursorCol = static_cast<int16_t>(std::max(1, std::min<int>(st.CursorCol, st.LeftCol + st.Cols - 1)));
    } else if (col == r - 1) {
      if (st.LeftCol < 256 - st.Cols) st.LeftCol = static_cast<int16_t>(st.LeftCol + 1);
      st.CursorCol = std::max(st.CursorCol, st.LeftCol);
    } else if (col < thumb) {
      st.LeftCol = static_cast<int16_t>(std::max(1, st.LeftCol - st.Cols));
      st.CursorCol = static_cast<int16_t>(std::max(1, st.CursorCol - st.Cols));
    } else if (col > thumb) {
      // The furthest left column the track may scroll to: without a margin and with 80 columns it
      // is 176, which shows columns 176 to 255.
      const int g = st.Margin != 0 ? std::max(1, st.Margin - st.Cols) : 256 - st.Cols;
      st.LeftCol = static_cast<int16_t>(std::min(st.LeftCol + st.Cols, g));
      st.CursorCol = static_cast<int16_t>(std::min(st.CursorCol + st.Cols, g));
    } else {
      return;
    }
  } else {
    return;
  }
  ed.lastRepeatMs = now;
  // The delay starts at 0, so a press acts at once. An arrow then waits 300 ms before its second
  // step and 50 ms after that; the tracks go straight to 50 ms.
  ed.repeatDelayMs = ed.repeatArrow && ed.repeatDelayMs == 0 ? kFirstRepeatMs : kRepeatMs;
  if (!acted) return;
  EraseCursor(s);
  key = edit_key::kPointer;
  RequestRedraw(s);
}

}  // namespace

bool ActOnMouse(Session& s, std::string& key) {
  EditState& st = s.st;
  Editor& ed = s.ed;
  int16_t state = 0, count = 0, x = 0, y = 0;
  ReadMouseButtonPress(s.prog, 1, state, count, x, y);
  st.MouseClicks = count;
  const bool held = (state & 1) != 0;
  if (count == 0 && !held) {
    ed.drag = Drag::kNone;
    return false;
  }
  // Without a new press, x and y don't follow the pointer, so its present position is read for the
  // drag.
  if (count == 0) {
    int16_t buttons = 0;
    ReadMouseState(s.prog, x, y, buttons);
  }
  // Cells are 8 pixels wide and 16 high and count from 1: x = 8, y = 32 is column 2, row 3.
  st.MouseRow = static_cast<int16_t>(y / 16 + 1);
  st.MouseCol = static_cast<int16_t>(x / 8 + 1);
  if (count > 0) {
    ed.repeatDelayMs = 0;
    // Set back in time so that the first timed scroll of a drag need not wait.
    ed.lastRepeatMs = NowMs(s) - kFirstRepeatMs;
    for (const EditHotZone& zone : ed.profile.hotZones) {
      // Zones are compared in pixels, the border excluded, and the first match wins. Setting the
      // drag to kNone keeps the held button from acting on the text afterwards.
      if (zone.area.StrictlyContains(x, y)) {
        key = zone.key;
        ed.drag = Drag::kNone;
        return true;
      }
    }
    Press(s, key);
    // Set before the drag handlers run, so that they see no movement in the call of the press and
    // a plain click marks no block.
    ed.pointerRow = st.MouseRow;
    ed.pointerCol = st.MouseCol;
  }
  if (held) {
    switch (ed.drag) {
      case Drag::kText:
        DragText(s, key);
        break;
      case Drag::kVerticalThumb:
        DragVerticalThumb(s, key);
        break;
      case Drag::kHorizontalThumb:
        DragHorizontalThumb(s, key);
        break;
      case Drag::kMargin:
        DragMargin(s, key);
        break;
      case Drag::kRepeat:
        Repeat(s, key);
        break;
      case Drag::kNone:
        break;
    }
  }
  // Stored last, because the handlers above need the cell of the previous call.
  ed.pointerRow = st.MouseRow;
  ed.pointerCol = st.MouseCol;
  return false;
}

}  // namespace qedit
