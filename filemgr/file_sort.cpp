#include "filemgr/file_sort.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/dos_services.h"
#include "common/font.h"
#include "common/line_forms.h"
#include "common/strings.h"
#include "common/vgamenu.h"

namespace {

constexpr int16_t kByName = 2, kByExtension = 3, kBySize = 4, kByDate = 5;
constexpr size_t kIndexWidth = 10;
constexpr size_t kSizeKeyWidth = 20;

// Columns a to b (1-based, both included) of line.
std::string Columns(const std::string& line, size_t a, size_t b) {
  if (line.size() < a) return std::string(b - a + 1, ' ');
  std::string part = line.substr(a - 1, b - a + 1);
  part.resize(b - a + 1, ' ');
  return part;
}

std::string From(const std::string& line, size_t a) {
  return line.size() < a ? "" : line.substr(a - 1);
}

// The text the list is sorted by: the key first, then the rest of the line. Sizes are keyed by their
// value in fixed width, since a large size is shown in another form than the digits.
std::string SortText(const std::string& line, int64_t size, int16_t key) {
  switch (key) {
    case kByExtension:
      return Columns(line, 10, 12) + Columns(line, 1, 9) + From(line, 13);
    case kBySize: {
      char digits[kSizeKeyWidth + 1];
      std::snprintf(digits, sizeof digits, "%020lld", static_cast<long long>(size));
      return digits + line;
    }
    case kByDate:
      return Columns(line, 29, 30) + Columns(line, 23, 28) + Columns(line, 31, 37) + Columns(line, 1, 21) +
             From(line, 38);
    default:
      return line;
  }
}

void WriteSortFile(Program& prog, int16_t key, int16_t descending) {
  TextWriter writer;
  NumberLine(writer, key);
  NumberLine(writer, descending);
  SaveTextFile(prog, kFileSortFile, writer);
}

bool ReadSortFile(Program& prog, int16_t& key, int16_t& descending) {
  TextReader reader(prog);
  if (OpenTextFile(reader, kFileSortFile) == 0) return false;
  return InputField(reader, key) != 0 && InputField(reader, descending) != 0 && key >= kByName &&
         key <= kByDate;
}

}  // namespace

void ApplyFileSort(FileList& list, int16_t key, int16_t descending) {
  ClearTags(list);
  // Each sort text ends in the entry's index, so the line and its size come back together; names are
  // unique, so the index never decides the order.
  std::vector<std::string> texts(static_cast<size_t>(list.count) + 1);
  for (int32_t i = 1; i <= list.count; ++i) {
    char index[kIndexWidth + 1];
    std::snprintf(index, sizeof index, "%010d", static_cast<int>(i));
    texts[i] = SortText(list.lines[i], list.sizes[i], key) + index;
  }
  SortStringArray(texts, 1, list.count, descending);
  std::vector<std::string> lines(list.lines.size());
  std::vector<int64_t> sizes(list.sizes.size());
  lines[0] = list.lines[0];
  for (int32_t i = 1; i <= list.count; ++i) {
    const int32_t from = std::stoi(texts[i].substr(texts[i].size() - kIndexWidth));
    lines[i] = list.lines[from];
    sizes[i] = list.sizes[from];
  }
  list.lines = std::move(lines);
  list.sizes = std::move(sizes);
}

void SortFileList(Program& prog, FileList& list, int16_t& mode) {
  if (mode == 3) {
    mode = 1;
    int16_t key = 0, descending = 0;
    if (ReadSortFile(prog, key, descending)) ApplyFileSort(list, key, descending);
    return;
  }
  mode = 1;
  const std::vector<std::string> keys = {
      "", " No Sorting ", " File Name  ", " File Ext.  ", " File Size  ", " File Date  "};
  int16_t key = static_cast<int16_t>(keys.size() - 1), picked = 0;
  std::string result;
  PickFromList(prog, keys, "Sort By", key, result, picked, 10, 58, 25);
  LoadFont(prog, prog.settings.FontNumber);
  if (picked == 0) return;
  if (key == 1) {
    if (CheckFileExists(prog, kFileSortFile) != 0) DeleteDosFile(prog, kFileSortFile);
    mode = 0;
    return;
  }
  const std::vector<std::string> directions = {"", " Ascending  ", " Descending "};
  int16_t direction = static_cast<int16_t>(directions.size() - 1);
  PickFromList(prog, directions, "Direction", direction, result, picked, 10, 58, 25);
  LoadFont(prog, prog.settings.FontNumber);
  if (picked == 0) return;
  WriteSortFile(prog, key, static_cast<int16_t>(direction - 1));
  ApplyFileSort(list, key, static_cast<int16_t>(direction - 1));
}
