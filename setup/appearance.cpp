// The appearance pages: the font, the font colour, the background colour and tint. Each choice is
// written at once and taken into the run's settings, so the page and the menu are redrawn in it.
#include <string>

#include "common/blitter.h"
#include "common/colours.h"
#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/line_forms.h"
#include "common/menu_frame.h"
#include "common/panel_button.h"
#include "common/scrollin.h"
#include "setup/lettered_rows.h"
#include "setup/pages.h"
#include "setup/settings_files.h"

namespace {

using namespace colour;

// Runs three pages of one pattern: draw the lettered list from the current settings, wait for a
// letter or Esc, store the choice in prog.settings and in its file, and go round again so that the
// page shows the new setting. There is no separate save step, so Esc leaves the page but takes
// nothing back. The font page loads other fonts while drawing its list, so leaving goes through
// LeavePage, which loads the chosen one again.
constexpr int kFontCount = 12;
constexpr LetteredRowLook kFontRowLook{127, 138, 1};
constexpr PanelButton kTintButton = {{305, 122, 380, 159}, kWhite, kLightGrey, "Tint", 315, 137, 9, 1};

std::string FontFileName(int font) {
  return "FONT" + std::to_string(font) + ".FNT";
}

// Counts from 1, since 64 is the code before 'A': Letter(1) is "A" and Letter(15) is "O".
std::string Letter(int k) {
  return std::string(1, static_cast<char>(64 + k));
}

// The file is written as a whole, one number to a line, so a caller must pass all the numbers it
// holds and in their order.
void WriteNumbers(Program& prog, const std::string& file, std::initializer_list<int32_t> numbers) {
  TextWriter writer;
  for (const int32_t number : numbers) NumberLine(writer, number);
  SaveSettingsFile(prog, file, writer);
}

// Esc on an appearance page: the chosen font again, the Esc button pressed.
void LeavePage(Program& prog) {
  HideMouseCursor(prog);
  LoadFont(prog, prog.settings.FontNumber);
  DrawMenuEscPressed(prog);
  WaitMouseRelease(prog);
}

// A list line in the suite's font over its black shadow.
void DrawListLine(Program& prog, const std::string& text, int k, int16_t colour) {
  const SharedSettings& settings = prog.settings;
  int16_t x = 128, y = static_cast<int16_t>(148 + 16 * k);
  DrawFontText(prog, settings.FontBufferSegment, settings.FontBufferOffset, text, x, y, 8, 0, 0);
  x = 127;
  y = static_cast<int16_t>(147 + 16 * k);
  DrawFontText(prog, settings.FontBufferSegment, settings.FontBufferOffset, text, x, y, 8, 0, colour);
}

}  // namespace

void SelectSystemFont(Program& prog) {
  DrawBackground(prog);
  while (true) {
    DrawPageFrame(prog, 514, 358, 506, 505);
    int16_t x = 184, y = 126;
    DrawShadowText(prog, "Current font file, FONT" + std::to_string(prog.settings.FontNumber) + ".FNT", x, y,
                   11, 0, 2);
    // Indexed by font number from 1, so element 0 stays empty. The texts are kept because the
    // chosen row is drawn again, pressed, after the key.
    std::string texts[kFontCount + 1];
    for (int e = 1; e <= kFontCount; ++e) {
      const bool exists = CheckFileExists(prog, FontFileName(e)) != 0;
      // Loaded just before its row is drawn, so that each row found appears in its own font. After
      // the loop the last font found is the loaded one, not the chosen one.
      if (exists) LoadFont(prog, static_cast<int16_t>(e));
      texts[e] = ">- " + (exists ? "This is the font style found in " + FontFileName(e) : std::string());
      DrawLetteredRow(prog, e, texts[e], exists ? RowState::kRaised : RowState::kFlatLabelled, kFontRowLook);
    }
    ShowMouseCursor(prog);
    // 'L' is the twelfth letter and must change together with kFontCount.
    const int16_t key = AwaitListKey(prog, {122, 506, 160, 144}, 'L');
    if (key == key_code::kEsc) return LeavePage(prog);
    HideMouseCursor(prog);
    // 'C' gives 67 - 65 + 1 = 3 and so FONT3.FNT.
    const int e = key - 'A' + 1;
    const bool exists = CheckFileExists(prog, FontFileName(e)) != 0;
    // Loaded before the row is drawn pressed, so that the row keeps its own font.
    if (exists) LoadFont(prog, static_cast<int16_t>(e));
    PressLetteredRow(prog, e, texts[e], kFontRowLook);
    // The row of a missing font is still drawn pressed, but the setting and FONTTYPE.DAT stay as
    // they were.
    if (exists) {
      prog.settings.FontNumber = static_cast<int16_t>(e);
      WriteNumbers(prog, "FONTTYPE.DAT", {e});
    }
  }
}

void SelectFontColor(Program& prog) {
  while (true) {
    DrawPageFrame(prog, 348, 411, 340, 339);
    DrawStripedStrip(prog, 123, 161, 339, 402);
    int16_t x = 174, y = 126;
    DrawShadowText(prog, "Current Font Color", x, y, 9, 0, 2);
    // Starts at 1, so colour 0, the one used for the shadow, is not offered. Each line is drawn in
    // the colour it stands for.
    for (int b = 1; b <= 15; ++b) {
      DrawListLine(prog, Letter(b) + ">-  This is font color " + std::to_string(b), b,
                   static_cast<int16_t>(b));
    }
    ShowMouseCursor(prog);
    const int16_t key = AwaitListKey(prog, {122, 326, 160, 146}, 'O');
    if (key == key_code::kEsc) {
      LeavePage(prog);
      DrawBackground(prog);  // the page reaches below the menu frame
      return;
    }
    HideMouseCursor(prog);
    WaitMouseRelease(prog);
    // Letters map to colours from 1: 'A' is 1 and 'O' is 15.
    prog.settings.FontColour = static_cast<int16_t>(key - 'A' + 1);
    WriteNumbers(prog, "FONTCOLR.DAT", {prog.settings.FontColour});
  }
}

void SelectBackgroundColor(Program& prog) {
  auto& graphics = prog.pc.graphics();
  SharedSettings& settings = prog.settings;
  // Reads settings.Tint at the time of the call, so the number and the sample box show the tint as
  // it is when the button is drawn.
  auto drawTintButton = [&](ButtonLook look) {
    DrawPanelButton(prog, kTintButton, look);
    graphics.FilledBox(355, 127, 373, 153, settings.Tint);
    int16_t x = 360;
    DrawLabel(prog, std::to_string(settings.Tint), x, 137, 1, 15, 9, 0, 0);
  };
  while (true) {
    DrawPageFrame(prog, 388, 316, 380, 302);
    // The fill goes first, because the stripes drawn below cover every other pixel row and let the
    // tint show between them.
    graphics.FilledBox(123, 161, 379, 307, settings.Tint);
    drawTintButton(ButtonLook::kRaised);
    int16_t x = 184, y = 126;
    DrawShadowText(prog, "Current Color", x, y, 8, 0, 2);
    for (int c = 1; c <= 9; ++c) {
      // For c = 1 this draws rows 163, 165 and so on to 177, eight lines; c = 2 goes on at 179, so
      // the stripes run through without a gap.
      for (int line = 147 + 16 * c; line <= 161 + 16 * c; line += 2)
        graphics.Line(123, line, 379, line, c - 1);
      DrawListLine(prog, Letter(c) + ">-  This is background color " + std::to_string(c - 1), c,
                   settings.FontColour);
    }
    ShowMouseCursor(prog);
    // 'T' lies outside 'A' to 'I', so the tint button cannot be mistaken for a colour row.
    const int16_t key = AwaitListKey(prog, {122, 326, 160, 147}, 'I', {AnswerAreaOf(kTintButton, 'T')});
    if (key == key_code::kEsc) return LeavePage(prog);
    HideMouseCursor(prog);
    if (key == 'T') {
      // Drawn pressed with the old tint; the new one appears when the loop draws the page again.
      drawTintButton(ButtonLook::kPressed);
      WaitMouseRelease(prog);
      // Steps 0 to 9 and round again, from any value a damaged file may hold.
      settings.Tint = settings.Tint >= 0 && settings.Tint < 9 ? static_cast<int16_t>(settings.Tint + 1) : 0;
    } else {
      WaitMouseRelease(prog);
      // Counts from 0, unlike the font colour: 'A' is 0 and 'I' is 8.
      settings.BackgroundColour = static_cast<int16_t>(key - 'A');
    }
    // Both numbers share the file, so either choice writes both; otherwise a new tint would lose
    // the background colour.
    WriteNumbers(prog, "BACKGRND.DAT", {settings.BackgroundColour, settings.Tint});
  }
}
