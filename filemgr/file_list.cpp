#include "filemgr/file_list.h"

#include <algorithm>
#include <array>

#include "common/blitter.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/scrollin.h"
#include "filemgr/copy_engine.h"
#include "filemgr/file_sort.h"
#include "filemgr/file_util.h"
#include "filemgr/frame_pacer.h"
#include "filemgr/input_panel.h"
#include "filemgr/screen_keys.h"
#include "filemgr/tree_screen.h"
#include "filemgr/zip_menu.h"
#include "machine/pc.h"

namespace {

using namespace key_code;

constexpr int32_t kPage = 14;
constexpr int16_t kTopRow = 8;
constexpr size_t kLineWidth = 37;
constexpr size_t kNameWidth = 12;
constexpr char kAllFiles[] = "\\*.*";
// How often reading a directory looks at the time (and once a frame for Esc): a large directory can be
// left while it is read.
constexpr int32_t kEscCheckEntries = 256;

const std::array<CommandButton, 17> kButtons{{
    {463, 96, 592, 121, 13, 5, 5, "File Sort", 471, 105, 13, 9, 1},
    {463, 122, 527, 147, 11, 3, 3, "+ All", 474, 131, 11, 7, 0},
    {528, 122, 592, 147, 11, 3, 3, "- All", 540, 131, 11, 7, 0},
    {463, 148, 527, 173, 15, 7, 7, "Copy", 471, 156, 15, 9, 1},
    {528, 148, 592, 173, 15, 7, 7, "Move", 536, 156, 15, 9, 1},
    {463, 174, 527, 199, 15, 7, 7, "Delete", 471, 182, 15, 8, 1},
    {528, 174, 592, 199, 15, 7, 7, "Rename", 536, 182, 15, 8, 1},
    {463, 200, 527, 225, 15, 7, 7, "Start", 471, 208, 15, 9, 1},
    {528, 200, 592, 225, 15, 7, 7, "View", 536, 208, 15, 9, 1},
    {463, 226, 527, 251, 15, 7, 7, "Edit", 471, 234, 15, 9, 1},
    {528, 226, 592, 251, 15, 7, 7, "Query", 536, 234, 15, 9, 1},
    {463, 252, 527, 277, 15, 7, 7, "Update", 471, 260, 15, 8, 1},
    {528, 252, 592, 277, 15, 7, 7, "Print", 536, 260, 15, 9, 1},
    {463, 278, 527, 303, 15, 7, 7, "Attr", 471, 286, 15, 10, 1},
    {528, 278, 592, 303, 15, 7, 7, "Zip", 536, 286, 15, 10, 1},
    // The volume label box and the Esc and Enter buttons of the scroll column, as pressable buttons.
    {44, 85, 113, 111, 12, 4, 4, "Esc", 52, 94, 12, 8, 0},
    {44, 111, 113, 137, 10, 2, 2, nullptr, 51, 120, 10, 0, 0},
}};

const CommandButton* ButtonOf(int16_t key) {
  static constexpr char kKeys[] = "F+-CMDRSVEQUPAZ";
  for (size_t i = 0; kKeys[i] != '\0'; ++i) {
    if (kKeys[i] == key) return &kButtons[i];
  }
  if (key == kEsc) return &kButtons[15];
  if (key == kEnter) return &kButtons[16];
  return nullptr;
}

const MoveButtons kMoveButtons = ScrollMoveButtons(16, 8);

const ClickArea kClickAreas[] = {
    {582, 623, 15, 46, kTab},
    {44, 113, 163, 189, kPgUp, true, true},
    {44, 113, 189, 215, kPgDn, true, true},
    {44, 113, 215, 241, kHome, false, true},
    {44, 113, 241, 267, kEnd, false, true},
    {462, 527, 278, 304, 'A'},
    {527, 592, 278, 304, 'Z'},
    {462, 527, 252, 278, 'U'},
    {527, 592, 252, 278, 'P'},
    {462, 527, 226, 252, 'E'},
    {527, 592, 226, 252, 'Q'},
    {462, 527, 200, 226, 'S'},
    {527, 592, 200, 226, 'V'},
    {462, 527, 174, 200, 'D'},
    {527, 592, 174, 200, 'R'},
    {462, 527, 148, 174, 'C'},
    {527, 592, 148, 174, 'M'},
    {462, 592, 96, 122, 'F'},
    {462, 592, 70, 96, 'L'},
    {44, 113, 85, 111, kEsc},
    {527, 592, 122, 148, '-'},
    {462, 527, 122, 148, '+'},
    {44, 113, 111, 137, kEnter},
    {44, 79, 137, 163, kUp, true},
    {79, 113, 137, 163, kDown, true},
};

// What the screen does after a command.
enum class After { kRedraw, kReadKeepSpec, kReadResetSpec };

struct ListScreen {
  FileManager& fm;
  std::string path;  // "C:" or "C:\DOS"
  std::string spec = kAllFiles;
  std::string title;
  FileList list;
  ListCursor cursor;
  bool keepCursor = false;

  Program& prog() { return fm.prog; }
  std::string PathWithBackslash() const { return path + "\\"; }
  int32_t Rows() const { return std::min(list.count, kPage); }
  bool Scrolls() const { return list.count > kPage - 1; }
  int16_t LastLine() const { return static_cast<int16_t>(std::min<int32_t>(list.count + 8, 22)); }
};

// The name field of a listing line with a dot: the name part padded to 8, the dot and the extension.
void ReformatNameField(std::string& line) {
  const size_t dot = line.find('.');
  if (dot == std::string::npos || dot >= kNameWidth || line.size() < dot + 4) return;
  // The dot and up to three letters of extension move to place 9; the rest of the field is blank.
  std::array<char, kNameWidth> field;
  field.fill(' ');
  std::copy_n(line.begin(), std::min<size_t>(dot, 8), field.begin());
  std::copy_n(line.begin() + static_cast<std::ptrdiff_t>(dot), 4, field.begin() + 8);
  line.replace(0, kNameWidth, field.data(), kNameWidth);
}

// Reads the directory into the list; false when the user pressed Esc meanwhile.
bool ReadDirectory(ListScreen& screen) {
  Program& prog = screen.prog();
  FileList& list = screen.list;
  screen.title = "Path: " + screen.path;
  const std::string drive = screen.path.substr(0, 1);
  list.volumeLabel = ReadVolumeLabel(prog, drive);
  list.freeSpace = ReadFullDiskFree(prog, drive);
  list.totalSpace = ReadFullDiskSize(prog, drive);
  list.lines.assign(1, screen.path + screen.spec);
  ListDirectoryLines(prog, list.lines, list.sizes);
  // A directory the user may not read, or one that is gone, is no empty directory: say so, then show
  // what could be read.
  const bool unreadable = DosErrorOccurred(prog) != 0;
  list.count = static_cast<int32_t>(list.lines.size() - 1);
  list.tags.assign(list.lines.size(), " ");
  LoadFont(prog, prog.settings.FontNumber);
  if (unreadable) ShowCommandMessage(prog, "Cannot read this directory !!", 115, 12);
  list.totalBytes = 0;
  FramePacer pacer;
  for (int32_t i = 1; i <= list.count; ++i) {
    list.totalBytes += list.sizes[i];
    ReformatNameField(list.lines[i]);
    if (i % kEscCheckEntries == 0 && pacer.Due() && EscWaiting(prog)) return false;
  }
  if (list.count > 0 && CheckFileExists(prog, kFileSortFile) != 0) {
    int16_t mode = 3;
    SortFileList(prog, list, mode);
  }
  screen.keepCursor = false;
  ClearTags(list);
  return true;
}

void DrawTotals(ListScreen& screen) {
  Program& prog = screen.prog();
  const FileList& list = screen.list;
  PrintCellText(prog, std::string(44, ' '), 25, 29, 4, 7);
  PrintCellText(prog, NumberText(list.taggedCount), 25, 29, 4, 7);
  PrintCellText(prog, NumberText(list.taggedBytes), 25, 39, 4, 7);
  PrintCellText(prog, NumberText(list.totalBytes - list.taggedBytes), 25, 54, 4, 7);
}

// The Tab button, the volume label, the tagged totals and the rows.
void DrawRows(ListScreen& screen) {
  Program& prog = screen.prog();
  const FileList& list = screen.list;
  DrawTabButton(prog, 1);
  DrawPanel(prog, 463, 70, 592, 95, 7, 0, 8, 8, -1);
  int16_t x = 473, y = 80;
  DrawRom8Text(prog, list.volumeLabel, x, y, 9, 0, 0);
  x = 471, y = 79;
  DrawRom8Text(prog, list.volumeLabel, x, y, 9, 0, 12);
  DrawTotals(screen);
  for (int32_t i = 1; i <= screen.Rows(); ++i) {
    const int32_t entry = screen.cursor.t + i - 1;
    const int16_t row = static_cast<int16_t>(kTopRow - 1 + i);
    PrintBiosFontText(prog, " " + list.tags[entry] + " ", row, 17, 4, 7);
    PrintBiosFontText(prog, list.lines[entry], row, 20, 0, 7);
  }
  if (list.count == 0) return;
  const int32_t current = screen.cursor.Current();
  const int16_t row = static_cast<int16_t>(kTopRow - 1 + screen.cursor.c);
  PrintBiosFontText(prog, " " + list.tags[current] + " ", row, 17, 14, 4);
  PrintBiosFontText(prog, list.lines[current], row, 20, 7, 4);
}

void DrawListScreen(ListScreen& screen) {
  Program& prog = screen.prog();
  const FileList& list = screen.list;
  if (!screen.keepCursor) screen.cursor = {};
  DrawBackground(prog);
  DrawPanel(prog, 38, 361, 599, 423, 15, 8, 7, 0, -1);
  PrintCellText(prog, "Files   Bytes         Tagged    Bytes Tagged   Bytes Un-Tagged", 24, 8, 0, 7);
  PrintCellText(prog, std::to_string(list.count), 25, 8, 4, 7);
  PrintCellText(prog, NumberText(list.totalBytes), 25, 15, 4, 7);
  PrintCellText(prog, "Total Disk Space:" + NumberText(list.totalSpace), 26, 8, 1, 7);
  PrintCellText(prog, "Free Disk Space:" + NumberText(list.freeSpace), 26, 40, 1, 7);
  DrawPanel(prog, 121, 63, 455, static_cast<int16_t>(screen.LastLine() * 16 - 9), 15, 8, 7, 0, -1);
  DrawStripedStrip(prog, 129, 71, 446, 96);
  int16_t x = 136, y = 77;
  DrawShadowText(prog, screen.title.substr(0, 37), x, y, 8, 0, 1);
  prog.pc.graphics().FilledBox(128, 98, 447, 111, 0);
  x = 128, y = 102;
  DrawRom8Text(prog, " * Filename   Size    Date    Time", x, y, 9, 0, 12);
  DrawPanel(prog, 38, 78, 120, 273, 15, 8, 7, 0, -1);
  LoadFont(prog, prog.settings.FontNumber);
  DrawFileCommandPanel(prog, 16, kTopRow);
  // Keys typed while the directory was read or a command ran stay: the long operations leave every key
  // but Esc in the buffer for the list.
  DrawRows(screen);
  // A child on the text screen (View, Start, the archive tools) comes back through a reset of the
  // mouse driver, which hides the pointer; the list takes clicks, so it shows the pointer as the tree does.
  ShowMouseCursor(prog);
}

void FlipCurrentTag(ListScreen& screen) {
  FileList& list = screen.list;
  if (list.count == 0) return;
  const int32_t entry = screen.cursor.Current();
  if (list.tags[entry] == " ") {
    list.tags[entry] = "*";
    ++list.taggedCount;
    list.taggedBytes += list.sizes[entry];
  } else {
    list.tags[entry] = " ";
    --list.taggedCount;
    list.taggedBytes -= list.sizes[entry];
  }
  MoveListCursor(screen.cursor, kDown, list.count, kPage);
}

void TagAll(FileList& list) {
  std::fill(list.tags.begin() + 1, list.tags.end(), "*");
  list.taggedCount = list.count;
  list.taggedBytes = list.totalBytes;
}

// Query: a new file pattern for the directory shown. A pattern with a path (DOS takes "/" as a separator
// too) is refused and the old one stays, so that the commands always act on files of the directory shown.
After Query(ListScreen& screen) {
  Program& prog = screen.prog();
  DrawInputPanel(prog, "Enter New File Spec");
  DrawSunkenBox(prog, 140, 174, 251, 194);
  PrintCellText(prog, "\\", 12, 19, 0, 7);
  std::string text = screen.spec.substr(1);
  int16_t key = 0;
  if (!EditPanelField(prog, kFileInputPanel, text, 12, 20, 12, 12, key)) return After::kReadResetSpec;
  const std::string entry = TrimBothEnds(text);
  if (HoldsPath(entry)) {
    ShowCommandMessage(prog, "Not A Valid Filename !!", 115, 12);
    return After::kReadKeepSpec;
  }
  screen.spec = "\\" + (entry.empty() ? std::string("*.*") : entry);
  return After::kReadKeepSpec;
}

// The destination of Copy and Move: a directory other than the source. Then the copy; the list comes
// back as the command asks.
After CopyOrMove(ListScreen& screen, char key) {
  FileManager& fm = screen.fm;
  Program& prog = fm.prog;
  const bool move = key == 'M';
  const ListCursor noted = screen.cursor;
  const After back = move ? After::kReadResetSpec : After::kRedraw;
  std::string destination;
  const DestinationChoice choice = ChooseDestination(
      fm, [&] { DrawListScreen(screen); }, destination);
  screen.cursor = noted;
  if (choice == DestinationChoice::kNone) return After::kRedraw;
  if (choice == DestinationChoice::kNotReady) return back;
  const std::string source = screen.PathWithBackslash();
  if (destination == source || IsSameDirectory(prog, source, destination)) {
    ShowCommandMessage(prog, "Cannot copy files to same path !!", 115, 12);
    return After::kRedraw;
  }
  DrawTabButton(prog, 2);
  CopyTaggedFiles(prog, screen.list, source, destination, key);
  return back;
}

After RunCommand(ListScreen& screen, int16_t key) {
  Program& prog = screen.prog();
  FileList& list = screen.list;
  const std::string dir = screen.PathWithBackslash();
  static constexpr char kNeedTags[] = "PDCM";
  // Copy and Move grey the Tab button for the copy alone: their drive choice takes Tab.
  static constexpr char kGreyTab[] = "APQEVSRD";
  if (std::string_view(kNeedTags).find(static_cast<char>(key)) != std::string_view::npos &&
      list.taggedCount == 0) {
    ShowNothingTagged(prog);
    return After::kRedraw;
  }
  if (std::string_view(kGreyTab).find(static_cast<char>(key)) != std::string_view::npos)
    DrawTabButton(prog, 2);
  const int32_t current = list.count > 0 ? screen.cursor.Current() : 0;
  switch (key) {
    case 'A':
      EditAttributes(prog, list, current, dir);
      return After::kRedraw;
    case 'P':
      PrintTaggedList(prog, list, dir);
      return After::kRedraw;
    case 'U':
      return After::kReadKeepSpec;
    case 'Q':
      return Query(screen);
    case 'E':
      EditTaggedFile(prog, list, dir);
      return After::kReadResetSpec;
    case 'V':
      ViewTaggedFile(prog, list, current, dir);
      return After::kRedraw;
    case 'S':
      StartProgram(prog, list, current, screen.path);
      return After::kRedraw;
    case 'R':
      RenameFile(prog, list, current, dir);
      return After::kRedraw;
    case 'D':
      DeleteTaggedFiles(prog, list, dir);
      return After::kReadResetSpec;
    case 'C':
    case 'M':
      return CopyOrMove(screen, static_cast<char>(key));
    case 'F': {
      int16_t mode = 0;
      SortFileList(prog, list, mode);
      return mode == 0 ? After::kReadKeepSpec : After::kRedraw;
    }
    case 'L':
      EditVolumeLabel(prog, dir, list.volumeLabel);
      return After::kReadKeepSpec;
    case 'Z': {
      const ListCursor noted = screen.cursor;
      const bool read = RunZipCommand(screen.fm, list, screen.path, [&] { DrawListScreen(screen); });
      screen.cursor = noted;
      return read ? After::kReadResetSpec : After::kRedraw;
    }
    default:
      return After::kRedraw;
  }
}

}  // namespace

std::string NumberText(int64_t value) {
  return (value < 0 ? "" : " ") + std::to_string(value);
}

DestinationChoice ChooseDestination(FileManager& fm, const std::function<void()>& redrawList,
                                    std::string& destination) {
  Program& prog = fm.prog;
  while (true) {
    std::string picked;
    PickDrive(fm, picked);
    LoadFont(prog, prog.settings.FontNumber);
    if (picked.empty()) return DestinationChoice::kNone;
    fm.destinationDrive = std::string(1, picked[0]) + ":";
    if (CheckDriveReady(prog, fm.destinationDrive) == 0) {
      ShowDriveNotReady(prog);
      return DestinationChoice::kNotReady;
    }
    fm.tree[0] = "Two";
    LoadDriveTree(prog, fm.destinationDrive, fm.tree, fm.treeSize);
    fm.tree[0] = "Two";
    std::string chosen = "Destination";
    ShowDirectoryTree(fm, chosen);
    LoadFont(prog, prog.settings.FontNumber);
    if (chosen == kTreeEscaped) {
      redrawList();
      continue;
    }
    destination = fm.destinationDrive + chosen + "\\";
    return DestinationChoice::kChosen;
  }
}

void ClearTags(FileList& list) {
  std::fill(list.tags.begin(), list.tags.end(), " ");
  list.taggedCount = 0;
  list.taggedBytes = 0;
}

void SqueezeFileName(std::string& name) {
  name.erase(name.find_last_not_of(' ') + 1);
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return;
  const size_t nameEnd = name.find_last_not_of(' ', dot == 0 ? 0 : dot - 1);
  if (dot > 0 && nameEnd != std::string::npos && nameEnd + 1 < dot)
    name.erase(nameEnd + 1, dot - nameEnd - 1);
}

void DrawFileCommandPanel(Program& prog, int16_t column, int16_t row) {
  DrawScrollButtons(prog, column, row);
  DrawPanel(prog, 456, 63, 599, 310, 15, 8, 7, 0, -1);
  for (size_t i = 0; i < 15; ++i) DrawCommandButton(prog, kButtons[i], false);
}

void ShowFileList(FileManager& fm, const std::string& path) {
  ListScreen screen{fm, path};
  Program& prog = fm.prog;
  if (!ReadDirectory(screen)) return;
  DrawListScreen(screen);

  ButtonRepeat repeat;
  std::string lastTime = SystemTimeText(prog);
  while (true) {
    const ClickArea* area = nullptr;
    MouseState mouse;
    int16_t key = PollScreenKey(prog, kClickAreas, screen.Scrolls(), repeat, lastTime, area, mouse);
    // Only a click's release is waited for: after a key, the click that follows is the next command's.
    const bool clicked = mouse.buttons != 0;
    if (key == kNone && mouse.buttons == 1 && screen.list.count > 0 && mouse.x > 127 && mouse.x < 448 &&
        mouse.y > 111 && mouse.y < screen.LastLine() * 16 - 17) {
      // A click on a row moves the cursor there and tags it once the button is released.
      screen.cursor.c = std::clamp<int32_t>(mouse.y / 16 - 6, 1, screen.Rows());
      DrawRows(screen);
      WaitMouseRelease(prog);
      key = kEnter;
    }
    if (key == kNone) continue;
    if (MoveByKey(prog, key, kMoveButtons, screen.cursor, screen.list.count, kPage, screen.Scrolls(),
                  [&] { DrawRows(screen); }))
      continue;
    if (key == kTab) {
      HideMouseCursor(prog);
      prog.LogOff(prog);
      return;
    }
    // The volume label box is no button of the panel: L runs without one.
    const CommandButton* button = ButtonOf(key);
    if (!button && key != 'L') continue;
    if (key == kEsc) {
      DrawCommandButton(prog, *button, true);
      ReleaseAnswerClick(prog, clicked);
      return;
    }
    if (key == kEnter || key == '+' || key == '-') {
      DrawCommandButton(prog, *button, true);
      if (key == kEnter) FlipCurrentTag(screen);
      if (key == '+') TagAll(screen.list);
      if (key == '-') ClearTags(screen.list);
      DrawRows(screen);
      ReleaseAnswerClick(prog, clicked);
      DrawCommandButton(prog, *button, false);
      continue;
    }
    if (button) DrawCommandButton(prog, *button, true);
    ReleaseAnswerClick(prog, clicked);
    switch (RunCommand(screen, key)) {
      case After::kRedraw:
        screen.keepCursor = true;
        break;
      case After::kReadResetSpec:
        screen.spec = kAllFiles;
        if (!ReadDirectory(screen)) return;
        break;
      case After::kReadKeepSpec:
        if (!ReadDirectory(screen)) return;
        break;
    }
    DrawListScreen(screen);
  }
}
