/*
 * Draws pixels, lines, boxes and saved rectangles into the four bit planes of the VGA's memory.
 * Bit p of a colour goes to plane p, and each byte holds eight pixels with the leftmost in the
 * highest bit. Shapes are clipped to the screen before they touch memory, and the drawing methods
 * end by marking the VGA as changed. Beside the pixels, a list of drawn texts can be kept, which
 * Clear empties together with the screen.
 */
#include "machine/bios/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "machine/hardware/trace.h"
#include "machine/hardware/vga.h"

namespace machine {

namespace {

// Spreads one colour bit over eight pixels, so that memset can fill a plane.
uint8_t Expand(int bit) {
  return bit ? 0xFF : 0x00;
}

void Order(int& a, int& b) {
  if (a > b) std::swap(a, b);
}

}  // namespace

// For x = 10 the byte is 1 and the bit 0x80 >> 2 = 0x20. Colour 5 sets that bit in planes 0 and 2
// and clears it in planes 1 and 3; without the clearing, the old colour would mix with the new
// one.
void Graphics::PutPixel(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= Vga::kWidth || y >= Vga::kHeight) return;
  const uint8_t bit = 0x80 >> (x & 7);
  for (int p = 0; p < 4; ++p) {
    uint8_t& byte = vga_.Plane(p)[y * Vga::kBytesPerLine + x / 8];
    byte = ((colour >> p) & 1) ? byte | bit : byte & ~bit;
  }
  vga_.MarkChanged();
}

void Graphics::Line(int x1, int y1, int x2, int y2, int colour) {
  if (y1 == y2) {
    FilledBox(x1, y1, x2, y2, colour);  // whole bytes at a time where it can
    return;
  }
  if (x1 == x2) {
    UprightLine(x1, y1, y2, colour);
    return;
  }
  // Bresenham's method, with dy kept negative so that one error value serves both axes. From (0,0)
  // to (4,2) it starts with error 4 - 2 = 2 and draws (0,0), (1,1), (2,1), (3,2) and (4,2). Points
  // outside the screen are skipped by PutPixel.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    PutPixel(x1, y1, colour);
    // Tested after drawing and before stepping, so the end point is included and never passed.
    if (x1 == x2 && y1 == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

// Each side is clipped on its own, so a side beyond the screen's edge is left out and not moved to
// the edge.
void Graphics::Box(int x1, int y1, int x2, int y2, int colour) {
  Order(x1, x2);
  Order(y1, y2);
  FilledBox(x1, y1, x2, y1, colour);
  FilledBox(x1, y2, x2, y2, colour);
  FilledBox(x1, y1, x1, y2, colour);
  FilledBox(x2, y1, x2, y2, colour);
}

void Graphics::FilledBox(int x1, int y1, int x2, int y2, int colour) {
  Order(x1, x2);
  Order(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, Vga::kWidth - 1);
  y2 = std::min(y2, Vga::kHeight - 1);
  // Clamping a box that lies wholly outside makes its corners cross, and nothing is drawn.
  // FillSpan relies on this, since it does no clipping.
  if (x1 > x2 || y1 > y2) return;
  for (int y = y1; y <= y2; ++y) FillSpan(x1, x2, y, colour);
  vga_.MarkChanged();
}

void Graphics::UprightLine(int x, int y1, int y2, int colour) {
  Order(y1, y2);
  y1 = std::max(y1, 0);
  y2 = std::min(y2, Vga::kHeight - 1);
  // x is tested and not clamped, as clamping would draw the line in the wrong column.
  if (x < 0 || x >= Vga::kWidth || y1 > y2) return;
  const uint8_t bit = 0x80 >> (x & 7);
  for (int p = 0; p < 4; ++p) {
    uint8_t* byte = vga_.Plane(p) + y1 * Vga::kBytesPerLine + x / 8;
    const bool set = ((colour >> p) & 1) != 0;
    for (int y = y1; y <= y2; ++y, byte += Vga::kBytesPerLine) *byte = set ? *byte | bit : *byte & ~bit;
  }
  vga_.MarkChanged();
}

// Pixels x1..x2 (inside the screen) of row y, a whole byte at a time where it can.
void Graphics::FillSpan(int x1, int x2, int y, int colour) {
  const int first = x1 / 8, last = x2 / 8;
  for (int byte = first; byte <= last; ++byte) {
    // The mask selects the pixels of this byte that belong to the span. For x1 = 3 and x2 = 12,
    // byte 0 gets 0x1F and byte 1 gets 0xF8. When both ends share a byte both cuts apply: 2 to 5
    // gives 0x3F & 0xFC = 0x3C.
    uint8_t mask = 0xFF;
    if (byte == first) mask &= 0xFF >> (x1 & 7);
    if (byte == last) mask &= static_cast<uint8_t>(0xFF << (7 - (x2 & 7)));
    for (int p = 0; p < 4; ++p) {
      uint8_t& target = vga_.Plane(p)[y * Vga::kBytesPerLine + byte];
      target = ((colour >> p) & 1) ? target | mask : target & ~mask;
    }
  }
}

void Graphics::Clear(int colour) {
  for (int p = 0; p < 4; ++p) std::memset(vga_.Plane(p), Expand((colour >> p) & 1), Vga::kPlaneSize);
  texts_.clear();
  vga_.MarkChanged();
}

void Graphics::ScrollUp(int lines, int colour) {
  // With lines equal to the full height nothing is moved and the whole plane is filled; a larger
  // value would make the size below wrap round.
  lines = std::clamp(lines, 0, Vga::kHeight);
  const size_t moved = static_cast<size_t>(Vga::kHeight - lines) * Vga::kBytesPerLine;
  for (int p = 0; p < 4; ++p) {
    uint8_t* plane = vga_.Plane(p);
    // Source and target overlap, which memmove allows and memcpy does not.
    std::memmove(plane, plane + lines * Vga::kBytesPerLine, moved);
    std::memset(plane + moved, Expand((colour >> p) & 1), static_cast<size_t>(lines) * Vga::kBytesPerLine);
  }
  vga_.MarkChanged();
}

SavedRect Graphics::SaveRect(int x1, int y1, int x2, int y2) const {
  Order(x1, x2);
  Order(y1, y2);
  // The clipped corners are kept with the pixels, so RestoreRect puts them back in the same place.
  // An area wholly off the screen returns crossed corners and no pixels.
  SavedRect rect{
      std::max(x1, 0), std::max(y1, 0), std::min(x2, Vga::kWidth - 1), std::min(y2, Vga::kHeight - 1), {}};
  if (rect.x1 > rect.x2 || rect.y1 > rect.y2) return rect;
  rect.pixels.reserve(static_cast<size_t>(rect.x2 - rect.x1 + 1) * (rect.y2 - rect.y1 + 1));
  for (int y = rect.y1; y <= rect.y2; ++y) {
    for (int x = rect.x1; x <= rect.x2; ++x) rect.pixels.push_back(vga_.Pixel(x, y));
  }
  return rect;
}

void Graphics::RestoreRect(const SavedRect& rect) {
  // Must come before the width is computed, because a negative width would become a huge size_t.
  if (rect.x1 > rect.x2 || rect.y1 > rect.y2) return;
  const size_t width = rect.x2 - rect.x1 + 1;
  // Too few pixels for the corners would make the loop read past the end of the vector.
  if (rect.pixels.size() < width * (rect.y2 - rect.y1 + 1)) return;
  const uint8_t* colour = rect.pixels.data();
  for (int y = rect.y1; y <= rect.y2; ++y) {
    for (int x = rect.x1; x <= rect.x2; ++x) PutPixel(x, y, *colour++);
  }
}

void Graphics::KeepDrawnTexts(bool keep) {
  keepTexts_ = keep;
  if (!keep) texts_.clear();
}

// Only records the text and draws nothing. The kept list and the trace work independently, so
// either can be on without the other.
void Graphics::NoteText(int x, int y, int colour, const std::string& text) {
  if (keepTexts_) texts_.push_back({x, y, colour, text});
  if (trace_ != nullptr) {
    trace_->Log("text",
                std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour) + " " + text);
  }
}

}  // namespace machine
