// Glyph data made at build time by tools/fontbuild from Debian's console fonts (code page 437 order):
// the twelve suite fonts and the adapter's 8 x 8, 8 x 14 and 8 x 16 character sets.
#pragma once

#include <cstdint>

namespace font_data {

constexpr int kSuiteFonts = 12;
extern const uint8_t kSuiteFont[kSuiteFonts][256 * 16];  // FONT1.FNT .. FONT12.FNT glyphs
extern const char* const kSuiteFontSource[kSuiteFonts];  // the console font each one came from
extern const uint8_t kRom8x8[256 * 8];
extern const uint8_t kRom8x14[256 * 14];
extern const uint8_t kRom8x16[256 * 16];

}  // namespace font_data
