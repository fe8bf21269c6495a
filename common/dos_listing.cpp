// Directory listings: the matching names, and the 37-character listing lines of the file list.
#include <string>
#include <vector>

#include "common/dos_services.h"
#include "common/error_framework.h"
#include "common/figures.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"

namespace {

constexpr uint8_t kSearchAttributes = 0x27;  // normal, read-only, hidden, system and archive files
constexpr size_t kNameWidth = 12;
constexpr size_t kLineWidth = 37;
constexpr size_t kSizeColumn = 13;  // columns 14 to 21, from 0
constexpr size_t kSizeWidth = 8;

// Two digits of value (0..99) at line[at].
void PutTwoDigits(std::string& line, size_t at, int value) {
  line[at] = static_cast<char>('0' + value / 10);
  line[at + 1] = static_cast<char>('0' + value % 10);
}

// name (13), size (8), blank, mm-dd-yy, blank, hh:mm on the 12-hour clock and "a" or "p".
std::string ListingLine(const machine::FindData& found) {
  const int year = (found.date >> 9) + 1980;
  const int month = (found.date >> 5) & 0x0F;
  const int day = found.date & 0x1F;
  const int hour = found.time >> 11;
  const int minute = (found.time >> 5) & 0x3F;
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  std::string line;
  line.reserve(kLineWidth);
  line.append(found.name).resize(kSizeColumn, ' ');
  // A size from 100,000,000 bytes on is written in K, M or G; the machine gives it in full.
  line += FitFigure(found.fullSize, kSizeWidth, ' ');
  constexpr size_t kStamp = kSizeColumn + kSizeWidth;
  line.append(" mm-dd-yy hh:mmx");
  PutTwoDigits(line, kStamp + 1, month % 100);
  PutTwoDigits(line, kStamp + 4, day % 100);
  PutTwoDigits(line, kStamp + 7, year % 100);
  PutTwoDigits(line, kStamp + 10, hour12 % 100);
  PutTwoDigits(line, kStamp + 13, minute % 100);
  line[kStamp + 15] = hour < 12 ? 'a' : 'p';
  return line;
}

// Writes one text per matching file over the start of elements 1, 2, ... of items; 83 and stop when an
// element is missing or shorter than the text.
template <typename MakeText>
void FillWithMatches(Program& prog, std::vector<std::string>& items, size_t width, MakeText makeText,
                     std::vector<int64_t>* sizes = nullptr) {
  DosCall call(prog);
  if (items.empty() || !MakeAsciizPath(call, items[0])) return;
  auto& dos = prog.pc.dos();
  machine::FindData found;
  size_t next = 1;
  for (uint16_t result = dos.FindFirst(items[0], kSearchAttributes, found);; result = dos.FindNext(found)) {
    if (call.CriticalError()) return;
    if (result == machine::dos_error::kFileNotFound || result == machine::dos_error::kNoMoreFiles) return;
    if (call.Failed(result)) return;
    if (sizes) {
      // The listing with sizes takes every match, growing both tables.
      items.push_back(makeText(found));
      sizes->push_back(static_cast<int64_t>(found.fullSize));
      continue;
    }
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

void ListDirectoryLines(Program& prog, std::vector<std::string>& lines, std::vector<int64_t>& sizes) {
  lines.resize(1);
  sizes.assign(1, 0);
  FillWithMatches(prog, lines, kLineWidth, ListingLine, &sizes);
}

int64_t ReadListingSize(const std::string& line) {
  if (line.size() <= kSizeColumn) return 0;
  return static_cast<int64_t>(ReadFigure(line.substr(kSizeColumn, kSizeWidth)));
}
