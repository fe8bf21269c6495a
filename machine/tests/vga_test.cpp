/*
 * Checks a VGA's planar memory and its ports. Paint puts known pixels straight into the four
 * planes, register writes choose how the next CPU access behaves, and PixelsAt turns the planes
 * back into colours. Two tables feed the parametrised write and read tests; the tests after them
 * cover drawing sequences, register indexes, retrace bits and the change counter. The latches keep
 * what the last CPU read loaded, so a read has to come before a write that relies on them.
 */
#include "machine/hardware/vga.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace machine {
namespace {

using Pixels = std::array<uint8_t, 8>;

// The eight pixels of the byte at `offset` (row 0).
Pixels PixelsAt(const Vga& vga, int offset) {
  Pixels out{};
  for (int i = 0; i < 8; ++i) out[i] = vga.Pixel(offset * 8 + i, 0);
  return out;
}

// Puts the eight pixels of the byte at `offset` (row 0) straight into the planes.
void Paint(Vga& vga, int offset, const Pixels& colours) {
  // Plane p holds bit p of each colour, with the leftmost pixel in bit 7. Eight pixels of colour 5
  // therefore give FFh in planes 0 and 2 and 00h in planes 1 and 3.
  for (int p = 0; p < 4; ++p) {
    uint8_t byte = 0;
    for (int i = 0; i < 8; ++i) {
      if ((colours[i] >> p) & 1) byte |= static_cast<uint8_t>(0x80 >> i);
    }
    vga.Plane(p)[offset] = byte;
  }
}

// Sets a graphics controller register with one word write: the index goes in the low byte and the
// data in the high byte, so index 8 with value 3Ch is sent as 3C08h.
void SetGc(Vga& vga, int index, uint8_t value) {
  vga.OutWord(0x3CE, static_cast<uint16_t>(value << 8 | index));
}
// Sequencer register 2 holds one enable bit per plane; 02h lets a write reach plane 1 alone.
void SetMapMask(Vga& vga, uint8_t value) {
  vga.OutWord(0x3C4, static_cast<uint16_t>(value << 8 | 0x02));
}

// Gives one hex digit per pixel, so a failed comparison prints as two short strings such as
// 22555522.
std::string Show(const Pixels& p) {
  std::string s;
  for (uint8_t c : p) s += "0123456789ABCDEF"[c & 15];
  return s;
}

// One CPU write at byte 0 after reading byte `latchFrom` (which loads the latches). Bytes 0 and 1 start
// with the colours given.
struct WriteCase {
  const char* name;
  Pixels at0, at1;
  // The rotate register carries the count in bits 0-2 and the function in bits 3-4: 08h is AND,
  // 10h OR and 18h XOR, while 04h is a plain turn by four.
  uint8_t mapMask, setReset, enableSetReset, rotate, mode, bitMask;
  int latchFrom;  // -1: no read before the write (latches from power-on: zero)
  uint8_t value;
  Pixels expected;
};

constexpr Pixels kAll(uint8_t c) {
  return {c, c, c, c, c, c, c, c};
}

// Some rows worked out: bit mask 3Ch covers pixels 2 to 5, so set/reset 5 over latched 2 gives
// 22555522. With set/reset 1 enabled for planes 0 and 1, plane 0 gets ones, plane 1 zeros, and
// byte FFh fills planes 2 and 3: 1 + 4 + 8 = 13. XOR of latched 6 with 3 gives 5. In write mode 3
// the byte 3Ch is ANDed with mask F0h to 30h, so pixels 2 and 3 alone take colour 12.
const WriteCase kWriteCases[] = {
    {"mode 0 replaces every plane with the byte",
     kAll(6),
     kAll(0),
     0x0F,
     0,
     0,
     0x00,
     0x00,
     0xFF,
     0,
     0xF0,
     {15, 15, 15, 15, 0, 0, 0, 0}},
    {"set/reset through a bit mask keeps the latched pixels",
     kAll(2),
     kAll(0),
     0x0F,
     5,
     0x0F,
     0x00,
     0x00,
     0x3C,
     0,
     0x00,
     {2, 2, 5, 5, 5, 5, 2, 2}},
    {"pixels outside the bit mask come from the latches, not the target",
     kAll(2),
     kAll(9),
     0x0F,
     5,
     0x0F,
     0x00,
     0x00,
     0x3C,
     1,
     0x00,
     {9, 9, 5, 5, 5, 5, 9, 9}},
    {"without a read the power-on latches are zero",
     kAll(2),
     kAll(9),
     0x0F,
     5,
     0x0F,
     0x00,
     0x00,
     0x3C,
     -1,
     0x00,
     {0, 0, 5, 5, 5, 5, 0, 0}},
    {"enable set/reset picks set/reset for some planes, the byte for the rest",
     kAll(0),
     kAll(0),
     0x0F,
     0x01,
     0x03,
     0x00,
     0x00,
     0xFF,
     0,
     0xFF,
     {13, 13, 13, 13, 13, 13, 13, 13}},
    {"function AND combines the byte with the latches",
     kAll(15),
     kAll(0),
     0x0F,
     0,
     0,
     0x08,
     0x00,
     0xFF,
     0,
     0x0F,
     {0, 0, 0, 0, 15, 15, 15, 15}},
    {"function OR",
     {1, 1, 1, 1, 0, 0, 0, 0},
     kAll(0),
     0x0F,
     0x06,
     0x0F,
     0x10,
     0x00,
     0xFF,
     0,
     0x00,
     {7, 7, 7, 7, 6, 6, 6, 6}},
    {"function XOR with set/reset", kAll(6), kAll(0), 0x0F, 3, 0x0F, 0x18, 0x00, 0xFF, 0, 0x00, kAll(5)},
    {"the rotate count turns the byte right",
     kAll(0),
     kAll(0),
     0x0F,
     0,
     0,
     0x04,
     0x00,
     0xFF,
     0,
     0x0F,
     {15, 15, 15, 15, 0, 0, 0, 0}},
    {"map mask limits the planes written", kAll(0), kAll(0), 0x02, 15, 0x0F, 0x00, 0x00, 0xFF, 0, 0x00,
     kAll(2)},
    {"map mask leaves the other planes as they were", kAll(5), kAll(0), 0x0A, 0, 0x0F, 0x00, 0x00, 0xFF, 0,
     0x00, kAll(5)},
    {"write mode 2 takes the colour from the byte, through the bit mask",
     kAll(3),
     kAll(0),
     0x0F,
     0,
     0,
     0x00,
     0x02,
     0x81,
     0,
     0x0A,
     {10, 3, 3, 3, 3, 3, 3, 10}},
    {"write mode 2 ignores the rotate count and enable set/reset", kAll(0), kAll(0), 0x0F, 0, 0x0F, 0x03,
     0x02, 0xFF, 0, 0x0C, kAll(12)},
    {"write mode 2 applies the function", kAll(5), kAll(0), 0x0F, 0, 0, 0x18, 0x02, 0xFF, 0, 0x0F, kAll(10)},
    {"write mode 1 copies the latches",
     kAll(0),
     {1, 2, 3, 4, 5, 6, 7, 8},
     0x0F,
     0,
     0,
     0x00,
     0x01,
     0x00,
     1,
     0x00,
     {1, 2, 3, 4, 5, 6, 7, 8}},
    {"write mode 3 masks set/reset with the byte",
     kAll(1),
     kAll(0),
     0x0F,
     12,
     0,
     0x00,
     0x03,
     0xF0,
     0,
     0x3C,
     {1, 1, 12, 12, 1, 1, 1, 1}},
};

// Each row runs as a test of its own on a new Vga, so no latch or register value carries over
// between rows.
class VgaWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(VgaWrite, GivesThePixelsExpected) {
  const WriteCase& c = GetParam();
  Vga vga;
  Paint(vga, 0, c.at0);
  Paint(vga, 1, c.at1);
  // Has to follow both Paint calls, because the latches copy the planes as they are at the moment
  // of the read. With -1 nothing loads them, and the masked pixels come out as zero.
  if (c.latchFrom >= 0) vga.Read(static_cast<uint16_t>(c.latchFrom));
  SetMapMask(vga, c.mapMask);
  SetGc(vga, 0, c.setReset);
  SetGc(vga, 1, c.enableSetReset);
  SetGc(vga, 3, c.rotate);
  SetGc(vga, 5, c.mode);
  SetGc(vga, 8, c.bitMask);
  vga.Write(0, c.value);
  EXPECT_EQ(Show(PixelsAt(vga, 0)), Show(c.expected)) << c.name;
  // Byte 1 may serve as the latch source, but a write to byte 0 must never alter it.
  EXPECT_EQ(Show(PixelsAt(vga, 1)), Show(c.at1)) << "the neighbouring byte changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, VgaWrite, testing::ValuesIn(kWriteCases));

struct ReadCase {
  const char* name;
  // Mode 08h selects the colour compare, 00h the plane read. Despite its name, a set bit in
  // dontCare means the plane is compared: 0Fh compares all four and 00h none.
  uint8_t mode, readMap, compare, dontCare;
  uint8_t expected;
};

// Byte 0 holds the colours 0, 5, 5, 7, 8, 13, 15, 5.
const ReadCase kReadCases[] = {
    {"read mode 0 returns the plane selected: plane 0", 0x00, 0, 0, 0x0F, 0b01110111},
    {"read mode 0, plane 1", 0x00, 1, 0, 0x0F, 0b00010010},
    {"read mode 0, plane 3", 0x00, 3, 0, 0x0F, 0b00001110},
    {"read mode 1 sets the bits of the matching colour", 0x08, 0, 5, 0x0F, 0b01100001},
    {"read mode 1 compares only the planes cared about", 0x08, 0, 5, 0x05, 0b01110111},
    {"read mode 1 with nothing cared about matches everywhere", 0x08, 0, 9, 0x00, 0xFF},
    {"read mode 1 ignores the read map", 0x08, 3, 0, 0x0F, 0b10000000},
};

class VgaRead : public testing::TestWithParam<ReadCase> {};

TEST_P(VgaRead, ReturnsTheBitsExpected) {
  const ReadCase& c = GetParam();
  Vga vga;
  // Plane 0 holds the odd colours, pixels 1, 2, 3, 5, 6 and 7, which is 77h. Comparing with 5 on
  // planes 0 and 2 alone also accepts 7, 13 and 15, so it gives the same 77h; on all planes just
  // the three 5s match, giving 61h.
  Paint(vga, 0, {0, 5, 5, 7, 8, 13, 15, 5});
  SetGc(vga, 5, c.mode);
  SetGc(vga, 4, c.readMap);
  SetGc(vga, 2, c.compare);
  SetGc(vga, 7, c.dontCare);
  EXPECT_EQ(vga.Read(0), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, VgaRead, testing::ValuesIn(kReadCases));

// The character drawing of the toolkit: write mode 2 with read mode 1 and don't care 0, so the read
// always answers FFh and only loads the latches; the foreground goes through the glyph row and the
// background through its inverse.
TEST(Vga, WriteMode2WithReadMode1DrawsForegroundAndBackground) {
  Vga vga;
  Paint(vga, 0, kAll(9));
  SetGc(vga, 5, 0x0A);
  SetGc(vga, 7, 0x00);
  // A5h is 10100101, so the foreground goes to pixels 0, 2, 5 and 7; its inverse 5Ah later gives
  // the background the other four.
  SetGc(vga, 8, 0xA5);
  EXPECT_EQ(vga.Read(0), 0xFF);
  vga.Write(0, 14);
  SetGc(vga, 8, 0x5A);
  // This second read is needed to bring the new foreground into the latches. Without it the next
  // write would put the old colour 9 back at pixels 0, 2, 5 and 7.
  EXPECT_EQ(vga.Read(0), 0xFF);
  vga.Write(0, 1);
  EXPECT_EQ(Show(PixelsAt(vga, 0)), Show({14, 1, 14, 1, 1, 14, 1, 14}));
}

TEST(Vga, TransparentTextLeavesTheBackground) {
  Vga vga;
  Paint(vga, 0, {3, 4, 3, 4, 3, 4, 3, 4});
  SetMapMask(vga, 0x0F);
  SetGc(vga, 0, 12);
  SetGc(vga, 1, 0x0F);
  SetGc(vga, 8, 0x18);
  // Loads the old pixels into the latches, from which the six pixels outside mask 18h are written
  // back unchanged.
  vga.Read(0);
  // The byte's value does not matter here, since set/reset supplies all four planes.
  vga.Write(0, 0xFF);
  EXPECT_EQ(Show(PixelsAt(vga, 0)), Show({3, 4, 3, 12, 12, 4, 3, 4}));
}

TEST(VgaPorts, IndexPersistsAndWordWritesSetIndexThenData) {
  Vga vga;
  vga.OutWord(0x3CE, 0x3C08);
  EXPECT_EQ(vga.GraphicsRegister(8), 0x3C);
  EXPECT_EQ(vga.In(0x3CE), 0x08);
  vga.Out(0x3CF, 0x81);  // the index stays on the bit mask
  EXPECT_EQ(vga.GraphicsRegister(8), 0x81);
  EXPECT_EQ(vga.In(0x3CF), 0x81);
  vga.OutWord(0x3C4, 0x0402);
  EXPECT_EQ(vga.SequencerRegister(2), 0x04);
  EXPECT_EQ(vga.In(0x3C5), 0x04);
  EXPECT_EQ(vga.GraphicsRegister(8), 0x81) << "the sequencer has an index of its own";
}

TEST(VgaPorts, ResetRestoresPowerOnRegisters) {
  Vga vga;
  // Each register is first moved off its power-on value, so a Reset that skipped one would show.
  vga.OutWord(0x3C4, 0x0302);
  vga.OutWord(0x3CE, 0x0A05);
  vga.OutWord(0x3CE, 0x0007);
  vga.OutWord(0x3CE, 0x1008);
  vga.Reset();
  EXPECT_EQ(vga.SequencerRegister(2), 0x0F);
  EXPECT_EQ(vga.GraphicsRegister(5), 0x00);
  EXPECT_EQ(vga.GraphicsRegister(7), 0x0F);
  EXPECT_EQ(vga.GraphicsRegister(8), 0xFF);
}

// Loops that wait for the retrace to start and then to end must both finish.
TEST(VgaPorts, StatusRetraceBitsChangeOnEveryRead) {
  Vga vga;
  const uint8_t first = vga.In(0x3DA);
  const uint8_t second = vga.In(0x3DA);
  // Both the display-enable bit (01h) and the vertical retrace bit (08h) must flip between two
  // reads.
  EXPECT_EQ(first ^ second, 0x09);
  // The limits keep a stuck bit from hanging the test. Stuck high, the first loop stops at 4;
  // stuck low, the second stops at 8; both fail the check below.
  int reads = 0;
  while ((vga.In(0x3DA) & 0x08) != 0 && reads < 4) ++reads;
  while ((vga.In(0x3DA) & 0x08) == 0 && reads < 8) ++reads;
  EXPECT_LT(reads, 4);
}

TEST(Vga, GenerationRisesWithEveryChange) {
  Vga vga;
  uint64_t last = vga.Generation();
  // Each call compares with the previous call's value and then moves the baseline, so it reports
  // just the changes made in between.
  auto rose = [&] {
    const bool risen = vga.Generation() > last;
    last = vga.Generation();
    return risen;
  };
  vga.Write(10, 0xFF);
  EXPECT_TRUE(rose());
  // A read loads the latches but changes nothing on screen, so the counter must stand still.
  vga.Read(10);
  EXPECT_FALSE(rose());
  vga.MarkChanged();
  EXPECT_TRUE(rose());
}

}  // namespace
}  // namespace machine
