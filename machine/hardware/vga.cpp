/*
 * Models planar video memory, where each of four planes holds one bit of a pixel's colour number
 * and one byte covers eight pixels. Port writes just store register values, which Read and Write
 * consult on each access. Read fills the four latches and Write blends them with the new data, so
 * a program must read an address before a masked write to keep the neighbouring pixels. Pixel and
 * Frame gather the planes back into colour numbers, and a counter tells the host that the image
 * may have changed.
 */
#include "machine/hardware/vga.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace machine {

namespace {

static_assert(std::endian::native == std::endian::little, "Frame() lays out pixels for little-endian");

// Graphics controller registers.
constexpr int kSetReset = 0, kEnableSetReset = 1, kColourCompare = 2, kRotate = 3, kReadMap = 4, kMode = 5,
              kMisc = 6, kDontCare = 7, kBitMask = 8;
constexpr int kMapMask = 2, kMemoryMode = 4;  // sequencer registers
constexpr uint16_t kSequencerIndex = 0x3C4, kSequencerData = 0x3C5, kGraphicsIndex = 0x3CE,
                   kGraphicsData = 0x3CF, kCrtcIndex = 0x3D4, kCrtcData = 0x3D5, kStatus = 0x3DA;

// For each plane byte, its eight bits spread over eight pixel bytes (leftmost pixel first), so that a
// byte of each plane combines into eight colour numbers with three shifts and ors.
constexpr std::array<uint64_t, 256> MakeSpread() {
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    for (int i = 0; i < 8; ++i) {
      // Pixel i goes to byte i counted from the lowest, so 0x81 becomes 0x0100000000000001.
      if (b & (0x80 >> i)) table[b] |= uint64_t{1} << (8 * i);
    }
  }
  return table;
}
// Each byte of an entry is 0 or 1, so a shift by up to 3 can't spill into the next pixel.
constexpr std::array<uint64_t, 256> kSpread = MakeSpread();

uint8_t Expand(int bit) {
  return bit ? 0xFF : 0x00;
}

uint8_t Combine(int function, uint8_t data, uint8_t latch) {
  switch (function) {
    case 1:
      return data & latch;
    case 2:
      return data | latch;
    case 3:
      return data ^ latch;
    default:
      return data;
  }
}

}  // namespace

Vga::Vga() {
  for (auto& plane : planes_) plane.assign(kPlaneSize, 0);
  Reset();
}

uint8_t Vga::Read(uint16_t offset) {
  // All four latches load in either read mode, because a later Write takes its preserved bits from
  // them.
  for (int p = 0; p < 4; ++p) latches_[p] = planes_[p][offset];
  if ((gc_[kMode] & 0x08) == 0) return latches_[gc_[kReadMap] & 3];
  uint8_t match = 0xFF;
  for (int p = 0; p < 4; ++p) {
    // A set don't-care bit makes its plane take part. A pixel's bit survives where the plane
    // agrees with the compare colour: with compare 5 and all planes taking part, only pixels of
    // colour 5 read as 1. With no plane taking part the result is 0xFF.
    if ((gc_[kDontCare] >> p) & 1) match &= ~(latches_[p] ^ Expand((gc_[kColourCompare] >> p) & 1));
  }
  return match;
}

void Vga::Write(uint16_t offset, uint8_t value) {
  const int writeMode = gc_[kMode] & 3;
  const int function = (gc_[kRotate] >> 3) & 3;
  const int rotate = gc_[kRotate] & 7;
  // Rotation is to the right: 0x01 rotated by 1 is 0x80. Write modes 0 and 3 use the result.
  const uint8_t rotated = std::rotr(value, rotate);
  uint8_t mask = gc_[kBitMask];
  if (writeMode == 3) mask &= rotated;  // the rotated byte masks the set/reset colour
  for (int p = 0; p < 4; ++p) {
    if (((seq_[kMapMask] >> p) & 1) == 0) continue;
    const uint8_t setReset = Expand((gc_[kSetReset] >> p) & 1);
    uint8_t data;
    switch (writeMode) {
      case 0:
        data = ((gc_[kEnableSetReset] >> p) & 1) ? setReset : rotated;
        break;
      case 1:
        // Mode 1 bypasses the function and the bit mask, so a read followed by a write copies
        // eight whole pixels in the enabled planes.
        planes_[p][offset] = latches_[p];
        continue;
      case 2:
        // The low four bits of the value are a colour: 0x05 fills planes 0 and 2 with ones and
        // planes 1 and 3 with zeros.
        data = Expand((value >> p) & 1);
        break;
      default:
        data = setReset;
        break;
    }
    data = Combine(function, data, latches_[p]);
    // Bits outside the mask come from the latch, not from memory: data 0xFF, mask 0x0F and latch
    // 0xA0 store 0xAF.
    planes_[p][offset] = (data & mask) | (latches_[p] & ~mask);
  }
  ++generation_;
}

bool Vga::HandlesPort(uint16_t port) const {
  switch (port) {
    case kSequencerIndex:
    case kSequencerData:
    case kGraphicsIndex:
    case kGraphicsData:
    case kCrtcIndex:
    case kCrtcData:
    case kStatus:
      return true;
    default:
      return false;
  }
}

uint8_t Vga::In(uint16_t port) {
  switch (port) {
    case kSequencerIndex:
      return seqIndex_;
    case kSequencerData:
      // The index register keeps the full value for reading back and is cut down just for the
      // lookup, so index 9 selects register 1.
      return seq_[seqIndex_ & 7];
    case kGraphicsIndex:
      return gcIndex_;
    case kGraphicsData:
      return gc_[gcIndex_ & 15];
    case kCrtcIndex:
      return crtcIndex_;
    case kCrtcData:
      return crtc_[crtcIndex_ & 31];
    case kStatus:
      statusToggle_ ^= 0x09;
      return statusToggle_;
    default:
      return 0xFF;
  }
}

void Vga::Out(uint16_t port, uint8_t value) {
  switch (port) {
    case kSequencerIndex:
      seqIndex_ = value;
      break;
    case kSequencerData:
      seq_[seqIndex_ & 7] = value;
      break;
    case kGraphicsIndex:
      gcIndex_ = value;
      break;
    case kGraphicsData:
      gc_[gcIndex_ & 15] = value;
      break;
    case kCrtcIndex:
      crtcIndex_ = value;
      break;
    case kCrtcData:
      crtc_[crtcIndex_ & 31] = value;
      break;
    default:
      break;
  }
}

void Vga::OutWord(uint16_t port, uint16_t value) {
  // The index has to go first, since the data write uses it: 0x0F08 sent to 3CEh stores 0x0F in
  // register 8.
  Out(port, value & 0xFF);
  Out(port + 1, value >> 8);
}

// Leaves the planes and the change counter alone. The map mask of 0x0F and bit mask of 0xFF let
// plain writes reach every plane and bit.
void Vga::Reset() {
  seq_.fill(0);
  gc_.fill(0);
  crtc_.fill(0);
  seq_[kMapMask] = 0x0F;
  seq_[kMemoryMode] = 0x06;
  gc_[kMisc] = 0x05;
  gc_[kDontCare] = 0x0F;
  gc_[kBitMask] = 0xFF;
  seqIndex_ = gcIndex_ = crtcIndex_ = 0;
  latches_.fill(0);
  statusToggle_ = 0;
}

uint8_t Vga::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
  // Pixel (10, 1) is at offset 80 + 1 = 81, bit 7 - 2 = 5, as the leftmost pixel is the top bit.
  const int offset = y * kBytesPerLine + x / 8;
  const int bit = 7 - (x & 7);
  uint8_t colour = 0;
  for (int p = 0; p < 4; ++p) colour |= ((planes_[p][offset] >> bit) & 1) << p;
  return colour;
}

void Vga::Frame(std::vector<uint8_t>& out) const {
  out.resize(kWidth * kHeight);
  uint8_t* pixel = out.data();
  for (int offset = 0; offset < kWidth * kHeight / 8; ++offset, pixel += 8) {
    const uint64_t eight = kSpread[planes_[0][offset]] | kSpread[planes_[1][offset]] << 1 |
                           kSpread[planes_[2][offset]] << 2 | kSpread[planes_[3][offset]] << 3;
    // The copy needs no alignment, and the lowest byte, which is the leftmost pixel, lands first.
    std::memcpy(pixel, &eight, 8);
  }
}

}  // namespace machine
