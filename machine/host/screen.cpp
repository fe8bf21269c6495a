#include "machine/host/screen.h"

#include <algorithm>

#include "machine/bios/font_data.h"
#include "machine/pc.h"

namespace machine {

namespace {

constexpr uint32_t kOpaque = 0xFF000000;

// Calls put(x, y, colour) for each pixel of one character cell drawn with the adapter's 8 x 16 set.
template <typename Put>
void ForEachCellPixel(uint8_t character, uint8_t attribute, Put put) {
  const uint8_t* glyph = &font_data::kRom8x16[character * screen::kCellHeight];
  const uint8_t foreground = attribute & 0x0F;
  const uint8_t background = (attribute >> 4) & 0x07;  // bit 7 blinks, as after a mode set
  for (int y = 0; y < screen::kCellHeight; ++y) {
    for (int x = 0; x < screen::kCellWidth; ++x) {
      put(x, y, (glyph[y] & (0x80 >> x)) ? foreground : background);
    }
  }
}

// A cursor line given for the 8 lines of a CGA cell, on the 16 of this one: the top half doubled, the
// bottom lines kept at the bottom (0607h, the usual underline, shows on the last two lines).
int StretchCursorLine(int line) {
  return line < 4 ? line * 2 : line + 8;
}

// The text cursor as the adapter shows it, steady: the lines of the cursor type (0040:0060h) of the cell
// at the cursor (0040:0050h), in the cell's foreground colour.
void DrawTextCursor(Pc& pc, int width, std::vector<uint32_t>& argb) {
  constexpr uint16_t kHidden = 0x2000;
  const uint16_t type = pc.memory().Bda16(bda::kCursorType);
  const uint16_t position = pc.memory().Bda16(bda::kCursorPositions);
  const int row = position >> 8, column = position & 0xFF;
  int first = (type >> 8) & 0x1F, last = type & 0x1F;
  if ((type & kHidden) || first > last || row >= screen::kTextRows || column >= screen::kTextColumns) return;
  if (last < 8) {
    first = StretchCursorLine(first);
    last = StretchCursorLine(last);
  }
  last = std::min(last, screen::kCellHeight - 1);
  const uint8_t attribute =
      pc.memory().Read8(screen::kTextMemory + (row * screen::kTextColumns + column) * 2 + 1);
  const uint32_t colour = kOpaque | screen::kPalette[attribute & 0x0F];
  uint32_t* origin = &argb[row * screen::kCellHeight * width + column * screen::kCellWidth];
  for (int y = first; y <= last; ++y) std::fill_n(origin + y * width, screen::kCellWidth, colour);
}

// The graphics pointer by the driver's masks, its hot spot at the mouse position, cut at the edges.
void DrawGraphicsPointer(Pc& pc, int width, int height, std::vector<uint32_t>& argb) {
  const GraphicsPointerShape& shape = pc.mouse().GraphicsPointer();
  const int left = pc.mouse().X() - shape.hotX, top = pc.mouse().Y() - shape.hotY;
  for (int y = 0; y < kPointerSize; ++y) {
    for (int x = 0; x < kPointerSize; ++x) {
      const int px = left + x, py = top + y;
      if (px < 0 || py < 0 || px >= width || py >= height) continue;
      uint32_t& pixel = argb[py * width + px];
      switch (GraphicsPointerPixel(shape, x, y)) {
        case PointerPixel::kScreen:
          break;
        case PointerPixel::kBlack:
          pixel = kOpaque | screen::kPalette[0];
          break;
        case PointerPixel::kWhite:
          pixel = kOpaque | screen::kPalette[15];
          break;
        case PointerPixel::kInverted:
          pixel = kOpaque | (~pixel & 0xFFFFFF);
          break;
      }
    }
  }
}

// The text-mode pointer: the cell under the mouse with its character and attribute changed by the
// driver's screen and cursor masks.
void DrawTextPointer(Pc& pc, int width, std::vector<uint32_t>& argb) {
  // In text mode the driver counts 8 positions a cell both ways (a 640 x 200 screen).
  const int row = pc.mouse().Y() / 8;
  const int column = pc.mouse().X() / 8;
  if (row < 0 || row >= screen::kTextRows || column < 0 || column >= screen::kTextColumns) return;
  const uint8_t* cell = pc.memory().Data(screen::kTextMemory + (row * screen::kTextColumns + column) * 2);
  const uint16_t word = static_cast<uint16_t>(cell[0] | cell[1] << 8);
  const uint16_t shown = (word & pc.mouse().ScreenMask()) ^ pc.mouse().CursorMask();
  uint32_t* origin = &argb[row * screen::kCellHeight * width + column * screen::kCellWidth];
  ForEachCellPixel(shown & 0xFF, shown >> 8, [&](int x, int y, uint8_t colour) {
    origin[y * width + x] = kOpaque | screen::kPalette[colour];
  });
}

}  // namespace

bool ShowsText(Pc& pc) {
  return pc.video().Mode() != video_mode::kGraphics;
}

void RenderScreen(Pc& pc, IndexedImage& image) {
  image.width = screen::kWidth;
  if (!ShowsText(pc)) {
    image.height = screen::kGraphicsHeight;
    pc.vga().Frame(image.pixels);
    return;
  }
  image.height = screen::kTextHeight;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  const uint8_t* text = pc.memory().Data(screen::kTextMemory);
  for (int row = 0; row < screen::kTextRows; ++row) {
    for (int column = 0; column < screen::kTextColumns; ++column) {
      const uint8_t* cell = text + (row * screen::kTextColumns + column) * 2;
      uint8_t* origin = &image.pixels[row * screen::kCellHeight * image.width + column * screen::kCellWidth];
      ForEachCellPixel(cell[0], cell[1],
                       [&](int x, int y, uint8_t colour) { origin[y * image.width + x] = colour; });
    }
  }
}

PointerPixel GraphicsPointerPixel(const GraphicsPointerShape& shape, int x, int y) {
  const uint16_t bit = static_cast<uint16_t>(0x8000 >> x);
  const bool kept = (shape.screenMask[y] & bit) != 0, flipped = (shape.cursorMask[y] & bit) != 0;
  if (kept) return flipped ? PointerPixel::kInverted : PointerPixel::kScreen;
  return flipped ? PointerPixel::kWhite : PointerPixel::kBlack;
}

void ComposeWindowImage(Pc& pc, const IndexedImage& image, std::vector<uint32_t>& argb,
                        bool graphicsPointer) {
  argb.resize(image.pixels.size());
  std::transform(image.pixels.begin(), image.pixels.end(), argb.begin(),
                 [](uint8_t colour) { return kOpaque | screen::kPalette[colour & 0x0F]; });
  if (ShowsText(pc)) DrawTextCursor(pc, image.width, argb);
  if (!pc.mouse().Installed() || !pc.mouse().PointerVisible()) return;
  if (ShowsText(pc)) {
    DrawTextPointer(pc, image.width, argb);
  } else if (graphicsPointer) {
    DrawGraphicsPointer(pc, image.width, image.height, argb);
  }
}

std::string ScreenText(Pc& pc) {
  std::string out;
  if (ShowsText(pc)) {
    const uint8_t* text = pc.memory().Data(screen::kTextMemory);
    for (int row = 0; row < screen::kTextRows; ++row) {
      for (int column = 0; column < screen::kTextColumns; ++column) {
        char c = static_cast<char>(text[(row * screen::kTextColumns + column) * 2]);
        out += c == '\0' ? ' ' : c;
      }
      out += '\n';
    }
    return out;
  }
  for (const DrawnText& text : pc.graphics().DrawnTexts()) {
    out += std::to_string(text.x) + " " + std::to_string(text.y) + " " + std::to_string(text.colour) + " " +
           text.text + "\n";
  }
  return out;
}

}  // namespace machine
