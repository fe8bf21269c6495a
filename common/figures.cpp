/*
 * Converts between byte counts and fixed-width figures. FitFigure tries plain digits first, then
 * gives up one place to a unit letter and shifts by 10 bits per unit until the rest fits.
 * ReadFigure reverses this through the same unit table.
 */
#include "common/figures.h"

#include <string_view>

namespace {

// The index gives the shift, 10 * (index + 1) bits, so the order must stay K, M, G.
constexpr std::string_view kUnits = "KMG";

// 10 to the power places, or the largest value when that is beyond 64 bits.
uint64_t PowerOfTen(size_t places) {
  uint64_t power = 1;
  for (size_t i = 0; i < places; ++i) {
    // Tested before multiplying so that the product cannot wrap: 10^19 still fits, 10^20 does not.
    if (power > UINT64_MAX / 10) return UINT64_MAX;
    power *= 10;
  }
  return power;
}

std::string RightAligned(const std::string& text, size_t width, char fill) {
  return text.size() >= width ? text : std::string(width - text.size(), fill) + text;
}

}  // namespace

std::string FitFigure(uint64_t value, size_t width, char fill, char smallestUnit) {
  if (value < PowerOfTen(width)) return RightAligned(std::to_string(value), width, fill);
  const size_t digits = width == 0 ? 0 : width - 1;
  const uint64_t limit = PowerOfTen(digits);
  size_t unit = kUnits.find(smallestUnit);
  if (unit == std::string_view::npos) unit = 0;
  uint64_t scaled = value >> (10 * (unit + 1));
  // 5000000 in 4 places: 4882 K is not below 1000, so it becomes 4 M, written "  4M" with blanks.
  while (scaled >= limit && unit + 1 < kUnits.size()) {
    ++unit;
    scaled >>= 10;
  }
  if (scaled >= limit) scaled = limit - 1;
  return RightAligned(std::to_string(scaled), digits, fill) + kUnits[unit];
}

uint64_t ReadFigure(const std::string& figure) {
  size_t at = figure.find_first_not_of(' ');
  uint64_t value = 0;
  for (; at < figure.size() && figure[at] >= '0' && figure[at] <= '9'; ++at) {
    value = value * 10 + static_cast<uint64_t>(figure[at] - '0');
  }
  const size_t unit = at < figure.size() ? kUnits.find(figure[at]) : std::string_view::npos;
  return unit == std::string_view::npos ? value : value << (10 * (unit + 1));
}
