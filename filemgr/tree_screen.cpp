/*
 * Shows one drive's directory tree as a list in which the user picks a directory or changes the
 * tree. ShowDirectoryTree sets up a TreeScreen for the source or destination side, draws it and
 * loops over PollScreenKey, which hands over clicks on the buttons as key codes. Movement keys go
 * to MoveByKey, Enter and Esc hand back a result, and the letter commands go through RunCommand,
 * which reloads the tree before the screen is drawn again. The tree, its size and the two
 * remembered positions live in the FileManager. Entries count from 1, because fm.tree[0] is a mark
 * that tells the side.
 */
#include "filemgr/tree_screen.h"

#include <algorithm>
#include <array>

#include "common/blitter.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/line_forms.h"
#include "common/scrollin.h"
#include "common/strings.h"
#include "common/vgamenu.h"
#include "filemgr/input_panel.h"
#include "filemgr/printer_output.h"
#include "filemgr/screen_keys.h"
#include "machine/pc.h"

namespace {

using namespace key_code;

constexpr int32_t kPage = 20;         // rows of the window (bottom row - top row)
constexpr int16_t kTopRow = 7;        // the window's first text row
constexpr int16_t kFirstColumn = 16;  // the rows' first text column
constexpr size_t kRowWidth = 60;
// A page is 4 header lines, 57 entries and 5 footer lines, 66 in all; a line more or less in
// PrintPageHeader or PrintFooter has to be balanced here.
constexpr int kPrintedEntries = 57;

// The five command buttons below the scroll buttons of column 15, row 7.
const std::array<CommandButton, 5> kCommandButtons{{
    {37, 251, 105, 276, 11, 3, 3, "Rename", 44, 259, 11, 8, 1},
    {37, 277, 105, 302, 11, 3, 3, "Create", 44, 285, 11, 8, 1},
    {37, 303, 105, 328, 11, 3, 3, "Delete", 44, 311, 11, 8, 1},
    {37, 329, 105, 354, 11, 3, 3, "Print", 44, 337, 11, 8, 1},
    {37, 355, 105, 380, 13, 5, 5, "Sort", 44, 363, 13, 8, 1},
}};

const CommandButton& ButtonOf(char key) {
  switch (key) {
    case 'R':
      return kCommandButtons[0];
    case 'C':
      return kCommandButtons[1];
    case 'D':
      return kCommandButtons[2];
    case 'P':
      return kCommandButtons[3];
    default:
      return kCommandButtons[4];
  }
}

// The scroll buttons of DrawScrollButtons at column 15, row 7, as pressable buttons.
const CommandButton kEscButton{37, 69, 105, 94, 12, 4, 4, "Esc", 44, 78, 12, 8, 0};
const CommandButton kEnterButton{37, 95, 105, 120, 10, 2, 2, nullptr, 44, 104, 10, 0, 0};
const MoveButtons kMoveButtons = ScrollMoveButtons(15, 7);

// An area gives left, right, top, bottom, while a CommandButton gives left, top, right, bottom:
// the Esc button 37, 69, 105, 94 becomes 37, 105, 69, 94 here. A button that moves needs both
// places changed, or clicks miss it.
const ClickArea kClickAreas[] = {
    {582, 623, 15, 46, kTab},
    {37, 105, 69, 94, kEsc},
    {37, 105, 95, 120, kEnter},
    {37, 71, 121, 146, kUp, true},
    {72, 105, 121, 146, kDown, true},
    {37, 105, 147, 172, kPgUp, true, true},
    {37, 105, 173, 198, kPgDn, true, true},
    {37, 105, 199, 224, kHome, false, true},
    {37, 105, 225, 250, kEnd, false, true},
    {37, 105, 251, 276, 'R'},
    {37, 105, 277, 302, 'C'},
    {37, 105, 303, 328, 'D'},
    {37, 105, 329, 354, 'P'},
    {37, 105, 355, 380, 'S'},
};

// State of one visit to the screen. The side is settled when the struct is made, so a reload of
// the tree cannot switch it; entries has to follow fm.treeSize - 1, which Reload sees to after a
// command.
struct TreeScreen {
  FileManager& fm;
  bool destination;
  std::string drive;
  int32_t entries = 0;
  ListCursor cursor;

  Program& prog() { return fm.prog; }
  TreePosition& remembered() { return destination ? fm.destinationPosition : fm.sourcePosition; }
  int32_t Rows() const { return std::min(entries, kPage); }
  // From 20 entries on the list counts as scrolling, although 20 still fit in the window; 19 do
  // not scroll.
  bool Scrolls() const { return entries > kPage - 1; }
  // The text row just below the list: 5 entries fill rows 7 to 11 and give 12, and from 20 entries
  // on it stays at 27. The panel's lower edge and the limit for clicks on rows are both worked out
  // from it.
  int16_t LastLine() const { return static_cast<int16_t>(std::min<int32_t>(entries + 7, 27)); }
};

std::string RowText(const std::string& line) {
  std::string text = line.substr(0, kRowWidth);
  text.resize(kRowWidth, ' ');
  return text;
}

// Paints the visible rows in normal colours and then the cursor's row once more as the bar.
// Repainting the rows first is what removes the bar from its old place, so callers just change the
// cursor and call this.
void DrawRows(TreeScreen& screen) {
  Program& prog = screen.prog();
  const int32_t rows = screen.Rows();
  for (int32_t i = 1; i <= rows; ++i) {
    const int32_t entry = screen.cursor.t + i - 1;
    const std::string& line =
        entry < static_cast<int32_t>(screen.fm.tree.size()) ? screen.fm.tree[entry] : "";
    PrintBiosFontText(prog, RowText(line), static_cast<int16_t>(kTopRow - 1 + i), kFirstColumn, 0, 7);
  }
  const int32_t current = screen.cursor.Current();
  const std::string& line =
      current < static_cast<int32_t>(screen.fm.tree.size()) ? screen.fm.tree[current] : "";
  PrintBiosFontText(prog, RowText(line), static_cast<int16_t>(kTopRow - 1 + screen.cursor.c), kFirstColumn, 7,
                    4);
}

void DrawTreeScreen(TreeScreen& screen, const std::string& titleWord) {
  Program& prog = screen.prog();
  DrawTabButton(prog, 1);
  DrawBackground(prog);
  DrawPanel(prog, 113, 62, 608, static_cast<int16_t>(screen.LastLine() * 16 - 9), 15, 8, 7, 0, -1);
  prog.pc.graphics().Line(120, 95, 600, 95, 0);
  DrawStripedStrip(prog, 121, 70, 599, 93);
  int16_t x = 128, y = 75;
  DrawShadowText(prog, "Directory List.  Drive " + screen.drive, x, y, 8, 0, 1);
  x = 350, y = 75;
  DrawShadowText(prog, titleWord, x, y, 8, 0, 1);
  DrawPanel(prog, 30, 62, 112, 387, 15, 8, 7, 0, -1);
  ShowMouseCursor(prog);
  LoadFont(prog, prog.settings.FontNumber);
  DrawTreeCommandPanel(prog, 15, kTopRow);
  DrawRows(screen);
  ClearKeyboardBuffer(prog);
}

// The cursor at the top, or where the user left this side's tree of the same drive and size.
void PlaceCursor(TreeScreen& screen) {
  const TreePosition& position = screen.remembered();
  screen.cursor = {};
  // The entry count is compared too, since a position saved for a longer tree could point past the
  // end of this one.
  if (position.flag && position.drive == screen.drive && position.entries == screen.entries) {
    screen.cursor.c = position.cursor;
    screen.cursor.t = position.top;
  }
}

// Reads the tree again and forgets the positions of both sides. Clearing the flags is needed
// because a rename leaves the count the same, so PlaceCursor would accept a position that may now
// stand on another directory.
void Reload(TreeScreen& screen) {
  FileManager& fm = screen.fm;
  LoadDriveTree(fm.prog, screen.drive, fm.tree, fm.treeSize);
  fm.sourcePosition.flag = false;
  fm.destinationPosition.flag = false;
  screen.entries = fm.treeSize - 1;
  screen.cursor = {};
}

void ShowUpdatingAndRebuild(TreeScreen& screen, const std::string& fullPath) {
  Program& prog = screen.prog();
  ShowMessagePanel(prog, "Updating Tree Image File.  Please Wait !!");
  if (!fullPath.empty() && std::toupper(static_cast<unsigned char>(fullPath[0])) == 'C') {
    UpdateDirectoryTreeImage(prog);
    LoadFont(prog, prog.settings.FontNumber);
  }
}

// The tree's drive followed by the current entry's path ("C:" for the root).
std::string CurrentFullPath(TreeScreen& screen) {
  std::string path;
  GetTreePath(screen.prog(), screen.fm.tree, screen.fm.chosenDrive, screen.fm.destinationDrive,
              screen.cursor.Current(), path);
  return screen.drive + path;
}

const InputPanelLook kDirectoryPanel{
    .panel = {62, 220, 580, 303},
    .line = {69, 264, 571, 264},
    .strip = {70, 228, 467, 262},
    .enter = {470, 227, 529, 264, 10, 2, 2, "Enter", 478, 241, 10, 9, 0},
    .esc = {530, 227, 573, 264, 12, 4, 4, "Esc", 539, 241, 12, 9, 0},
    .sunken = {75, 270, 565, 290},
    .titleX = 80,
    .titleY = 230,
    .titleDx = 11,
};

// The name typed after the parent part at row 18, trimmed; empty when the field was not left with
// Enter.
std::string AskDirectoryName(Program& prog, const std::string& parent, const std::string& name,
                             bool& entered) {
  // The parent is printed from column 11 and the field starts right behind it: "C:\DOS\" has 7
  // characters, so typing begins at column 18.
  PrintCellText(prog, parent, 18, 11, 0, 7);
  std::string text = name;
  int16_t key = 0;
  entered =
      EditPanelField(prog, kDirectoryPanel, text, 18, static_cast<int16_t>(parent.size() + 11), 12, 12, key);
  return TrimBothEnds(text);
}

// Keeps the last backslash: "C:\DOS\BIN" gives "C:\DOS\". Without a backslash rfind returns npos,
// npos + 1 wraps to 0 and the result is empty.
std::string ParentPart(const std::string& fullPath) {
  return fullPath.substr(0, fullPath.rfind('\\') + 1);
}

// Whether the directory is its drive's current directory or one of its parents, as the suite's own
// folder is: renamed, it would leave the program without its files.
bool HoldsCurrentDirectory(Program& prog, const std::string& fullPath) {
  std::string current = fullPath.substr(0, 2) + ReadCurrentDirectory(prog, fullPath.substr(0, 2));
  std::string directory = fullPath;
  UppercaseInPlace(current);
  UppercaseInPlace(directory);
  // The added backslash keeps C:\DOS from matching a current directory such as C:\DOSAPPS.
  return current == directory || current.starts_with(directory + "\\");
}

void RenameDirectoryCommand(TreeScreen& screen, const std::string& fullPath) {
  Program& prog = screen.prog();
  // The root comes as "C:", 2 characters, while the shortest directory, such as "C:\A", has 4.
  if (fullPath.size() < 4) {
    ShowMessagePanel(prog, "The ROOT directory cannot be renamed !!");
    WaitTicks(prog, kMessageTicks);
    return;
  }
  const std::string parent = ParentPart(fullPath);
  // The whole name with its extension, so that Enter on it unchanged changes nothing.
  const std::string oldName = fullPath.substr(parent.size());
  DrawInputPanel(prog, kDirectoryPanel, "Edit Directory Name");
  bool entered = false;
  const std::string newName = AskDirectoryName(prog, parent, oldName, entered);
  if (!entered || newName.empty()) return;
  // A new name only, in the same parent; the current directory and its parents keep their names.
  if (newName != oldName && !HoldsPath(newName) && !HoldsCurrentDirectory(prog, fullPath))
    RenameDirectory(prog, fullPath, newName);
  // Reached after Enter with a name, also when the rename was skipped; Esc or an empty name
  // returned earlier and left the image alone.
  ShowUpdatingAndRebuild(screen, fullPath);
}

void CreateDirectoryCommand(TreeScreen& screen, const std::string& fullPath) {
  Program& prog = screen.prog();
  const std::string parent = fullPath.ends_with('\\') ? fullPath : fullPath + "\\";
  DrawInputPanel(prog, kDirectoryPanel, "Enter New Directory Name");
  bool entered = false;
  const std::string name = AskDirectoryName(prog, parent, "", entered);
  if (!entered || name.empty()) return;
  if (!HoldsPath(name)) MakeDirectory(prog, parent + name);
  ShowUpdatingAndRebuild(screen, fullPath);
}

void DeleteDirectoryCommand(TreeScreen& screen, const std::string& fullPath) {
  Program& prog = screen.prog();
  if (fullPath.size() < 4) {
    ShowMessagePanel(prog, "The ROOT directory cannot be deleted !!");
    WaitTicks(prog, kMessageTicks);
    return;
  }
  DrawInputPanel(prog, kDirectoryPanel, "Selected Directory To Delete");
  PrintCellText(prog, fullPath, 18, 11, 0, 7);
  ShowMouseCursor(prog);
  bool clicked = false;
  // Whatever ends the wait other than Enter counts as Esc, for the pressed button as well as for
  // the command.
  const bool entered = AwaitPanelAnswer(prog, kDirectoryPanel, clicked) == kEnter;
  DrawCommandButton(prog, entered ? kDirectoryPanel.enter : kDirectoryPanel.esc, true);
  ReleaseAnswerClick(prog, clicked);
  if (!entered) return;
  RemoveDirectory(prog, fullPath);
  ShowUpdatingAndRebuild(screen, fullPath);
}

// The option is kept as the mere presence of kDirectorySortFile: ON writes it with a single line,
// OFF deletes it if it is there.
void SortCommand(TreeScreen& screen) {
  Program& prog = screen.prog();
  const std::vector<std::string> items = {"", " Turn Sorting ON  ", " Turn Sorting OFF "};
  int16_t choice = static_cast<int16_t>(items.size() - 1), picked = 0;
  std::string result;
  PickFromList(prog, items, "Sort Directory", choice, result, picked, 20, 20, 25);
  LoadFont(prog, prog.settings.FontNumber);
  if (picked == 0) return;
  if (choice == 1) {
    TextWriter writer;
    NumberLine(writer, 0);
    SaveTextFile(prog, kDirectorySortFile, writer);
  } else if (CheckFileExists(prog, kDirectorySortFile) != 0) {
    DeleteDosFile(prog, kDirectorySortFile);
  }
  ShowUpdatingAndRebuild(screen, screen.drive);
}

// Runs one of the commands R, C, D, P and S, given by key or by a click; the screen is then loaded
// again.
void RunCommand(TreeScreen& screen, char key, bool clicked) {
  Program& prog = screen.prog();
  DrawCommandButton(prog, ButtonOf(key), true);
  ReleaseAnswerClick(prog, clicked);
  if (key != 'S') DrawTabButton(prog, 2);
  switch (key) {
    case 'R':
      RenameDirectoryCommand(screen, CurrentFullPath(screen));
      break;
    case 'C':
      CreateDirectoryCommand(screen, CurrentFullPath(screen));
      break;
    case 'D':
      DeleteDirectoryCommand(screen, CurrentFullPath(screen));
      break;
    case 'P':
      if (CheckPrinterReady(prog, 1) != 0) PrintDirectoryTree(screen.fm, screen.drive, screen.entries);
      break;
    default:
      SortCommand(screen);
      break;
  }
  // Done after a cancelled command as well. It puts the cursor back at the top, so the path of the
  // chosen directory has to be taken before this.
  Reload(screen);
}

std::string PrintHeader(const std::string& drive) {
  return PadToColumn("Directory of: " + drive, 56) + "Directory Print Utility";
}

bool PrintFooter(PrinterOutput& printer, int page, const std::string& version) {
  bool ok = PrintLine(printer, std::string(79, '-'));
  ok = ok && PrintLine(printer, PadToColumn(PadToColumn("", 30) + "Page:" + PrintedNumber(page), 59) +
                                    "tolvaren VALDE " + version);
  for (int i = 0; i < 3 && ok; ++i) ok = PrintLine(printer, "");
  return ok;
}

bool PrintPageHeader(PrinterOutput& printer, const std::string& drive) {
  return PrintLine(printer, "") && PrintLine(printer, "") && PrintLine(printer, PrintHeader(drive)) &&
         PrintLine(printer, std::string(79, '-'));
}

}  // namespace

// Prints from entry 1 up, closing a full page with a footer before the next header. A line that
// fails ends the job at once. With 58 entries page 1 takes 57, and page 2 takes one entry and 56
// blank lines before its footer.
void PrintDirectoryTree(FileManager& fm, const std::string& drive, int32_t entries) {
  Program& prog = fm.prog;
  PrinterOutput printer(prog);
  if (!OpenPrinter(printer, 1) || !PrintPageHeader(printer, drive)) return;
  int page = 1, onPage = 0;
  for (int32_t entry = 1; entry <= entries; ++entry) {
    if (!PrintLine(printer, entry < static_cast<int32_t>(fm.tree.size()) ? fm.tree[entry] : "")) return;
    // ++onPage stands first so that the last entry is counted too. The last entry skips the page
    // change: with exactly 57 entries the footer comes from the end of the function and no empty
    // second page follows.
    if (++onPage < kPrintedEntries || entry == entries) continue;
    if (!PrintFooter(printer, page, prog.settings.VersionText)) return;
    ++page;
    onPage = 0;
    if (CheckPrinterReady(prog, 1) == 0 || !PrintPageHeader(printer, drive)) return;
  }
  // Blank lines fill the last page, so its footer stands at the same height as on full pages.
  for (; onPage < kPrintedEntries; ++onPage) {
    if (!PrintLine(printer, "")) return;
  }
  PrintFooter(printer, page, prog.settings.VersionText);
}

void DrawTreeCommandPanel(Program& prog, int16_t column, int16_t row) {
  DrawScrollButtons(prog, column, row);
  for (const CommandButton& button : kCommandButtons) DrawCommandButton(prog, button, false);
}

void ShowDirectoryTree(FileManager& fm, std::string& titleAndPath) {
  const std::string titleWord = titleAndPath;
  TreeScreen screen{fm, fm.tree[0] == "Two"};
  screen.drive = screen.destination ? fm.destinationDrive : fm.chosenDrive;
  screen.entries = fm.treeSize - 1;
  Program& prog = fm.prog;
  PlaceCursor(screen);
  DrawTreeScreen(screen, titleWord);

  ButtonRepeat repeat;
  std::string lastTime = SystemTimeText(prog);
  while (true) {
    const ClickArea* area = nullptr;
    MouseState mouse;
    int16_t key = PollScreenKey(prog, kClickAreas, screen.Scrolls(), repeat, lastTime, area, mouse);
    // Only a click's release is waited for: after a key, the click that follows is the next screen's.
    const bool clicked = mouse.buttons != 0;
    // Rows are 16 pixels high and the first starts at y 96: a click at y 130 gives 130 / 16 - 5 =
    // 3, the third row. The clamp keeps the cursor on a listed row. The key becomes Enter, so the
    // switch below treats the click like the key.
    if (key == kNone && mouse.buttons == 1 && mouse.x > 115 && mouse.x < 605 && mouse.y > 95 &&
        mouse.y < screen.LastLine() * 16 - 17) {
      // A click on a row moves the cursor there and chooses it once the button is released.
      screen.cursor.c = std::clamp<int32_t>(mouse.y / 16 - 5, 1, screen.Rows());
      DrawRows(screen);
      WaitMouseRelease(prog);
      key = kEnter;
    }
    if (MoveByKey(prog, key, kMoveButtons, screen.cursor, screen.entries, kPage, screen.Scrolls(),
                  [&] { DrawRows(screen); }))
      continue;
    switch (key) {
      case kEnter: {
        DrawCommandButton(prog, kEnterButton, true);
        ReleaseAnswerClick(prog, clicked);
        GetTreePath(prog, fm.tree, fm.chosenDrive, fm.destinationDrive, screen.cursor.Current(),
                    titleAndPath);
        // The values go in as flag, drive, entries, cursor row and top entry, which PlaceCursor
        // checks on the next visit. Esc and Tab do not save a position.
        screen.remembered() = {true, screen.drive, screen.entries, screen.cursor.c, screen.cursor.t};
        return;
      }
      case kEsc:
        DrawCommandButton(prog, kEscButton, true);
        ReleaseAnswerClick(prog, clicked);
        titleAndPath = kTreeEscaped;
        return;
      case kTab:
        HideMouseCursor(prog);
        prog.LogOff(prog);
        return;
      case 'R':
      case 'C':
      case 'D':
      case 'P':
      case 'S':
        RunCommand(screen, static_cast<char>(key), clicked);
        DrawTreeScreen(screen, titleWord);
        break;
      default:
        break;
    }
  }
}
