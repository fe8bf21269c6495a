#include "common/drawvga.h"

#include <cstdlib>

#include "common/blitter.h"
#include "common/colours.h"
#include "common/devices.h"

namespace {

using namespace colour;

// Draws with the suite's font, dy 0; returns x after the text.
int16_t DrawText(Program& prog, const std::string& text, int16_t x, int16_t y, int16_t dx, int16_t colour,
                 bool tall) {
  const SharedSettings& s = prog.settings;
  const auto draw = tall ? DrawFontTallText : DrawFontText;
  draw(prog, s.FontBufferSegment, s.FontBufferOffset, text, x, y, dx, 0, colour);
  return x;
}

// Sizes 1 and 2: a text lifted over a black copy (colour rules) or a single one (plain rules), with the
// hot-key underline below its first character.
struct RaisedLabelMetrics {
  bool tall;
  int16_t shadowDy, textDy;   // colour rules: the copy at (x+1, y+shadowDy), the text at (x, y+textDy)
  int16_t plainDx, plainDy;   // plain rules: the text at (x+plainDx, y+plainDy)
  bool plainKeepsX;           // size 2 under the plain rules gives x back unchanged
  int16_t underlinePlainTop;  // plain: filled box (x0, y+top)-(x0+6, y+top+1)
  int16_t underlineLine;      // colour: filled box (x0+1, y+line)-(x0+7, y+bottom), line at y+line
  int16_t underlineBottom;
};

constexpr RaisedLabelMetrics kSize1{false, -3, -4, 0, -4, false, 8, 9, 10};
constexpr RaisedLabelMetrics kSize2{true, -6, -7, 1, -7, true, 16, 17, 19};

void DrawRaisedLabel(Program& prog, const RaisedLabelMetrics& m, const std::string& text, int16_t& x,
                     int16_t y, int16_t colour, int16_t dx, bool hotKey, bool engraved) {
  const int16_t x0 = x;
  auto& graphics = prog.pc.graphics();
  if (ColourRulesSelected(prog)) {
    const int16_t under = engraved ? colour : kBlack;
    const int16_t over = engraved ? kBlack : colour;
    DrawText(prog, text, static_cast<int16_t>(x + 1), static_cast<int16_t>(y + m.shadowDy), dx, under,
             m.tall);
    x = DrawText(prog, text, x, static_cast<int16_t>(y + m.textDy), dx, over, m.tall);
    if (hotKey) {
      graphics.FilledBox(x0 + 1, y + m.underlineLine, x0 + 7, y + m.underlineBottom, under);
      graphics.Line(x0, y + m.underlineLine, x0 + 6, y + m.underlineLine, over);
    }
  } else {
    const int16_t plain = (colour == 1 || colour == 4) ? colour : kBlack;
    const int16_t ink = engraved ? colour : plain;
    const int16_t after = DrawText(prog, text, static_cast<int16_t>(x + m.plainDx),
                                   static_cast<int16_t>(y + m.plainDy), dx, ink, m.tall);
    if (!m.plainKeepsX) x = after;
    if (hotKey)
      graphics.FilledBox(x0, y + m.underlinePlainTop, x0 + 6, y + m.underlinePlainTop + 1,
                         engraved ? colour : kBlack);
  }
}

// Sizes 3 and 4: the text in its colour over a copy in the darker colour - 8 (colour rules), or alone;
// the same engraved or not, no underline.
void DrawEmbossedLabel(Program& prog, bool tall, int16_t textDy, const std::string& text, int16_t& x,
                       int16_t y, int16_t colour, int16_t dx) {
  const int16_t textY = static_cast<int16_t>(y + textDy);
  if (ColourRulesSelected(prog)) {
    DrawText(prog, text, static_cast<int16_t>(x - 1), static_cast<int16_t>(textY - 1), dx, colour, tall);
    x = DrawText(prog, text, x, textY, dx, static_cast<int16_t>(colour - 8), tall);
  } else {
    x = DrawText(prog, text, x, textY, dx, colour, tall);
  }
}

}  // namespace

bool ColourRulesSelected(const Program& prog) {
  return prog.settings.ColourMode == "1";
}

void DrawBevelBox(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t light, int16_t dark,
                  int16_t fill, int16_t frame, int16_t mode) {
  auto& graphics = prog.pc.graphics();
  const bool bevelOnly = mode == -2;
  if (!bevelOnly) graphics.Box(x1, y1, x2, y2, kBlack);
  for (int k = 1; k <= 3; ++k) {
    graphics.Line(x1 + k, y1 + k, x2 - k, y1 + k, light);
    graphics.Line(x1 + k, y1 + k, x1 + k, y2 - k, light);
  }
  for (int k = 1; k <= 3; ++k) {
    graphics.Line(x2 - k, y1 + k, x2 - k, y2 - k, dark);
    graphics.Line(x1 + k, y2 - k, x2 - k, y2 - k, dark);
  }
  if (bevelOnly) return;
  graphics.FilledBox(x1 + 4, y1 + 4, x2 - 4, y2 - 4, fill);
  if (frame != -1) graphics.Box(x1 + 6, y1 + 6, x2 - 6, y2 - 6, frame);
}

void DrawPanel(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t light, int16_t dark,
               int16_t fill, int16_t frame, int16_t shadow) {
  auto& graphics = prog.pc.graphics();
  const PanelStyle style = prog.profile.panels;
  // The bevel: light lines on top and left for k = first .. 2, dark lines on the right and at the bottom
  // for k = first .. 3, drawn after the light ones.
  const int first = style == PanelStyle::kFilledFirst ? 1 : 0;
  if (style == PanelStyle::kFilledFirst) graphics.FilledBox(x1, y1, x2, y2, kBlack);
  for (int k = first; k <= 2; ++k) {
    graphics.Line(x1 + k, y1 + k, x2 - k, y1 + k, light);
    graphics.Line(x1 + k, y1 + k + 1, x1 + k, y2 - k, light);
  }
  for (int k = first; k <= 3; ++k) {
    graphics.Line(x2 - k, y1 + k, x2 - k, y2 - k, dark);
    graphics.Line(x1 + k, y2 - k, x2 - k, y2 - k, dark);
  }
  graphics.FilledBox(x1 + 3, y1 + 3, x2 - 4, y2 - 4, fill);
  graphics.Box(x1 + 6, y1 + 6, x2 - 7, y2 - 7, frame);
  if (shadow != -1) {
    graphics.FilledBox(x2 + 1, y1 + 6, x2 + 6, y2, shadow);
    graphics.FilledBox(x1 + 6, y2 + 1, x2 + 6, y2 + 6, shadow);
  }
  if (style == PanelStyle::kStandard) graphics.Box(x1 - 1, y1 - 1, x2, y2, kBlack);
  if (style == PanelStyle::kOutlineToEdge) graphics.Box(x1 - 1, y1 - 1, x2 + 1, y2 + 1, kBlack);
}

void DrawSunkenBox(Program& prog, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  auto& graphics = prog.pc.graphics();
  graphics.Line(x1, y1, x2, y1, kBlack);
  graphics.Line(x1, y1, x1, y2, kBlack);
  graphics.Line(x2, y1, x2, y2, kWhite);
  graphics.Line(x1, y2, x2, y2, kWhite);
  graphics.FilledBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, kLightGrey);
}

void DrawShadowText(Program& prog, const std::string& text, int16_t& x, int16_t& y, int16_t dx, int16_t dy,
                    int16_t size) {
  const SharedSettings& s = prog.settings;
  const auto draw = size == 1 ? DrawFontText : DrawFontTallText;
  int16_t shadowX = static_cast<int16_t>(x + 1), shadowY = static_cast<int16_t>(y + 1);
  draw(prog, s.FontBufferSegment, s.FontBufferOffset, text, shadowX, shadowY, dx, dy, kBlack);
  draw(prog, s.FontBufferSegment, s.FontBufferOffset, text, x, y, dx, dy, s.FontColour);
}

void DrawLabel(Program& prog, const std::string& text, int16_t& x, int16_t y, int16_t size, int16_t colour,
               int16_t dx, int16_t hotKey, int16_t engraved) {
  const LabelSet labels = prog.profile.labels;
  const bool underline = hotKey == 1;
  switch (size) {
    case 1:
      DrawRaisedLabel(prog, kSize1, text, x, y, colour, dx, underline, engraved != 0);
      break;
    case 2:
      DrawRaisedLabel(prog, kSize2, text, x, y, colour, dx, underline, engraved != 0);
      break;
    case 3:
      DrawEmbossedLabel(prog, true, -5, text, x, y, colour, dx);
      break;
    case 4:
      if (labels != LabelSet::kStandard) DrawEmbossedLabel(prog, false, -3, text, x, y, colour, dx);
      break;
    default:
      break;
  }
  if (labels == LabelSet::kWindowsWaitingForRelease && engraved != 0) WaitMouseRelease(prog);
}

void WaitMouseRelease(Program& prog) {
  int16_t x = 0, y = 0, buttons = 0;
  do {
    ReadMouseState(prog, x, y, buttons);
  } while (buttons != 0);
}

void DrawEnterSymbol(Program& prog, int16_t x, int16_t y, int16_t& colour) {
  auto& graphics = prog.pc.graphics();
  const int16_t right = prog.profile.enterSymbol == EnterSymbol::kNarrow ? 15 : 17;
  if (ColourRulesSelected(prog)) {
    const int16_t shadow = colour == 0 ? 10 : 0;
    graphics.Line(x + 5, y, x + 5, y + 8, shadow);
    graphics.Line(x + 5, y + 5, x + right, y + 5, shadow);
    graphics.Line(x + right, y, x + right, y + 5, shadow);
  } else {
    colour = kBlack;
  }
  // The arrowhead, pointing left: rows y-1 .. y+7 reach from x+4 back to x at row y+3.
  for (int row = -1; row <= 7; ++row) {
    graphics.Line(x + std::abs(row - 3), y + row, x + 4, y + row, colour);
  }
  graphics.FilledBox(x + 5, y + 2, x + 10, y + 4, colour);
  graphics.FilledBox(x + 11, y - 1, x + right - 1, y + 4, colour);
}
