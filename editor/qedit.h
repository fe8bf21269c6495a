// QEDIT: the suite's full-screen text editor. It edits a caller's array of lines in place inside a
// fixed window of the graphics screen (text rows 4 on, text columns 2 on), with word wrap, paragraph
// marks, column blocks, a clipboard, a ruler, two scroll bars and the mouse. It is driven one step per
// call: the caller passes a key, a mode and the EditState; in mode 3 the editor acts on the key, updates
// the screen, reads the next key and the mouse itself and hands that key back. What differs between the
// programs that use it is their EditorProfile.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/colours.h"
#include "common/program.h"
#include "common/rectangle.h"
#include "editor/edit_routines.h"

// The 30 words the caller and the editor share on every call. "In" words are the caller's, "out" words
// the editor's. Truth values are -1 and 0.
struct EditState {
  int16_t Rows = 0;        // text rows shown
  int16_t Cols = 0;        // text columns shown
  int16_t Margin = 0;      // right margin for word wrap; 0: no wrap; else kept within 10 .. 255
  int16_t TabSize = 0;     // distance between tab stops, at least 1
  int16_t Reserved4 = 0;   // never read
  int16_t Framed = 0;      // non-zero: frame, ruler, scroll bars and status are drawn and take the mouse
  int16_t ScreenCol = 0;   // text column of the window's first column (2)
  int16_t LeftCol = 0;     // first line column shown
  int16_t CursorCol = 0;   // cursor column in the line
  int16_t ScreenRow = 0;   // text row of the window's first row (4)
  int16_t TopLine = 0;     // first line shown
  int16_t CursorLine = 0;  // cursor line
  int16_t BlockTop = 0;    // the block copied last; BlockTop 0 after a refused copy
  int16_t BlockLeft = 0;
  int16_t BlockBottom = 0;
  int16_t BlockRight = 0;
  int16_t BlockValid = 0;          // -1 when that block had a width
  int16_t BlockMarked = 0;         // -1 while a block is being marked or still shown marked
  int16_t DeleteBlockRequest = 0;  // the caller sets -1: copy the marked block and remove its columns
  int16_t PasteRequest = 0;        // the caller sets -1: paste the clipboard at the cursor
  int16_t ClipboardFull = 0;       // -1 once a block was copied
  int16_t Reserved21 = 0;
  int16_t MouseClicks = 0;  // left-button presses since the last step
  int16_t MouseRow = 0;     // text cell of the last press, or of the pointer while the button is held
  int16_t MouseCol = 0;
  int16_t KeyNotHandled = 0;  // -1 when the key of this step meant nothing to the editor
  int16_t InsertMode = 0;     // -1 insert, 1 overwrite; 0 at the first call means insert
  int16_t Modified = 0;       // set to -1 by changes to the text; the caller clears it
  int16_t LineCount = 0;      // the last non-empty line
  int16_t ErrorFlag = 0;      // 1 memory exhausted; 2 a line was needed after the array's last element
};
static_assert(sizeof(EditState) == 60, "thirty 16-bit words");

// Keys the editor hands back and, passed back, treats as keys without meaning.
namespace edit_key {
inline const std::string kPointer{'\0', '\x03'};       // the mouse moved the cursor, a block or the view
inline const std::string kPointerBlock{'\0', '\x04'};  // a click in the text while marking
inline const std::string kBlockDone{'\0', '\x01'};     // a block was removed, pasted or marking cancelled
}  // namespace edit_key

// What the editor's clipboard holds: height rows of width characters, row after row, each blank-padded.
struct ClipboardBlock {
  int16_t width = 0;
  int16_t height = 0;
  int32_t characters = 0;  // what the block's lines actually had inside its columns
  std::string buffer;
};

// A left-button press strictly inside the rectangle (pixels) ends the call and hands back key.
struct EditHotZone {
  Rectangle area;
  std::string key;
};

// The Esc zone every caller has.
inline const EditHotZone kEscHotZone{8, 7, 45, 27, "\x1B"};

// How a program uses the editor.
struct EditorProfile {
  std::vector<EditHotZone> hotZones{kEscHotZone};
  int16_t rulerScrolledColour = colour::kCyan;  // the ruler's foreground when only the sideways view moved
  std::string printKey;                         // the key that prints the clipboard (with ClipboardFull)
  std::function<void(Program&, const ClipboardBlock&)> printClipboard;
  bool keepsDialText = false;  // every block copy leaves its first line in settings.DialText
  bool rewrapsOnDraw = true;   // modes 0, 1 and 2 rewrap the whole text; false: they only draw it
};

// The editor's two memory budgets, in bytes: the text (every line of the array) and the clipboard.
struct EditorBudgets {
  int32_t textBytes = 256 * 1024;
  int32_t clipboardBytes = 65536 + 50000;
};

// Everything the editor keeps between calls: one per program run.
struct Editor {
  explicit Editor(EditorProfile editorProfile = {}, EditorBudgets editorBudgets = {})
      : profile(std::move(editorProfile)), budgets(editorBudgets) {}

  EditorProfile profile;
  EditorBudgets budgets;

  bool setUp = false;
  bool insert = true;
  int16_t lastWrapMargin = 0;
  std::string ruler;       // positions 1 .. 260; position p shows column p - 1
  std::string shownRuler;  // with the margin markers while word wrap is on
  std::string blankRow;    // Cols blanks
  std::string markText;    // the paragraph mark while word wrap is on, else empty

  // Marking.
  bool marking = false;
  int16_t anchorLine = 0, anchorCol = 0, anchorTop = 0, anchorLeft = 0;
  bool blockHasWidth = false;
  bool outlineShown = false;
  int16_t outlineX1 = 0, outlineY1 = 0, outlineX2 = 0, outlineY2 = 0;

  ClipboardBlock clipboard;

  // What the frame shows now (-1: not drawn).
  int16_t shownLine = -1, shownCol = -1, shownVThumb = -1, shownHThumb = -1, shownLeftCol = -1;

  // The mouse.
  enum class Drag { kNone, kText, kVerticalThumb, kHorizontalThumb, kMargin, kRepeat };
  Drag drag = Drag::kNone;
  int16_t pointerRow = 0, pointerCol = 0;  // the pointer's cell at the last step
  int32_t lastRepeatMs = 0;
  int32_t repeatDelayMs = 0;
  bool repeatArrow = false;

  // The text of each window row as it stands on the screen; an empty entry is a row to draw anew.
  std::vector<std::optional<std::string>> shownRows;

  EditLines savedLines;  // the text before a change that may yet be refused

  bool ctrlP = false;       // the next one-character key is typed whatever its code
  bool lineEdited = false;  // the cursor line was typed in, blanked or deleted from
  bool redrawAll = false;
};

// modes: 0 modal until Esc; 1 set up, rewrap and draw; 2 rewrap and draw again; 3 one step; 4 rewrap
// the cursor's paragraph and draw; 5 release (mode becomes 1). See the header comment for key.
void EditText(Program& prog, Editor& editor, EditLines& lines, std::string& key, int16_t& mode,
              EditState& state);
