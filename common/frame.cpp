// The work area, the title frame, the Tab button, the log-off and the scroll buttons.
#include "common/frame.h"

#include <array>

#include "common/colours.h"
#include "common/devices.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/line_forms.h"
#include "common/strings.h"
#include "machine/pc.h"

namespace {

using namespace colour;

constexpr int16_t kWorkTop = 47, kWorkBottom = 440;

// The work area's vertical stripes: BackgroundColour at x = 17, 20 .. 620, then Tint at 621, 618 .. 15,
// leaving the columns 16, 19 .. 622 in the grey under them.
void DrawWorkAreaStripes(Program& prog) {
  auto& graphics = prog.pc.graphics();
  for (int x = 17; x <= 620; x += 3)
    graphics.Line(x, kWorkTop, x, kWorkBottom, prog.settings.BackgroundColour);
  for (int x = 621; x >= 15; x -= 3) graphics.Line(x, kWorkTop, x, kWorkBottom, prog.settings.Tint);
  // Column 623 would be the next step of the first loop, but it lies one past the right edge that
  // DrawBackground fills, so the profile decides whether it is painted here.
  if (prog.profile.workArea == WorkArea::kWithEdgeLine)
    graphics.Line(623, kWorkTop, 623, kWorkBottom, prog.settings.BackgroundColour);
}

// The Tab button raised or pressed, as a bevelled box or as a panel one pixel inside.
void DrawTabButtonLook(Program& prog, bool pressed) {
  const int16_t light = pressed ? kDarkGrey : kWhite;
  const int16_t dark = pressed ? kWhite : kDarkGrey;
  if (prog.profile.tabButton == TabButtonStyle::kPanel) {
    DrawPanel(prog, 583, 16, 622, 45, light, dark, kLightGrey, kLightGrey, -1);
  } else {
    DrawBevelBox(prog, kTabButton.x1, kTabButton.y1, kTabButton.x2, kTabButton.y2, light, dark, kLightGrey,
                 kLightGrey, 0);
  }
  int16_t x = 590;
  DrawLabel(prog, "Tab", x, 28, 1, kWhite, 9, 0, pressed ? 1 : 0);
}

// "Date: Monday, December 5th, 2005".
std::string DateLine(Program& prog) {
  // The date is cut by position as MM-DD-YYYY. The name and suffix strings bring their own blanks
  // and commas, so the parts are joined without separators: 12-05-2005 gives "Monday, ", "December
  // ", "5" and "th, ", then the last four characters.
  const std::string date = SystemDateText(prog);
  std::string weekday, month, suffix;
  GetWeekdayName(prog, ComputeDateWeekday(date), weekday);
  GetMonthName(prog, static_cast<int16_t>(std::stoi(date.substr(0, 2))), month);
  GetDaySuffix(prog, static_cast<int16_t>(std::stoi(date.substr(3, 2))), suffix);
  const std::string day = date[3] == '0' ? date.substr(4, 1) : date.substr(3, 2);
  return "Date: " + weekday + month + day + suffix + date.substr(date.size() - 4);
}

struct ScrollButton {
  int16_t x1, y1, x2, y2;  // from (column x 8, row x 16)
  int16_t light, dark, fill;
  const char* label;  // nullptr: the Enter symbol
  int16_t labelX, labelY, dx;
};

// With column 20 and row 10 the anchor is (160, 160) and Esc covers (77, 117) to (145, 142). The
// offsets reach 83 pixels left and 43 up, so a column below 11 or a row below 3 gives negative
// coordinates.
constexpr std::array<ScrollButton, 8> kScrollButtons{{
    {-83, -43, -15, -18, 12, 8, 4, "Esc", -76, -34, 8},
    {-83, -17, -15, 8, 10, 8, 2, nullptr, -76, -8, 0},
    {-83, 9, -49, 34, 15, 8, 7, "Up", -74, 18, 8},
    {-48, 9, -15, 34, 15, 8, 7, "Dn", -40, 18, 8},
    {-83, 35, -15, 60, 15, 8, 7, "PgUp", -76, 44, 9},
    {-83, 61, -15, 86, 15, 8, 7, "PgDn", -76, 70, 9},
    {-83, 87, -15, 112, 15, 8, 7, "Home", -76, 96, 9},
    {-83, 113, -15, 138, 15, 8, 7, "End", -76, 122, 9},
}};

}  // namespace

void DrawStripedStrip(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  auto& graphics = prog.pc.graphics();
  graphics.FilledBox(x1, y1, x2, y2, prog.settings.Tint);
  // Starting at y1 puts BackgroundColour on the first row: from 17 to 44 the lines fall on 17, 19
  // .. 43 and the even rows stay in Tint.
  for (int y = y1; y <= y2; y += 2) graphics.Line(x1, y, x2, y, prog.settings.BackgroundColour);
}

void DrawBackground(Program& prog) {
  // The grey fill must come first: the stripes leave every third column untouched, and those would
  // otherwise show whatever was there before.
  prog.pc.graphics().FilledBox(15, kWorkTop, 622, kWorkBottom, kLightGrey);
  DrawWorkAreaStripes(prog);
}

void DrawTitleFrame(Program& prog, const std::string& version) {
  auto& graphics = prog.pc.graphics();
  graphics.Box(0, 0, 639, 479, prog.settings.FontColour);
  graphics.FilledBox(1, 1, 638, 478, prog.settings.BackgroundColour);
  // This light grey face is also the ground that shows between the work-area stripes, so it has to
  // be drawn before them.
  DrawBevelBox(prog, 8, 9, 629, 470, kWhite, kDarkGrey, kLightGrey, kBlack, 0);
  graphics.Line(15, 46, 622, 46, kBlack);
  DrawTabButtonLook(prog, false);
  DrawStripedStrip(prog, 16, 17, 580, 44);
  // DrawShadowText takes x and y by reference, so both are set afresh before each text.
  int16_t x = 170, y = 18;
  DrawShadowText(prog, "tolvaren ORBA", x, y, 12, 0, 2);
  x = 340, y = 20;
  DrawShadowText(prog, "(tm)", x, y, 8, 0, 1);
  x = 400, y = 18;
  DrawShadowText(prog, version, x, y, 14, 0, 2);
  if (prog.profile.titleFrame == TitleFrame::kStriped) DrawWorkAreaStripes(prog);
  graphics.Line(15, 441, 622, 441, kBlack);
  DrawStripedStrip(prog, 16, 443, 621, 462);
  x = 70, y = 446;
  DrawShadowText(prog, DateLine(prog), x, y, 9, 0, 1);
}

void DrawTabButton(Program& prog, int16_t mode) {
  if (mode == 1) {
    DrawTabButtonLook(prog, false);
  } else {
    DrawBevelBox(prog, kTabButton.x1, kTabButton.y1, kTabButton.x2, kTabButton.y2, kLightGrey, kBlack,
                 kDarkGrey, kDarkGrey, 0);
  }
}

// The profile picks whether the button release is awaited before or after END.DAT is written, and
// how the program leaves. The marker is saved ahead of either exit, because nothing here runs
// after EndProgram.
void LogOff(Program& prog) {
  const LogOffRules& rules = prog.profile.logOff;
  DrawTabButtonLook(prog, true);
  if (rules.release == LogOffRelease::kBeforeMarker) WaitMouseRelease(prog);
  TextWriter marker;
  PlainLine(marker, "LogOff");
  SaveTextFile(prog, "END.DAT", marker);
  if (rules.release == LogOffRelease::kAfterMarker) WaitMouseRelease(prog);
  if (rules.end == LogOffEnd::kStartsMainMenu) prog.pc.loader().ReplaceProgram("ORBA.EXE");
  prog.pc.loader().EndProgram(0);
}

void DrawScrollButtons(Program& prog, int16_t column, int16_t row) {
  const int16_t left = static_cast<int16_t>(column * 8), top = static_cast<int16_t>(row * 16);
  for (const ScrollButton& b : kScrollButtons) {
    DrawPanel(prog, left + b.x1, top + b.y1, left + b.x2, top + b.y2, b.light, b.dark, b.fill, b.fill, -1);
    int16_t x = static_cast<int16_t>(left + b.labelX);
    const int16_t y = static_cast<int16_t>(top + b.labelY);
    // A copy, because DrawEnterSymbol takes the colour by reference and sets it to 0 under the
    // plain rules, while the table is constant.
    int16_t colour = b.light;
    if (b.label) {
      DrawLabel(prog, b.label, x, y, 1, colour, b.dx, 0, 0);
    } else {
      DrawEnterSymbol(prog, x, y, colour);
    }
  }
}

void ToTextScreen(Program& prog) {
  prog.pc.graphics().Clear();
  prog.pc.video().SetMode(machine::video_mode::kText);
}

void ReturnToGraphics(Program& prog) {
  prog.pc.video().SetMode(machine::video_mode::kGraphics);
  int16_t present = 0;
  ResetMouse(prog, present);
  SetMouseTextCursor(prog, -2, -2);
  // LoadFont looks in the current directory unless the profile uses the home directory, and ends
  // the program when the file is missing. After a child that changed the directory, the old one
  // must therefore be restored before this call.
  LoadFont(prog, prog.settings.FontNumber);
  DrawTitleFrame(prog, prog.settings.VersionText);
}
