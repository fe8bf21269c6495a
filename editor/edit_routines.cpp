/*
 * These routines read and shift text lines held in memory and keep no state between calls.
 * Deleting and inserting both rotate a short run of elements by one place, so strings are moved
 * rather than copied and the array keeps its size. Bad ranges are turned away before anything
 * changes, and lengths are capped to fit the 16-bit results.
 */
#include "editor/edit_routines.h"

#include <algorithm>
#include <limits>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\0';
}

bool ValidRange(const EditLines& lines, int p, int count) {
  // Both callers rotate count + 1 elements, so element p + count must exist too. With 6 elements
  // and p = 3, a count of 2 passes (5 < 6) and a count of 3 is refused.
  return count >= 1 && p >= 0 && static_cast<size_t>(p) + static_cast<size_t>(count) < lines.size();
}

}  // namespace

int16_t FirstCharCode(const std::string& text) {
  return text.empty() ? -1 : static_cast<unsigned char>(text[0]);
}

int16_t CountLeadingBlanks(const std::string& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
  return static_cast<int16_t>(std::min<std::ptrdiff_t>(first - text.begin(), 32767));
}

int16_t FindFirstNonBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), IsBlank) ? -1 : 0;
}

int16_t LargerOf(int16_t a, int16_t b) {
  return a > b ? a : b;
}

int16_t SmallerOf(int16_t a, int16_t b) {
  return a < b ? a : b;
}

int16_t ReadIntegerByRef(int16_t value) {
  return value;
}

int16_t ReadIntegerByRef(const std::string& text) {
  return static_cast<int16_t>(std::min<size_t>(text.size(), std::numeric_limits<int16_t>::max()));
}

int16_t FindLastUsedElement(const EditLines& lines, int n) {
  for (int i = std::min<int>(n, static_cast<int>(lines.size()) - 1); i >= 1; --i) {
    if (!lines[i].empty()) return static_cast<int16_t>(i);
  }
  return 0;
}

void DeleteArrayElement(EditLines& lines, int p, int count) {
  if (!ValidRange(lines, p, count)) return;
  const auto first = lines.begin() + p;
  // A left rotation by one: with p = 2 and count = 2, elements A B C at 2 .. 4 become B C A.
  std::rotate(first, first + 1, first + count + 1);
}

void InsertArrayElement(EditLines& lines, int p, std::string& text, int count) {
  if (!ValidRange(lines, p, count)) return;
  const auto first = lines.begin() + p;
  // A right rotation by one: A B C at p .. p + 2 becomes C A B. The swap then puts the new text at
  // p and hands C back to the caller.
  std::rotate(first, first + count, first + count + 1);
  lines[p].swap(text);
}

void FillLineBuffer(const EditLines& lines, int first, int count, int startColumn, int width,
                    std::string& destination) {
  // Filling with blanks first lets short lines and elements outside the array be skipped below.
  destination.assign(static_cast<size_t>(std::max(count, 0)) * static_cast<size_t>(std::max(width, 0)), ' ');
  if (width <= 0 || startColumn < 1) return;
  for (int i = 0; i < count; ++i) {
    const size_t element = static_cast<size_t>(first) + static_cast<size_t>(i);
    if (first < 0 || element >= lines.size()) break;
    const std::string& line = lines[element];
    const size_t from = static_cast<size_t>(startColumn - 1);
    if (from >= line.size()) continue;
    const size_t taken = std::min(line.size() - from, static_cast<size_t>(width));
    std::copy_n(line.begin() + static_cast<std::ptrdiff_t>(from), taken,
                destination.begin() + static_cast<std::ptrdiff_t>(i * width));
  }
}

void CopyFarBytes(std::string& text, int row, const std::string& buffer) {
  if (text.empty() || row < 1) return;
  const size_t from = static_cast<size_t>(row - 1) * text.size();
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = from + i < buffer.size() ? buffer[from + i] : ' ';
  }
}
