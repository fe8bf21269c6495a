/*
 * Lets the user pick members of a ZIP archive and writes their names to a list file.
 * ShowZipContents fills a Picker from the archive's directory, draws it and handles one key or
 * click per turn of its loop; Enter, + and - change the tags, after which DrawRows shows the rows
 * and the new sums. Un-Zip writes the list through WriteZipList, whereas Esc and Tab delete it.
 * The tags run parallel to the members, and cursor entries count from 1, so both are indexed with
 * entry - 1.
 */
#include "filemgr/zip_contents.h"

#include <algorithm>
#include <vector>

#include "common/blitter.h"
#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/line_forms.h"
#include "common/scrollin.h"
#include "filemgr/file_list.h"
#include "filemgr/input_panel.h"
#include "filemgr/screen_keys.h"
#include "filemgr/zip_directory.h"
#include "machine/pc.h"

namespace {

using namespace key_code;

constexpr int32_t kPage = 16;
constexpr int16_t kTopRow = 8;
constexpr size_t kShownName = 12;
// With the 3 cells of the tag a row has 24 cells, 192 pixels from x 224 to 415, the width of the
// black heading bar above it.
constexpr size_t kEntryWidth = 21;

const CommandButton kEscButton{159, 73, 209, 98, 12, 4, 4, "Esc", 171, 82, 12, 9, 0};
const CommandButton kEnterButton{159, 99, 209, 124, 10, 2, 2, nullptr, 174, 109, 10, 0, 0};
const MoveButtons kMoveButtons{{
    {159, 125, 184, 155, 11, 3, 3, "\x18", 167, 137, 11, 8, 0},
    {185, 125, 209, 155, 11, 3, 3, "\x19", 193, 137, 11, 8, 0},
    {159, 156, 209, 184, 11, 3, 3, "PgUp", 168, 166, 11, 8, 0},
    {159, 185, 209, 213, 11, 3, 3, "PgDn", 168, 195, 11, 8, 0},
    {159, 214, 209, 242, 11, 3, 3, "Home", 168, 224, 11, 8, 0},
    {159, 243, 209, 271, 11, 3, 3, "End", 168, 253, 11, 8, 0},
}};
const CommandButton kPlusButton{431, 73, 468, 98, 11, 3, 3, "+", 445, 82, 11, 7, 0};
const CommandButton kMinusButton{469, 73, 504, 98, 11, 3, 3, "-", 482, 82, 11, 7, 0};
const CommandButton kUnZipButton{431, 99, 504, 125, 13, 5, 5, "Un-Zip", 441, 108, 13, 8, 1};

// Left, right, top, bottom, unlike the buttons' left, top, right, bottom; the numbers repeat the
// buttons' and have to move with them.
const ClickArea kClickAreas[] = {
    {582, 623, 15, 46, kTab},
    {431, 468, 73, 98, '+'},
    {469, 504, 73, 98, '-'},
    {431, 504, 99, 125, 'U'},
    {159, 209, 73, 98, kEsc},
    {159, 209, 99, 124, kEnter},
    {159, 184, 125, 155, kUp, true},
    {185, 209, 125, 155, kDown, true},
    {159, 209, 156, 184, kPgUp, false, true},
    {159, 209, 185, 213, kPgDn, false, true},
    {159, 209, 214, 242, kHome, false, true},
    {159, 209, 243, 271, kEnd, false, true},
};

struct Picker {
  Program& prog;
  std::string title;
  std::vector<ZipMember> members;
  std::vector<char> tags;  // ' ' or '*' per member
  int64_t totalBytes = 0;
  ListCursor cursor;

  int32_t Count() const { return static_cast<int32_t>(members.size()); }
  int32_t Rows() const { return std::min(Count(), kPage); }
  bool Scrolls() const { return Count() > kPage; }
  // A y below the list: 5 members occupy y 112 to 191 and give 13 * 16 = 208, which leaves one
  // free row between; from 16 members on it stays at 384. The panels, the sums and the limit for
  // clicks hang on it.
  int16_t Bottom() const { return static_cast<int16_t>(std::min(Count() + 8, 24) * 16); }
};

// The member's name cut to 12 characters and padded, its size, the whole padded or cut to 21.
std::string MemberEntry(const ZipMember& member) {
  std::string entry = member.name.substr(0, kShownName);
  entry.resize(kShownName, ' ');
  entry += NumberText(member.size);
  entry.resize(kEntryWidth, ' ');
  return entry;
}

// Counts the tags afresh at each call, so callers just change tags or the cursor and call this;
// there is no running sum to keep in step.
void DrawRows(Picker& p) {
  Program& prog = p.prog;
  int32_t tagged = 0;
  int64_t taggedBytes = 0;
  for (int32_t i = 0; i < p.Count(); ++i) {
    if (p.tags[i] != '*') continue;
    ++tagged;
    taggedBytes += p.members[i].size;
  }
  const auto y = static_cast<int16_t>(p.Bottom() + 20);
  // The blanks wipe the old figures first, since a shorter number would leave the end of a longer
  // one: 950 over 12000 would read 95000.
  PrintPixelText(prog, std::string(35, ' '), 225, y, 4, 7);
  PrintPixelText(prog, std::to_string(p.Count()), 225, y, 4, 7);
  PrintPixelText(prog, std::to_string(p.totalBytes), 281, y, 4, 7);
  PrintPixelText(prog, std::to_string(tagged), 361, y, 4, 7);
  PrintPixelText(prog, std::to_string(taggedBytes), 425, y, 4, 7);
  // Takes an entry counted from 1. The tag with its blanks fills columns 29 to 31, right before
  // the name at 32.
  const auto drawRow = [&](int32_t entry, int16_t row, int16_t tagColour, int16_t colour,
                           int16_t background) {
    PrintBiosFontText(prog, std::string(" ") + p.tags[entry - 1] + " ", row, 29, tagColour, background);
    PrintBiosFontText(prog, MemberEntry(p.members[entry - 1]), row, 32, colour, background);
  };
  for (int32_t i = 1; i <= p.Rows(); ++i)
    drawRow(p.cursor.t + i - 1, static_cast<int16_t>(kTopRow - 1 + i), 4, 0, 7);
  // Comes last, since it paints over the row the loop has just drawn in normal colours.
  drawRow(p.cursor.Current(), static_cast<int16_t>(kTopRow - 1 + p.cursor.c), 14, 7, 4);
}

void DrawPicker(Picker& p) {
  Program& prog = p.prog;
  DrawBackground(prog);
  LoadFont(prog, prog.settings.FontNumber);
  const int16_t bottom = p.Bottom();
  DrawPanel(prog, 217, 66, 423, static_cast<int16_t>(bottom - 9), 15, 8, 7, 0, -1);
  DrawStripedStrip(prog, 225, 74, 414, 96);
  int16_t x = 228, y = 78;
  DrawShadowText(prog, p.title, x, y, 8, 0, 1);
  prog.pc.graphics().FilledBox(224, 98, 415, 111, 0);
  x = 224, y = 102;
  DrawRom8Text(prog, " * Filename    Size", x, y, 9, 0, 12);
  // The panel ends 7 pixels below its last button: Down at 155 gives 162, End at 271 gives 278.
  DrawPanel(prog, 152, 66, 216, p.Scrolls() ? 278 : 162, 15, 8, 7, 0, -1);
  DrawCommandButton(prog, kEscButton, false);
  DrawCommandButton(prog, kEnterButton, false);
  // A list that fits needs just the first two, Up and Down.
  for (size_t i = 0; i < (p.Scrolls() ? kMoveButtons.size() : 2); ++i)
    DrawCommandButton(prog, kMoveButtons[i], false);
  DrawPanel(prog, 424, 66, 511, 132, 15, 8, 7, 0, -1);
  for (const CommandButton* button : {&kPlusButton, &kMinusButton, &kUnZipButton})
    DrawCommandButton(prog, *button, false);
  DrawPanel(prog, 217, static_cast<int16_t>(bottom - 8), 511, static_cast<int16_t>(bottom + 43), 15, 8, 7, 0,
            -1);
  PrintPixelText(prog, "Files  Bytes     Tagged  Bytes", 225, bottom, 0, 7);
  DrawRows(p);
}

// ZIPLIST.DAT with the whole names of the tagged members, or of every member when none is tagged.
bool WriteTaggedMembers(const Picker& p) {
  const bool any = std::find(p.tags.begin(), p.tags.end(), '*') != p.tags.end();
  std::vector<std::string> names;
  for (int32_t i = 0; i < p.Count(); ++i) {
    if (!any || p.tags[i] == '*') names.push_back(p.members[i].name);
  }
  return WriteZipList(p.prog, names);
}

// A button drawn pressed as its action ends the picker; the mouse released.
void PressButton(Program& prog, const CommandButton& button) {
  DrawCommandButton(prog, button, true);
  WaitMouseRelease(prog);
}

}  // namespace

// True when the list was saved; a failed save shows the error, and ShowZipContents then reports a
// cancel.
bool WriteZipList(Program& prog, const std::vector<std::string>& names) {
  TextWriter writer;
  for (const std::string& name : names) PlainLine(writer, name);
  if (SaveTextFile(prog, kZipListFile, writer) != 0) return true;
  ShowErrorMessage(prog);
  return false;
}

void DeleteZipList(Program& prog) {
  if (CheckFileExists(prog, kZipListFile) != 0) DeleteDosFile(prog, kZipListFile);
}

void ShowZipContents(Program& prog, const std::string& path, bool& cancelled) {
  cancelled = false;
  // The title is the part after the last backslash; without one, npos + 1 wraps to 0 and the whole
  // path is used.
  Picker p{prog, path.substr(path.find_last_of('\\') + 1)};
  // An archive without members (an empty one too) has nothing to pick, as one whose directory cannot
  // be read.
  if (!ReadZipDirectory(prog, path, p.members) || p.members.empty()) {
    ShowCommandMessage(prog, "ZIP signature cannot be found !!", 115, 12);
    return;
  }
  // One tag per member, so this has to follow the reading of the directory; DrawRows and the tag
  // keys index both vectors alike.
  p.tags.assign(p.members.size(), ' ');
  for (const ZipMember& member : p.members) p.totalBytes += member.size;
  DrawPicker(p);
  ShowMouseCursor(prog);

  ButtonRepeat repeat;
  std::string lastTime = SystemTimeText(prog);
  while (true) {
    const ClickArea* area = nullptr;
    MouseState mouse;
    int16_t key = PollScreenKey(prog, kClickAreas, p.Scrolls(), repeat, lastTime, area, mouse);
    // Rows start at y 112 and are 16 pixels high: y 150 gives 150 / 16 - 6 = 3, the third row. The
    // click then goes on as Enter, so it toggles the tag and moves the cursor on.
    if (key == kNone && mouse.buttons == 1 && mouse.x > 219 && mouse.x < 429 && mouse.y > 111 &&
        mouse.y < p.Bottom() - 16) {
      // A click on a row moves the cursor there and tags it once the button is released.
      p.cursor.c = std::clamp<int32_t>(mouse.y / 16 - 6, 1, p.Rows());
      DrawRows(p);
      WaitMouseRelease(prog);
      key = kEnter;
    }
    if (key == kNone) continue;
    if (MoveByKey(prog, key, kMoveButtons, p.cursor, p.Count(), kPage, p.Scrolls(), [&] { DrawRows(p); }))
      continue;
    switch (key) {
      case kTab:
        DeleteZipList(prog);
        HideMouseCursor(prog);
        prog.LogOff(prog);
        cancelled = true;
        return;
      case kEnter: {
        DrawCommandButton(prog, kEnterButton, true);
        // The tag is taken before the cursor moves down, so Enter pressed several times goes
        // through one member after another.
        char& tag = p.tags[p.cursor.Current() - 1];
        tag = tag == '*' ? ' ' : '*';
        MoveListCursor(p.cursor, kDown, p.Count(), kPage);
        DrawRows(p);
        WaitMouseRelease(prog);
        DrawCommandButton(prog, kEnterButton, false);
        break;
      }
      case '+':
      case '-': {
        const CommandButton& button = key == '+' ? kPlusButton : kMinusButton;
        DrawCommandButton(prog, button, true);
        std::fill(p.tags.begin(), p.tags.end(), key == '+' ? '*' : ' ');
        DrawRows(p);
        WaitMouseRelease(prog);
        DrawCommandButton(prog, button, false);
        break;
      }
      case 'U':
        PressButton(prog, kUnZipButton);
        cancelled = !WriteTaggedMembers(p);
        return;
      case kEsc:
        PressButton(prog, kEscButton);
        DeleteZipList(prog);
        cancelled = true;
        return;
      default:
        break;
    }
  }
}
