// What the screen shows, as the hosts need it: the image as colour numbers (mode 12h planes, or the text
// screen drawn with the adapter's 8 x 16 characters), the standard 16-colour palette, the image with the
// text cursor and the mouse pointer over it for the window, and the screen as text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace machine {

class Pc;
struct GraphicsPointerShape;

namespace screen {

constexpr int kWidth = 640;
constexpr int kGraphicsHeight = 480;
constexpr int kTextHeight = 400;  // 25 rows of 16 pixels
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr uint32_t kTextMemory = 0xB8000;  // 80 x 25 cells of character and attribute
constexpr size_t kTextBytes = kTextColumns * kTextRows * 2;

// The standard VGA colours 0..15 as 0xRRGGBB.
constexpr std::array<uint32_t, 16> kPalette = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                               0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                               0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace screen

// An image as colour numbers 0..15, row by row.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// True when the machine shows the text screen (any mode but 12h).
bool ShowsText(Pc& pc);

// The screen as it stands in video memory, without the mouse pointer: 640 x 480 in mode 12h, 640 x 400
// for the text screen.
void RenderScreen(Pc& pc, IndexedImage& image);

// The graphics pointer is 16 x 16 pixels; each shows the screen, black, white or the screen inverted.
constexpr int kPointerSize = 16;
enum class PointerPixel { kScreen, kBlack, kWhite, kInverted };
PointerPixel GraphicsPointerPixel(const GraphicsPointerShape& shape, int x, int y);

// The image in 0xAARRGGBB pixels for the window: on the text screen with its cursor and the mouse pointer
// when it is shown; in graphics with the pointer when it is shown and `graphicsPointer` asks for it (a
// window that shows the pointer as its own cursor does not).
void ComposeWindowImage(Pc& pc, const IndexedImage& image, std::vector<uint32_t>& argb,
                        bool graphicsPointer = true);

// The screen as text: in text mode 25 lines of 80 characters; in graphics the texts drawn since the
// screen was last cleared, one a line as "x y colour text". Every line ends with a line feed.
std::string ScreenText(Pc& pc);

}  // namespace machine
