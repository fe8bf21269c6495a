// Helpers for the toolkit's screen tests: a small test font placed in memory, the frame as colour
// numbers, and pixel probes.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/program.h"

namespace screen_test {

constexpr uint16_t kFontSegment = 0x3000;

// Glyph rows with a different pattern on every row, so a pixel out of place shows.
constexpr std::array<uint8_t, 16> kGlyphA{0x80, 0x01, 0xFF, 0xA5, 0x5A, 0x3C, 0xC3, 0x18,
                                          0x81, 0x42, 0x24, 0x7E, 0xF0, 0x0F, 0x99, 0x66};
constexpr std::array<uint8_t, 16> kGlyphB{0x3C, 0x42, 0x81, 0x81, 0xFF, 0x00, 0x18, 0x18,
                                          0x24, 0x24, 0x42, 0x42, 0x81, 0xFF, 0x01, 0x80};
// Every pixel set: a text of '#' draws solid 8 x 16 blocks.
constexpr std::array<uint8_t, 16> kSolid{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Puts a font with glyphs for 'A', 'B' and '#' (all others blank) into memory for prog's settings.
inline void InstallTestFont(Program& prog) {
  const uint32_t base = uint32_t{kFontSegment} << 4;
  for (uint32_t i = 0; i < 4096; ++i) prog.pc.memory().Write8(base + i, 0);
  for (int row = 0; row < 16; ++row) {
    prog.pc.memory().Write8(base + 'A' * 16 + row, kGlyphA[row]);
    prog.pc.memory().Write8(base + 'B' * 16 + row, kGlyphB[row]);
    prog.pc.memory().Write8(base + '#' * 16 + row, kSolid[row]);
  }
  prog.settings.FontBufferSegment = kFontSegment;
  prog.settings.FontBufferOffset = 0;
}

inline std::vector<uint8_t> Frame(machine::Pc& pc) {
  std::vector<uint8_t> frame;
  pc.vga().Frame(frame);
  return frame;
}

// Compares the whole screen; reports how many pixels differ and the first few.
inline void ExpectFrame(machine::Pc& pc, const std::vector<uint8_t>& expected) {
  const std::vector<uint8_t> actual = Frame(pc);
  ASSERT_EQ(actual.size(), expected.size());
  int differing = 0;
  for (size_t i = 0; i < actual.size(); ++i) {
    if (actual[i] == expected[i]) continue;
    if (++differing <= 5) {
      ADD_FAILURE() << "pixel (" << i % 640 << ", " << i / 640 << ") is " << int{actual[i]} << ", expected "
                    << int{expected[i]};
    }
  }
  EXPECT_EQ(differing, 0) << "pixels differ";
}

struct Probe {
  int x, y, colour;
};

inline void ExpectProbes(machine::Pc& pc, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    EXPECT_EQ(int{pc.vga().Pixel(p.x, p.y)}, p.colour) << "at (" << p.x << ", " << p.y << ")";
  }
}

}  // namespace screen_test
