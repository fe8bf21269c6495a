/*
 * Runs a one-line text field as a polling loop and prints text in the suite's font. Each pass of
 * EditField refreshes the clock, takes a key or else reads the mouse, lets FieldEditor act on the
 * code, tests for the end, then corrects the cursor and blinks it. Act and ReadMouse may leave the
 * cursor outside the field; KeepCursorInWindow turns that into scrolling, so it has to run before
 * the next pass works out a position. Mouse timing and the last time text live in the Program and
 * outlast a single call.
 */
#include "common/scrollin.h"

#include "common/blitter.h"
#include "common/devices.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/strings.h"

namespace {

// Cuts or pads to exactly maxLen, the length every edit of the working copy then preserves.
std::string Fitted(const std::string& text, int maxLen) {
  std::string fitted = text.substr(0, maxLen);
  fitted.resize(maxLen, ' ');
  return fitted;
}

// Whether the filter takes a typed character, and the character to store.
bool Accepts(int16_t filter, char& character) {
  switch (filter) {
    case field_filter::kDigits:
      return FindAnyCharNoCase(1, std::string(1, character), "1234567890- ") > 0;
    case field_filter::kNumber:
      return FindAnyCharNoCase(1, std::string(1, character), "1234567890.^ed+-/ ") > 0;
    case field_filter::kNone:
      return false;
    case field_filter::kUpperCase:
      character = UpperCaseLetter(character);
      return true;
    default:
      return true;
  }
}

// The profile's number is a threshold: with 2, F1 and F2 end the edit and F3 does not.
bool EndsEdit(int16_t code, const ProgramProfile& profile) {
  using namespace key_code;
  switch (code) {
    case kTab:
    case kEsc:
    case kEnter:
    case kUp:
    case kDown:
    case kPgUp:
    case kPgDn:
      return true;
    case kF1:
      return profile.fieldEndingFunctionKeys >= 1;
    case kF2:
      return profile.fieldEndingFunctionKeys >= 2;
    case kF3:
      return profile.fieldEndingFunctionKeys >= 3;
    default:
      return false;
  }
}

// A key from the keyboard buffer without waiting, or 0; a double quote is thrown away.
int16_t ReadKeyCode(Program& prog) {
  for (int16_t code = ReadKeyNoWait(prog); code != key_code::kNone; code = ReadKeyNoWait(prog)) {
    if (code != '"') return code;
  }
  return key_code::kNone;
}

// One call of EditField. Columns are screen columns from 1; positions in the working copy count from 1.
struct FieldEditor {
  FieldEditor(Program& program, const std::string& text, int firstShown, int cells, int length,
              int16_t filterNumber, int screenRow, int firstColumn, int16_t ink, int16_t paper)
      : prog(program),
        entry(Fitted(text, length)),
        work(entry),
        offset(firstShown),
        width(cells),
        maxLen(length),
        row(screenRow),
        left(firstColumn),
        right(firstColumn + cells - 1),
        cursor(firstColumn),
        filter(filterNumber),
        foreground(ink),
        background(paper) {}

  Program& prog;
  // Kept unchanged for Alt+R; declared before work, which is initialised from it.
  std::string entry;  // the text as it was on entry, fitted
  std::string work;
  int offset;  // position of the first character shown
  int width, maxLen, row;
  int left, right;  // the field's first and last screen column
  int cursor;       // screen column
  int16_t filter;
  int16_t foreground, background;
  bool insert = false;
  int16_t cursorColour = 0;
  // Read only by KeepCursorInWindow, once the cursor has passed an edge.
  int step = 1;  // how far the window moves when the cursor leaves it
  // Tells a click outside from a real Enter, since both end the loop with the code kEnter.
  bool leftByClick = false;

  // With offset 5, left 10 and cursor 12 the position is 7. It can exceed maxLen when the field is
  // wider than the text, so Act checks Holds before touching the copy.
  int Pos() const { return offset + cursor - left; }

  void Redraw() {
    // Keeps the window within the text: for maxLen 30 and width 10 the offset stops at 21. A text
    // shorter than the field makes this result less than 1, so the lower limit must come second.
    if (maxLen - offset + 1 < width) offset = maxLen - width + 1;
    if (offset < 1) offset = 1;
    const int x = (left - 1) * 8, y = (row - 1) * 16;
    HideMouseCursor(prog);
    prog.pc.graphics().FilledBox(x, y, (left - 1 + width) * 8, y + 15, background);
    int16_t textX = static_cast<int16_t>(x), textY = static_cast<int16_t>(y);
    DrawFontText(prog, prog.settings.FontBufferSegment, prog.settings.FontBufferOffset,
                 work.substr(offset - 1, width), textX, textY, 8, 0, foreground);
    ShowMouseCursor(prog);
  }

  void KeepClock() {
    if (!prog.profile.fieldKeepsClock) return;
    const std::string time = SystemTimeText(prog);
    if (time == prog.editField.lastTimeText) return;
    prog.editField.lastTimeText = time;
    if (prog.UpdateClock) prog.UpdateClock(prog);
  }

  // A left click alone: outside the field it ends the edit as Enter; inside it places the cursor, and a
  // held button on the first or last visible column steps the window.
  void ReadMouse(int16_t& code) {
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouseState(prog, x, y, buttons);
    // Both buttons together count as no left click and disarm the stepping too.
    if (buttons != 1) {
      leftByClick = false;
      prog.editField.steppingArmed = false;
      return;
    }
    const int cellRow = y / 16 + 1, cellColumn = x / 8 + 1;
    if (cellRow != row || cellColumn < left || cellColumn > right) {
      // Waits here so that the same press is not still down when the caller next reads the mouse.
      WaitMouseRelease(prog);
      leftByClick = true;
      code = key_code::kEnter;
      return;
    }
    cursor = cellColumn;
    const int32_t now = ReadTickCount(prog);
    if (!prog.editField.buttonSeen) {
      prog.editField.pressTicks = now;
    } else if (now - prog.editField.pressTicks > 2) {
      prog.editField.steppingArmed = true;
    }
    // Pushes the cursor one column past the edge, so that KeepCursorInWindow scrolls by one.
    if (prog.editField.steppingArmed && cellColumn == right) {
      ++cursor;
      step = 1;
    } else if (prog.editField.steppingArmed && cellColumn == left) {
      --cursor;
      step = 1;
    }
    prog.editField.buttonSeen = true;
  }

  void MoveCursor(int columns, int windowStep) {
    cursor += columns;
    step = windowStep;
  }

  // The 1-based position is one the working copy holds.
  bool Holds(int position) const { return position >= 1 && position <= maxLen; }

  void Act(int16_t code) {
    using namespace key_code;
    const int pos = Pos();
    switch (code) {
      case kBackspace:
        if (pos <= 1 || !Holds(pos - 1)) return;
        // On "abcd" at position 3, insert mode closes the gap and gives "acd ", while overwrite
        // mode gives "a cd". The blank added at the end keeps the length at maxLen.
        if (insert) {
          work.erase(pos - 2, 1);
          work.push_back(' ');
        } else {
          work[pos - 2] = ' ';
        }
        MoveCursor(-1, 1);
        Redraw();
        return;
      case kDel:
        if (!Holds(pos)) return;
        work.erase(pos - 1, 1);
        work.push_back(' ');
        Redraw();
        return;
      case kLeft:
        MoveCursor(-1, 1);
        return;
      case kRight:
        MoveCursor(1, 1);
        return;
      case kHome:
        offset = 1;
        cursor = left;
        Redraw();
        return;
      case kEnd: {
        const auto last = work.find_last_not_of(' ');
        // i is the length without trailing blanks, 0 for a blank field. With width 10, i = 25
        // shows positions 16 to 25 with the cursor on the last character; i = 6 puts it on
        // position 7, just after the text.
        const int i = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
        if (i > width) {
          offset = i - width + 1;
          cursor = right;
        } else {
          offset = 1;
          cursor = left + i;
          step = 1;
        }
        Redraw();
        return;
      }
      // From the first column this lands on the last without scrolling; from further right the
      // window moves on by width - 1, leaving one old column in view.
      case kCtrlRight:
        MoveCursor(width - 1, width - 1);
        return;
      case kCtrlLeft:
        MoveCursor(-(width - 1), width + 1);
        return;
      case kIns:
        insert = !insert;
        cursorColour = insert ? 4 : 0;
        return;
      case kAltR:
        work = entry;
        Redraw();
        return;
      case kAltC:
        work.assign(maxLen, ' ');
        Redraw();
        return;
      default:
        break;
    }
    // Extended keys are negative and Tab, Esc and Enter lie below 32, so they change nothing here
    // and are left to EndsEdit.
    if (code < 32 || code > 255) return;
    auto character = static_cast<char>(code);
    if (!Accepts(filter, character) || !Holds(pos)) return;
    // Inserting drops the last character even if it is not blank: "abcd" with x typed at position
    // 2 becomes "axbc" when maxLen is 4.
    if (insert) {
      work.insert(work.begin() + (pos - 1), character);
      work.pop_back();
    } else {
      work[pos - 1] = character;
    }
    MoveCursor(1, 1);
    Redraw();
  }

  // At either end of the text Redraw limits the new offset, so the cursor simply rests on the edge
  // column.
  void KeepCursorInWindow() {
    if (cursor > right) {
      cursor = right;
      offset += step;
      Redraw();
    } else if (cursor < left) {
      cursor = left;
      offset -= step;
      Redraw();
    }
  }

  void BlinkCursor() {
    auto& graphics = prog.pc.graphics();
    // The bar covers the row's last pixel line and the one below it: for row 5, y 79 and 80.
    // Redraw does not repaint that lower line; it keeps the field's background colour.
    const int x1 = (cursor - 1) * 8, x2 = cursor * 8 - 1, y1 = row * 16 - 1, y2 = row * 16;
    graphics.FilledBox(x1, y1, x2, y2, cursorColour);
    WaitTicks(prog, 1);
    graphics.FilledBox(x1, y1, x2, y2, background);
    WaitTicks(prog, 1);
  }
};

}  // namespace

int16_t KeyCodeOf(uint16_t keyWord) {
  // 0x4800 has no character and gives -72, the code for Up; 0x1E61 gives 97.
  const int character = keyWord & 0xFF;
  return static_cast<int16_t>(character == 0 ? -(keyWord >> 8) : character);
}

int16_t ReadKeyNoWait(Program& prog) {
  uint16_t word = 0;
  if (!prog.pc.keyboard().PeekKey(word)) return key_code::kNone;
  prog.pc.keyboard().ReadKey();
  return KeyCodeOf(word);
}

void EditField(Program& prog, std::string& text, int16_t& offset, int16_t width, int16_t maxLen,
               int16_t filter, int16_t& key, int16_t row, int16_t& column, int16_t& foreground,
               int16_t& background, int16_t foregroundAfter, int16_t backgroundAfter) {
  FieldEditor field(prog, text, offset, width, maxLen, filter, row, column, foreground, background);
  field.Redraw();

  int16_t code = key_code::kNone;
  while (true) {
    field.KeepClock();
    code = ReadKeyCode(prog);
    // A key taken in this pass is acted on first; a click is seen in the next pass, as it stays held
    // until read. A click read now would end the edit as Enter in place of the key, losing it.
    if (code == key_code::kNone) field.ReadMouse(code);
    field.Act(code);
    // Ending codes never move the cursor, so leaving before the correction still returns a column
    // inside the field.
    if (EndsEdit(code, prog.profile)) break;
    field.KeepCursorInWindow();
    field.BlinkCursor();
  }

  // Set before the last Redraw, which leaves the field on screen in these colours.
  field.foreground = foreground = foregroundAfter;
  field.background = background = backgroundAfter;
  text = field.work;
  field.Redraw();
  key = field.leftByClick ? key_code::kClickOutside : code;
  // On entry offset is the first position shown and column the field's first column; both now
  // describe the cursor. A caller reusing the variables for the same field must set them again.
  offset = static_cast<int16_t>(field.cursor - field.left + 1);
  column = static_cast<int16_t>(field.cursor);
  // Has to follow Redraw, which shows the pointer again.
  HideMouseCursor(prog);
}

void PrintCellText(Program& prog, const std::string& text, int16_t row, int16_t column, int16_t foreground,
                   int16_t background) {
  PrintPixelText(prog, text, static_cast<int16_t>((column - 1) * 8), static_cast<int16_t>((row - 1) * 16),
                 foreground, background);
}

void PrintPixelText(Program& prog, const std::string& text, int16_t x, int16_t y, int16_t foreground,
                    int16_t background) {
  // The fill sets 8 pixels per character, matching the spacing given to DrawFontText. Unlike
  // Redraw, nothing here hides the mouse pointer.
  prog.pc.graphics().FilledBox(x, y, x + static_cast<int>(text.size()) * 8, y + 15, background);
  DrawFontText(prog, prog.settings.FontBufferSegment, prog.settings.FontBufferOffset, text, x, y, 8, 0,
               foreground);
}
