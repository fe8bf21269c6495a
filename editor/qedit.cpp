/*
 * Runs the editor as a loop that acts on one key, redraws what changed and fetches the next key. A
 * key read in one round is translated by PreprocessKey and acted on in the next, which in mode 3
 * is the caller's next call. All steps share the Session, which joins the caller's lines and
 * EditState to the Editor kept between calls. Changes that may need more lines than the array has
 * run inside Guarded, which looks at the refused flag that InsertLine sets and can put the text
 * back.
 */
#include "editor/qedit.h"

#include <algorithm>
#include <functional>

#include "common/blitter.h"
#include "common/colours.h"
#include "common/devices.h"
#include "editor/edit_devices.h"
#include "editor/qedit_session.h"
#include "machine/pc.h"

using namespace colour;

namespace qedit {

std::string Extended(uint8_t scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

bool IsExtended(const std::string& key, uint8_t scan) {
  return key.size() == 2 && key[0] == '\0' && static_cast<uint8_t>(key[1]) == scan;
}

bool IsCharacter(const std::string& key, char c) {
  return key.size() == 1 && key[0] == c;
}

// A line number outside 1 .. U gives a shared empty string, so callers may ask for lines beyond
// the text without a check of their own.
const std::string& LineAt(const Session& s, int i) {
  static const std::string kEmpty;
  return i >= 1 && i <= s.U ? s.lines[i] : kEmpty;
}

bool IsBlankChar(char c) {
  return c == ' ' || c == '\0';
}

// Only blanks are cut off, not the NULs that IsBlankChar also counts as blank. A text of nothing
// but blanks becomes empty.
void TrimTrailingBlanks(std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
}

// The sum is taken anew over the whole array on each call, so it needs no upkeep when lines
// change. It is kept in 64 bits and the result does not go below 0.
int32_t FreeStringSpace(const Session& s) {
  int64_t used = 0;
  for (const std::string& line : s.lines) used += static_cast<int64_t>(line.size());
  return static_cast<int32_t>(std::max<int64_t>(s.ed.budgets.textBytes - used, 0));
}

void RequestRedraw(Session& s) {
  s.ed.redrawAll = true;
}

void BringIntoView(Session& s) {
  EditState& st = s.st;
  const int16_t left = st.LeftCol, top = st.TopLine;
  if (st.CursorCol >= st.LeftCol + st.Cols) {
    st.LeftCol = static_cast<int16_t>(st.CursorCol - st.Cols + 1);
  } else if (st.CursorCol < st.LeftCol) {
    // Moving left past the edge puts the cursor at the window's right end, not its left, so text
    // before it comes into view. With Cols 78 and CursorCol 90 the view starts at column 13; with
    // CursorCol 50 it starts at 1.
    st.LeftCol = static_cast<int16_t>(std::max(1, st.CursorCol - st.Cols + 1));
  }
  if (st.CursorLine >= st.TopLine + st.Rows) {
    st.TopLine = static_cast<int16_t>(st.CursorLine - st.Rows + 1);
  } else if (st.CursorLine < st.TopLine) {
    st.TopLine = st.CursorLine;
  }
  if (st.LeftCol != left || st.TopLine != top) RequestRedraw(s);
}

void DrawCursor(Session& s, bool erase) {
  const EditState& st = s.st;
  const int column = st.ScreenCol + st.CursorCol - st.LeftCol;
  const int row = st.ScreenRow + st.CursorLine - st.TopLine;
  if (column < st.ScreenCol || column >= st.ScreenCol + st.Cols || column > 80) return;
  if (row < st.ScreenRow || row >= st.ScreenRow + st.Rows) return;
  // The cursor is a line on the lowest pixel row of an 8 x 16 cell. Text column 2, row 4 gives x
  // from 8 to 15 and y = 63.
  const int x = column * 8 - 8;
  const int colour = erase ? kBlack : (s.ed.insert ? kLightRed : kWhite);
  HideMouseCursor(s.prog);
  s.prog.pc.graphics().Line(x, row * 16 - 1, x + 7, row * 16 - 1, colour);
  ShowMouseCursor(s.prog);
}

void EraseCursor(Session& s) {
  DrawCursor(s, true);
}

void FlashCursorRow(Session& s, int16_t background) {
  const EditState& st = s.st;
  const int row = st.ScreenRow + st.CursorLine - st.TopLine;
  if (row < st.ScreenRow || row >= st.ScreenRow + st.Rows) return;
  HideMouseCursor(s.prog);
  PrintBiosFontText(s.prog, s.ed.blankRow, static_cast<int16_t>(row), st.ScreenCol, kBlack, background);
  ShowMouseCursor(s.prog);
  // The row was painted over behind the record of what the screen shows, so that record must be
  // dropped or the text would not be drawn again.
  ForgetShownRows(s);
}

bool InsertLine(Session& s, int p, const std::string& text) {
  EditState& st = s.st;
  if (p < 1 || p > s.U) return false;
  // A line after the end of the text needs no shifting: it is stored in place and becomes the last
  // line.
  if (st.LineCount < p) {
    st.LineCount = static_cast<int16_t>(p);
    s.lines[p] = text;
    return true;
  }
  if (st.LineCount >= s.U) {
    // The last element would leave the array: the insertion, and the key that asked for it, are refused.
    s.refused = true;
    return false;
  }
  FlashCursorRow(s, kLightGrey);
  st.LineCount = static_cast<int16_t>(st.LineCount + 1);
  std::string moved = text;
  InsertArrayElement(s.lines, p, moved, st.LineCount - p);
  return true;
}

void DeleteLine(Session& s, int p) {
  EditState& st = s.st;
  if (p < 1 || p > st.LineCount) return;
  FlashCursorRow(s, kRed);
  // The deleted text ends up at LineCount and is cleared there. For the last line the count is 0,
  // nothing moves, and clearing alone removes it.
  DeleteArrayElement(s.lines, p, st.LineCount - p);
  s.lines[st.LineCount].clear();
  st.LineCount = static_cast<int16_t>(st.LineCount - 1);
}

}  // namespace qedit

namespace {

using namespace qedit;

// The window stays on the screen and the cursor inside the array, whatever the caller stored.
void KeepWordsInRange(Session& s) {
  EditState& st = s.st;
  const int last = s.U;
  st.Rows = std::clamp<int16_t>(st.Rows, 4, 26);
  // The window starts at text column 2, so 78 columns end at 79. Likewise 26 rows from row 4 end
  // at row 29.
  st.Cols = std::clamp<int16_t>(st.Cols, 11, 78);
  st.TabSize = std::clamp<int16_t>(st.TabSize, 1, 128);
  st.LineCount = static_cast<int16_t>(std::clamp<int>(st.LineCount, 0, last));
  st.CursorLine = static_cast<int16_t>(std::clamp<int>(st.CursorLine, 1, last));
  st.TopLine = static_cast<int16_t>(std::clamp<int>(st.TopLine, 1, last));
  st.CursorCol = std::clamp<int16_t>(st.CursorCol, 1, 256);
  st.LeftCol = std::clamp<int16_t>(st.LeftCol, 1, 256);
}

void SetUp(Session& s) {
  EditState& st = s.st;
  Editor& ed = s.ed;
  st.ErrorFlag = 0;
  ed.lastWrapMargin = st.Margin;
  st.TabSize = std::max<int16_t>(st.TabSize, 1);
  // Any value but 1 means insert, which covers the 0 of a fresh EditState.
  ed.insert = st.InsertMode != 1;
  BuildRuler(s);
  st.ScreenRow = 4;
  st.ScreenCol = 2;
  for (int16_t* word : {&st.LeftCol, &st.CursorCol, &st.TopLine, &st.CursorLine})
    *word = std::max<int16_t>(*word, 1);
  ed.setUp = true;
  BringIntoView(s);
}

}  // namespace

namespace qedit {

// Runs change and, if an insertion was refused during it, beeps and sets ErrorFlag 2. With
// mayChangeSeveralLines the text and the EditState also go back to what they were; without it,
// whatever change did stays. There is one savedLines array, so a call that copies must not run
// inside another that does, or the outer copy would be lost.
void Guarded(Session& s, bool mayChangeSeveralLines, const std::function<void()>& change) {
  // The copy goes into the editor's own array, whose strings keep their memory from key to key.
  const EditState savedState = s.st;
  if (mayChangeSeveralLines) s.ed.savedLines = s.lines;
  s.refused = false;
  change();
  if (!s.refused) return;
  if (mayChangeSeveralLines) {
    s.lines.swap(s.ed.savedLines);
    s.st = savedState;
  }
  // This must follow the restore above, which would otherwise overwrite the flag.
  s.st.ErrorFlag = 2;
  s.refused = false;
  s.prog.pc.Beep();
  RequestRedraw(s);
}

}  // namespace qedit

namespace {

void DrawAnew(Session& s, int16_t mode) {
  EditState& st = s.st;
  Editor& ed = s.ed;
  // The caller may have changed the lines since the last call, so the count is found again before
  // wrapping relies on it.
  st.LineCount = FindLastUsedElement(s.lines, s.U);
  if (st.Margin != 0) {
    ed.markText = std::string(1, kParagraphMark);
    st.Margin = std::clamp<int16_t>(st.Margin, 10, 255);
  } else {
    ed.markText.clear();
  }
  if (st.Margin != 0 && (mode == 4 || ed.profile.rewrapsOnDraw)) {
    Guarded(s, true, [&] {
      if (mode == 4) {
        WrapFromLine(s, st.CursorLine);
        RefillFromLine(s, st.CursorLine);
      } else {
        RewrapAll(s);
      }
    });
  }
  ed.lastWrapMargin = st.Margin;
  SetMarginMarkers(s);
  if (st.Framed != 0) DrawFrame(s);
  ForgetShownRows(s);
  RequestRedraw(s);
  // The cursor is pulled back to the last visible row and column instead of the view being moved
  // to it.
  st.CursorLine = std::min<int16_t>(st.CursorLine, static_cast<int16_t>(st.TopLine + st.Rows - 1));
  st.CursorCol = std::min<int16_t>(st.CursorCol, static_cast<int16_t>(st.LeftCol + st.Cols - 1));
}

bool IsOneCharacterKey(const std::string& key) {
  return key.size() == 1;
}

// Steps 1 to 3: the cursor, the key, the post-processing.
void Step(Session& s, const std::string& key) {
  EditState& st = s.st;
  Editor& ed = s.ed;
  DrawCursor(s, false);
  st.KeyNotHandled = 0;
  const int16_t startLine = st.CursorLine;
  const bool hadKey = !key.empty();
  // The whole text is copied only for a real key with word wrap on.
  Guarded(s, hadKey && st.Margin != 0, [&] { ActOnKey(s, key); });
  // The space is checked after the key has acted: the character stays in the text, and the caller
  // learns of the shortage from the flag.
  if (IsOneCharacterKey(key) && FreeStringSpace(s) < kStringSpaceReserve) {
    s.prog.pc.Beep();
    st.ErrorFlag = 1;
  }
  if (st.CursorLine != startLine) {
    // Trailing blanks are cut when the cursor leaves an edited line, not while it is there, so a
    // blank just typed at the end is kept.
    if (ed.lineEdited && startLine >= 1 && startLine <= s.U) TrimTrailingBlanks(s.lines[startLine]);
    ed.lineEdited = false;
  }
  if (ed.redrawAll) {
    if (!ed.marking) st.BlockMarked = 0;
    DrawAllRows(s);
    ed.redrawAll = false;
    // The redraw replaces the old outline, so DrawBlockOutline must not paint it black first.
    ed.outlineShown = false;
  }
  if (st.Framed != 0) UpdateStatus(s);
  if (hadKey && ed.marking) DrawBlockOutline(s);
}

// Step 5: the next key from the keyboard, and the mouse. True when a hot zone ended the call.
bool ReadNext(Session& s, std::string& key) {
  key.clear();
  s.shiftAtKey = false;
  uint16_t word = 0;
  auto& keyboard = s.prog.pc.keyboard();
  // Peeking first means an empty keyboard does not hold up the call, and the mouse gets its turn.
  if (keyboard.PeekKey(word)) {
    word = keyboard.ReadKey();
    s.shiftAtKey = IsShiftDown(s.prog) != 0;
    const auto character = static_cast<char>(word & 0xFF);
    // Keys without a character become two characters, NUL and the scan code: scan code 72 gives
    // NUL and 'H'.
    key = character == '\0' ? Extended(static_cast<uint8_t>(word >> 8)) : std::string(1, character);
  }
  // A key taken in this step is acted on before the mouse is looked at again, so that keys and clicks
  // are taken in the order they came.
  if (!key.empty()) return false;
  return ActOnMouse(s, key);
}

}  // namespace

void EditText(Program& prog, Editor& editor, EditLines& lines, std::string& key, int16_t& mode,
              EditState& state) {
  if (lines.size() < 2) {
    key.clear();
    return;
  }
  // Line numbers are 16-bit words, so elements beyond 32767 are left out of reach.
  Session s{prog,  editor, lines, state, static_cast<int>(std::min<size_t>(lines.size() - 1, 32767)),
            false, false};
  KeepWordsInRange(s);
  if (mode == 5) {
    editor.ruler.clear();
    editor.shownRuler.clear();
    editor.blankRow.clear();
    editor.setUp = false;
    mode = 1;
    return;
  }
  // A step without a set-up first (mode 3 after mode 5) sets up and draws as mode 1 would.
  const bool firstCall = !editor.setUp;
  if (mode == 0 || mode == 1 || firstCall) SetUp(s);
  if (mode != 3 || firstCall) DrawAnew(s, mode);
  while (true) {
    // Esc is looked at before the step, so the editor itself never acts on it in mode 0. The next
    // call then sets up again.
    if (mode == 0 && IsCharacter(key, '\x1B')) {
      EraseCursor(s);
      editor.ruler.clear();
      editor.blankRow.clear();
      editor.setUp = false;
      state.InsertMode = editor.insert ? -1 : 1;
      return;
    }
    Step(s, key);
    // A drawing call does not read the keyboard. It switches mode to 3, so the same variables can
    // be passed straight back for the first real step.
    if (mode == 1 || mode == 2 || mode == 4) {
      state.InsertMode = editor.insert ? -1 : 1;
      key.clear();
      mode = 3;
      return;
    }
    // Mode 3 looks once and may hand back an empty key, while mode 0 keeps looking until there is
    // a key or a hot zone is hit.
    bool hotZone = ReadNext(s, key);
    while (mode == 0 && key.empty() && !hotZone) hotZone = ReadNext(s, key);
    if (hotZone) {
      EraseCursor(s);
      return;
    }
    // Translation comes before the key is handed back, so in mode 3 the caller sees the final key,
    // and a block copy or paste is already done by then.
    PreprocessKey(s, key);
    EraseCursor(s);
    if (mode == 3) {
      state.InsertMode = editor.insert ? -1 : 1;
      return;
    }
  }
}
