// The small text and line-array routines of the text editor, also linked by the file viewer and the
// batch file editor. Leaf routines: no screen, no files, no error codes. A blank here is the blank or
// the NUL character. Truth values are -1 and 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A caller's array of text lines: element 0 is never used, the text is elements 1 .. size - 1.
using EditLines = std::vector<std::string>;

// The code of the first character; -1 for an empty text.
int16_t FirstCharCode(const std::string& text);
// The number of blanks and NULs at the start of text.
int16_t CountLeadingBlanks(const std::string& text);
// 0 when text holds a character other than blank and NUL; -1 when it is empty or all blanks.
int16_t FindFirstNonBlank(const std::string& text);
int16_t LargerOf(int16_t a, int16_t b);
int16_t SmallerOf(int16_t a, int16_t b);
// The 16-bit value itself; for a text, its length (at most 32767).
int16_t ReadIntegerByRef(int16_t value);
int16_t ReadIntegerByRef(const std::string& text);

// The greatest index i in 1 .. n whose element is not empty; 0 when all are (n is kept inside the array).
int16_t FindLastUsedElement(const EditLines& lines, int n);
// Elements p + 1 .. p + count move down by one and the former element p ends up at p + count. Only the
// string handles move. Nothing when count < 1 or the range leaves the array.
void DeleteArrayElement(EditLines& lines, int p, int count);
// Elements p .. p + count - 1 move up by one, then element p takes text and text receives what was in
// element p + count. Nothing at all when count < 1 or the range leaves the array.
void InsertArrayElement(EditLines& lines, int p, std::string& text, int count);
// For count elements from first on: width characters each, one after another, into destination (which
// becomes count x width long): the element's characters from startColumn on, blanks where it is shorter.
// Lines of any length are copied exactly.
void FillLineBuffer(const EditLines& lines, int first, int count, int startColumn, int width,
                    std::string& destination);
// Overwrites text's characters with as many from buffer, starting at (row - 1) x text's length; text
// keeps its length (characters beyond the buffer's end become blanks).
void CopyFarBytes(std::string& text, int row, const std::string& buffer);
