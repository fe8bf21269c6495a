#include "common/vgapick.h"

#include <algorithm>
#include <vector>

#include "common/application_entry.h"
#include "common/dos_services.h"
#include "common/line_forms.h"
#include "common/pick_window.h"
#include "common/strings.h"
#include "common/tree_files.h"

namespace {

constexpr int kTitleLength = 30;
constexpr int kNameLength = 12;
constexpr size_t kLineCountBuffer = 4096;
constexpr int16_t kMinDirectoryWidth = 12;
constexpr int16_t kMaxDirectoryWidth = 34;

const PickWindowLook kSourceLook{.titleDx = 10, .colourByExtension = true};

struct SourceList {
  std::vector<std::string> entries;
  int16_t width = 0;        // W
  int16_t entryLength = 0;  // E
};

// The slot number left-aligned in three characters, so that it never runs into a title that begins with
// digits, then the title with dots up to 30 characters.
std::string SlotEntry(int slot, const std::string& title) {
  std::string number = std::to_string(slot);
  number.resize(3, ' ');
  std::string text = title;
  if (text.size() < kTitleLength) text.resize(kTitleLength, '.');
  return number + text;
}

// The titles of the 20 slots of the folder file that APP.DAT names; empty when either file is missing.
std::vector<std::string> FolderTitles(Program& prog) {
  std::string folderName;
  {
    TextReader request(prog);
    if (OpenTextFile(request, kFolderEditRequestFile) == 0) return {};
    InputField(request, folderName);
  }
  if (folderName.empty()) return {};
  TextReader folder(prog);
  if (OpenTextFile(folder, folderName) == 0) return {};
  std::string folderTitle;
  InputField(folder, folderTitle);
  std::vector<std::string> entries;
  for (int slot = 1; slot <= kFolderSlots; ++slot) {
    ApplicationEntry entry;
    ReadApplicationEntry(folder, entry);
    entries.push_back(SlotEntry(slot, entry.Title));
  }
  return entries;
}

// "A Drive" .. for the valid drives up to the last one, an empty entry for the others.
std::vector<std::string> Drives(Program& prog) {
  const int16_t last = std::min<int16_t>(FindLastDrive(prog), 'Z');
  std::vector<std::string> entries;
  for (char letter = 'A'; letter <= last; ++letter) {
    const std::string drive(1, letter);
    entries.push_back(CheckDriveValid(prog, drive) != 0 ? drive + " Drive" : "");
  }
  return entries;
}

// The full paths of the directories of the drive whose letter begins source: drive C: from the tree file
// CDIRTREE.001, any other drive from a new scan into DIRFILE1.DAT. Only lines of the drive are kept, so
// a scan that fails shows nothing rather than another drive's tree.
std::vector<std::string> Directories(Program& prog, const std::string& source) {
  if (source.empty()) return {};
  const char letter = UpperCaseLetter(source[0]);
  if (letter < 'A' || letter > 'Z') return {};
  const std::string drive(1, letter);
  if (CheckDriveReady(prog, drive) == 0) return {};
  const std::string listFile = DirectoryListFile(drive);
  if (letter != 'C' && !ScanOtherDrive(prog, kPickTreeScanner, drive + ":")) return {};
  std::string buffer(kLineCountBuffer, ' ');
  if (CountFileLines(prog, listFile, buffer) <= 0) return {};

  TextReader reader(prog);
  if (OpenTextFile(reader, listFile) == 0) return {};
  std::vector<std::string> entries;
  while (EndOfText(reader) == 0) {
    std::string line;
    WholeLine(reader, line);
    if (line.empty()) break;
    if (IsListLineOfDrive(line, letter)) entries.push_back(line);
  }
  return entries;
}

// The names of the files of the directory source, as ListMatchingNames gives them (12 characters).
std::vector<std::string> Files(Program& prog, const std::string& source) {
  if (source.empty() || CheckDriveReady(prog, source) == 0) return {};
  std::vector<std::string> names{source + (source.back() == '\\' ? "" : "\\") + "*.*"};
  const int32_t count = CountMatchingFiles(prog, names[0]);
  if (count <= 0) return {};
  names.resize(static_cast<size_t>(count) + 1, std::string(kNameLength, ' '));
  ListMatchingNames(prog, names);
  names.erase(names.begin());
  return names;
}

std::string WithoutTrailingBlanks(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

// What the chosen entry gives back in each mode.
std::string ResultOf(int16_t mode, const std::string& entry) {
  switch (mode) {
    case pick_mode::kDrives:
      return entry.substr(0, 1);
    case pick_mode::kDirectories:
      return entry.substr(std::min<size_t>(3, entry.size()));
    case pick_mode::kFiles:
      return WithoutTrailingBlanks(entry);
    default:
      return entry;
  }
}

}  // namespace

void PickFromSource(Program& prog, const std::string& source, std::string& result, int16_t mode, int16_t top,
                    int16_t left, int16_t bottom, int16_t& width) {
  SourceList list{{}, width, width};
  std::string title;
  PickWindowLook look = kSourceLook;
  switch (mode) {
    case pick_mode::kFolderTitles:
      list.entries = FolderTitles(prog);
      title = "Select Title";
      look.slotRows = true;
      break;
    case pick_mode::kDrives:
      list.entries = Drives(prog);
      title = "Drive";
      break;
    case pick_mode::kDirectories: {
      list.entries = Directories(prog, source);
      size_t longest = 3;
      for (const std::string& entry : list.entries) longest = std::max(longest, entry.size());
      list.entryLength = static_cast<int16_t>(std::min<size_t>(longest, INT16_MAX));
      list.width = std::clamp(list.entryLength, kMinDirectoryWidth, kMaxDirectoryWidth);
      title = "Directory";
      break;
    }
    case pick_mode::kFiles:
      list.entries = Files(prog, source);
      title = "Command";
      break;
    default:
      return;
  }
  if (list.entries.empty()) return;
  if (mode == pick_mode::kDirectories) width = list.width;

  const PickWindowPlace place{top, left, bottom, list.width, list.entryLength};
  const int chosen = RunPickWindow(prog, list.entries, title, place, look);
  if (chosen > 0) result = ResultOf(mode, list.entries[static_cast<size_t>(chosen - 1)]);
}

void PickNotePad(Program& prog, const std::string& directory, std::string& result, int16_t top, int16_t left,
                 int16_t bottom, int16_t width) {
  // Element 0 holds the search pattern for ListMatchingNames and then becomes the first entry.
  std::vector<std::string> entries{directory + "*.PAD"};
  const int32_t count = CountMatchingFiles(prog, entries[0]);
  if (count > 0) {
    entries.resize(static_cast<size_t>(count) + 1, std::string(kNameLength, ' '));
    ListMatchingNames(prog, entries);
    SortStringArray(entries, 1, count, 0);
  }
  entries[0] = "Create New  ";
  const PickWindowPlace place{top, left, bottom, width, width};
  const int chosen = RunPickWindow(prog, entries, "Notes List", place, kSourceLook);
  if (chosen > 0) result = entries[static_cast<size_t>(chosen - 1)];
}
