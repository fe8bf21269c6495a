// What the parts of the editor share inside one call of EditText.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "editor/qedit.h"

namespace qedit {

constexpr char kParagraphMark = '\xFF';
constexpr int16_t kMaxTypedLength = 256;
constexpr int32_t kStringSpaceReserve = 1280;
constexpr int32_t kClipboardReserve = 50000;
constexpr int32_t kLargestBlock = 65536;

struct Session {
  Program& prog;
  Editor& ed;
  EditLines& lines;
  EditState& st;
  int U;            // the array's upper bound
  bool refused;     // an insertion found the array full: the key's changes are undone
  bool shiftAtKey;  // a Shift key was held when the key of this step was taken
};

// Keys.
std::string Extended(uint8_t scan);
bool IsExtended(const std::string& key, uint8_t scan);
bool IsCharacter(const std::string& key, char c);

// Lines (1 .. U); a line beyond the array reads as empty.
const std::string& LineAt(const Session& s, int i);
bool IsBlankChar(char c);
void TrimTrailingBlanks(std::string& text);
int32_t FreeStringSpace(const Session& s);

// The cursor and the view.
void BringIntoView(Session& s);
void DrawCursor(Session& s, bool erase);
void EraseCursor(Session& s);
void RequestRedraw(Session& s);
// Inserts text as line p (false, with the key refused, when the array is full); deletes line p.
bool InsertLine(Session& s, int p, const std::string& text);
void DeleteLine(Session& s, int p);
void FlashCursorRow(Session& s, int16_t background);
// Runs a change; when an insertion in it was refused: a beep, ErrorFlag 2, and, when the change may have
// touched several lines, the text and the words put back as they were.
void Guarded(Session& s, bool mayChangeSeveralLines, const std::function<void()>& change);

// Word wrap.
int16_t GetSentenceGap(const std::string& text);
int WrapFromLine(Session& s, int k);
void RefillFromLine(Session& s, int k0);
void RewrapAll(Session& s);

// The keys of typing, editing and movement; KeyNotHandled for the rest.
void ActOnKey(Session& s, const std::string& key);
void MoveLeftRight(Session& s, bool right, int16_t steps);

// Blocks and the clipboard.
void PreprocessKey(Session& s, std::string& key);
void DrawBlockOutline(Session& s);
void StartMarking(Session& s);

// The mouse; true when a hot zone ended the call with key.
bool ActOnMouse(Session& s, std::string& key);

// The window.
void BuildRuler(Session& s);
void SetMarginMarkers(Session& s);
void DrawFrame(Session& s);
void DrawRuler(Session& s, int16_t foreground);
void DrawAllRows(Session& s);
// Something was drawn over the window's text: every row is drawn again at the next redraw.
void ForgetShownRows(Session& s);
void DrawCursorRowFrom(Session& s);
void DrawCursorRow(Session& s);
void UpdateStatus(Session& s);

}  // namespace qedit
