// The viewer's own text-screen routines: the display adapter and its text memory, the mouse in text
// cells, characters written straight into video memory, text attributes and a few string helpers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/program.h"

// What DetectVideoAdapter learns once per run.
struct TextVideo {
  int16_t VideoAdapterType = 0;   // 0 until detected; 1 mono, 2 Hercules, 3 CGA, 4/5 EGA, 6/7 VGA, ...
  uint16_t TextVideoSegment = 0;  // B000h for a monochrome adapter, else B800h
  uint16_t RetracePort = 0;       // 3DAh on a CGA: each character waits for a horizontal retrace
  uint8_t MouseCellWidth = 0;     // mouse units per text column
  uint8_t MouseCellHeight = 0;    // mouse units per text row
};

// Finds the adapter (once; later calls return the stored type) and sets the segment and retrace port.
int16_t DetectVideoAdapter(Program& prog, TextVideo& video);
// Sets the mouse units per text cell.
void MeasureMouseCell(Program& prog, TextVideo& video);
// With a mouse, keeps the pointer inside text rows top .. bottom and columns left .. right (from 1).
void InitTextScreen(Program& prog, TextVideo& video, int16_t top, int16_t left, int16_t bottom,
                    int16_t right);
// The text cell under the pointer (from 1) and the low three button bits; all 0 without a mouse.
void ReadMouseCell(Program& prog, TextVideo& video, int16_t& column, int16_t& row, int16_t& buttons);

// Attribute 255 keeps the attribute on screen.
constexpr uint8_t kKeepAttribute = 255;

// Writes rows[first .. first + count - 1] on consecutive screen rows from the cursor: of each string
// width characters from startColumn (from 1) on, blanks past its end. The cursor does not move.
void WriteArrayRows(Program& prog, TextVideo& video, const std::vector<std::string>& rows, int first,
                    int count, int startColumn, int width, uint8_t attribute);
// The text cursor's shape through the video BIOS (functions 03h and 01h): its first scan line in the high
// byte, its last in the low; kHiddenTextCursor shows no cursor.
constexpr uint16_t kHiddenTextCursor = 0x2000;
uint16_t ReadTextCursorShape(Program& prog);
void SetTextCursorShape(Program& prog, uint16_t shape);

// Writes text from the cursor with the attribute, the mouse pointer hidden meanwhile. The cursor stays.
void WriteTextAtCursor(Program& prog, TextVideo& video, const std::string& text, uint8_t attribute);

// Foreground 0..31 (16 and up blinking), background 0..7.
constexpr uint8_t ComposeTextAttribute(int16_t foreground, int16_t background) {
  return static_cast<uint8_t>((foreground & 15) + (background & 7) * 16 + ((foreground & 16) ? 128 : 0));
}
void SplitTextAttribute(uint8_t attribute, int16_t& foreground, int16_t& background);

// Non-overlapping occurrences of pattern in text, "?" matching any character; 0 for an empty either.
int16_t CountPatternMatches(const std::string& text, const std::string& pattern);
void StripHighBits(std::string& text);
// Every character below 32 becomes replacement's first character, or a blank when it is empty.
void ReplaceControlChars(std::string& text, const std::string& replacement);
