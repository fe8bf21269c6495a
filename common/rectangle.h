// A rectangle of the screen, from its top left corner (x1, y1) to its bottom right corner (x2, y2).
#pragma once

#include <cstdint>

struct Rectangle {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  // Whether a point lies strictly between the edges: a click on a button's outline does not count.
  constexpr bool StrictlyContains(int x, int y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
};
