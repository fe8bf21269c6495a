// Item G: one line per selectable drive with its capacity and free space, in a list of 15 rows.
#include <algorithm>
#include <string>
#include <vector>

#include "common/blitter.h"
#include "common/colours.h"
#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/figures.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/rectangle.h"
#include "common/scrollin.h"
#include "diskutil/diskutil.h"

using namespace colour;

namespace {

// Matches the text rows 7 to 21 that ShowDriveSizes fills; change both together.
constexpr int kRows = 15;

// One button of the column beside the list: y1 and y2 place the drawn box between x 504 and 560,
// while click is the separate mouse area. A click and its key both end up as this entry, so the
// paging code looks at key alone.
struct SizeButton {
  int16_t y1, y2;
  const char* label;
  int16_t labelX, labelY;
  int16_t key;
  Rectangle click;
};
const SizeButton kSizeButtons[] = {
    {94, 122, "Up \x18", 516, 104, key_code::kUp, {504, 94, 560, 122}},
    {123, 151, "Dn \x19", 516, 133, key_code::kDown, {504, 123, 560, 152}},
    {152, 180, "PgUp", 516, 162, key_code::kPgUp, {504, 153, 560, 180}},
    {181, 209, "PgDn", 516, 191, key_code::kPgDn, {504, 181, 560, 209}},
    {210, 238, "Home", 516, 220, key_code::kHome, {504, 210, 560, 238}},
    {239, 267, "End", 518, 249, key_code::kEnd, {504, 239, 560, 267}},
    {268, 337, "Esc", 520, 289, key_code::kEsc, {504, 268, 560, 337}},
};

// Pressed swaps the light and dark edges, so the box looks sunken. Esc differs from the others in
// its red colours and its label settings.
void DrawSizeButton(Program& prog, const SizeButton& b, bool pressed) {
  const bool esc = b.key == key_code::kEsc;
  const int16_t light = esc ? kLightRed : kWhite, fill = esc ? kRed : kLightGrey;
  DrawBevelBox(prog, 504, b.y1, 560, b.y2, pressed ? kDarkGrey : light, pressed ? light : kDarkGrey, fill,
               fill, -1);
  int16_t x = b.labelX;
  DrawLabel(prog, b.label, x, b.labelY, esc ? 2 : 1, light, 8, 0, pressed ? 1 : 0);
}

// Nine places with leading zeros; a size too wide for them in whole megabytes or gigabytes.
std::string SizeFigure(uint64_t bytes) {
  return FitFigure(bytes, 9, '0', 'M');
}

// Reads the drives once, before the list is shown; paging works on these finished lines and does
// not ask the drives again.
std::vector<std::string> DriveSizeLines(Program& prog) {
  std::vector<std::string> lines;
  const int16_t last = FindLastDrive(prog);  // the letter's character code
  for (int16_t letter = 'A'; letter <= last; ++letter) {
    const std::string drive(1, static_cast<char>(letter));
    if (!CheckDriveValid(prog, drive)) continue;
    // A negative result is raised to 0 before the cast. Without this, -1 would turn into
    // 18446744073709551615 bytes.
    const uint64_t total = static_cast<uint64_t>(std::max<int64_t>(ReadFullDiskSize(prog, drive), 0));
    const uint64_t free = static_cast<uint64_t>(std::max<int64_t>(ReadFullDiskFree(prog, drive), 0));
    std::string line =
        "Drive " + drive + " Capacity: " + SizeFigure(total) + "   Free Space: " + SizeFigure(free);
    // With nine-place figures the text is 6 + 1 + 11 + 9 + 15 + 9 = 51 characters, so one blank is
    // added. The fixed width keeps the lines equally long.
    line.resize(52, ' ');
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

void ShowDriveSizes(Program& prog) {
  DrawTabButton(prog, 0);
  ShowWaitPanel(prog, "Reading Drive Status.  Please Wait !!", 150, 9);
  LoadFont(prog, prog.settings.FontNumber);
  const std::vector<std::string> lines = DriveSizeLines(prog);
  const int n = static_cast<int>(lines.size());
  DrawBackground(prog);
  DrawBevelBox(prog, 499, 89, 565, 342, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  ShowMouseCursor(prog);
  LoadFont(prog, prog.settings.FontNumber);
  // The number of the first line shown, counted from 1, hence the next - 1 when indexing.
  int top = 1;
  while (true) {
    HideMouseCursor(prog);
    DrawBevelBox(prog, 56, 89, 487, 343, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
    // After the loop next is one past the last line drawn: top + 15 on a full page, n + 1 on a
    // short one. The paging sums below start from it.
    int next = top;
    for (int row = 7; row <= 21 && next <= n; ++row, ++next) {
      PrintBiosFontText(prog, lines[static_cast<size_t>(next - 1)], static_cast<int16_t>(row), 9, kBlack,
                        kLightGrey);
    }
    for (const SizeButton& b : kSizeButtons) DrawSizeButton(prog, b, false);
    ShowMouseCursor(prog);
    const SizeButton* chosen = nullptr;
    while (!chosen) {
      const int16_t key = UpperCaseKey(ReadKeyNoWait(prog));
      int16_t x = 0, y = 0, buttons = 0;
      ReadMouseState(prog, x, y, buttons);
      for (const SizeButton& b : kSizeButtons) {
        if (b.key == key || (buttons == 1 && b.click.StrictlyContains(x, y))) chosen = &b;
      }
    }
    HideMouseCursor(prog);
    DrawSizeButton(prog, *chosen, true);
    WaitMouseRelease(prog);
    // Puts line n on the fourteenth row: 20 lines give top 7. A short list stays at 1.
    const int lastPage = std::max(n - 13, 1);
    switch (chosen->key) {
      case key_code::kUp:
        // On a full page next is top + 15, so this is one line up: top 5 has next 20 and gives 4.
        top = std::max(next - 16, 1);
        break;
      case key_code::kDown:
        // One line down on a full page, held at n - 13. Lists under 15 lines stay at 1, since n -
        // 13 would fall below 1 for 12 lines or fewer and index before the first line.
        top = n < kRows ? 1 : std::min(next - 14, n - 13);
        break;
      case key_code::kPgUp:
        // Fifteen lines back: top 20 has next 35 and gives 5.
        top = std::max(next - 30, 1);
        break;
      case key_code::kPgDn:
        top = n < kRows ? 1 : std::min(next, n - 13);
        break;
      case key_code::kHome:
        top = 1;
        break;
      case key_code::kEnd:
        top = lastPage;
        break;
      // Of the seven keys in the table only Esc gets here.
      default:
        DrawBackground(prog);
        return;
    }
  }
}
