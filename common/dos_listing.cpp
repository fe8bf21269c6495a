// Directory listings: the matching names, and the 37-character listing lines of the file list.
#include <cstdio>
#include <string>
#include <vector>

#include "common/dos_services.h"
#include "common/error_framework.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"

namespace {

constexpr uint8_t kSearchAttributes = 0x27;  // normal, read-only, hidden, system and archive files
constexpr size_t kNameWidth = 12;
constexpr size_t kLineWidth = 37;
constexpr size_t kSizeColumn = 13;  // columns 14 to 21, from 0
constexpr size_t kSizeWidth = 8;

// Sizes from 100,000,000 bytes on do not fit the eight places of the size field. Since a name takes at
// most 12 of its 13 places, the blank before the size field is free: sizes up to 999,999,999 are written
// in decimal over those nine places. Larger ones are written there as ">" and the size in eight base-36
// digits (0-9, A-Z). Read as text over the nine places every form sorts by size (the blank comes before
// the digits, ">" after them, and the base-36 digits are fixed-width in character order), and
// ReadListingSize reads all of them back exactly.
constexpr char kLargeSizeMark = '>';
constexpr uint32_t kLargestEightDigitSize = 99999999;
constexpr uint32_t kLargestNineDigitSize = 999999999;
constexpr size_t kWideSizeColumn = kSizeColumn - 1;
constexpr size_t kWideSizeWidth = kSizeWidth + 1;
constexpr char kDigits36[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The size over the nine places from the blank after the name.
std::string SizeField(uint32_t size) {
  char field[kWideSizeWidth + 1];
  if (size <= kLargestNineDigitSize) {
    std::snprintf(field, sizeof field, size <= kLargestEightDigitSize ? " %8u" : "%9u",
                  static_cast<unsigned>(size));
    return field;
  }
  std::string text(kWideSizeWidth, '0');
  text[0] = kLargeSizeMark;
  for (size_t i = kWideSizeWidth - 1; i > 0 && size > 0; --i, size /= 36) text[i] = kDigits36[size % 36];
  return text;
}

// name (13), size (8), blank, mm-dd-yy, blank, hh:mm on the 12-hour clock and "a" or "p".
std::string ListingLine(const machine::FindData& found) {
  const int year = (found.date >> 9) + 1980;
  const int month = (found.date >> 5) & 0x0F;
  const int day = found.date & 0x1F;
  const int hour = found.time >> 11;
  const int minute = (found.time >> 5) & 0x3F;
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char stamp[24];
  std::snprintf(stamp, sizeof stamp, " %02d-%02d-%02d %02d:%02d%c", month % 100, day % 100, year % 100,
                hour12 % 100, minute % 100, hour < 12 ? 'a' : 'p');
  std::string name = found.name;
  name.resize(kWideSizeColumn, ' ');
  return name + SizeField(found.size) + stamp;
}

// Writes one text per matching file over the start of elements 1, 2, ... of items; 83 and stop when an
// element is missing or shorter than the text.
template <typename MakeText>
void FillWithMatches(Program& prog, std::vector<std::string>& items, size_t width, MakeText makeText) {
  DosCall call(prog);
  if (items.empty() || !MakeAsciizPath(call, items[0])) return;
  auto& dos = prog.pc.dos();
  machine::FindData found;
  size_t next = 1;
  for (uint16_t result = dos.FindFirst(items[0], kSearchAttributes, found);; result = dos.FindNext(found)) {
    if (call.CriticalError()) return;
    if (result == machine::dos_error::kFileNotFound || result == machine::dos_error::kNoMoreFiles) return;
    if (call.Failed(result)) return;
    if (next >= items.size() || items[next].size() < width) {
      call.Fail(lib_error::kBufferTooSmall);
      return;
    }
    items[next].replace(0, width, makeText(found));
    ++next;
  }
}

}  // namespace

void ListMatchingNames(Program& prog, std::vector<std::string>& names) {
  FillWithMatches(prog, names, kNameWidth, [](const machine::FindData& found) {
    std::string name = found.name;
    name.resize(kNameWidth, ' ');
    return name;
  });
}

void ListDirectoryLines(Program& prog, std::vector<std::string>& lines) {
  FillWithMatches(prog, lines, kLineWidth, ListingLine);
}

int64_t ReadListingSize(const std::string& line) {
  if (line.size() <= kWideSizeColumn) return 0;
  const std::string field = line.substr(kWideSizeColumn, kWideSizeWidth);
  const bool large = field[0] == kLargeSizeMark;
  int64_t value = 0;
  for (size_t i = large ? 1 : 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c == ' ') continue;
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (large && c >= 'A' && c <= 'Z') digit = c - 'A' + 10;
    if (digit < 0) break;
    value = value * (large ? 36 : 10) + digit;
  }
  return value;
}
