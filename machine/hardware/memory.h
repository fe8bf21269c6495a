// The real-mode address space: conventional memory, the BIOS data area, text video memory and the ROM
// character tables. The VGA graphics window at A000h is not kept here: Pc routes it to the Vga.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/hardware/types.h"

namespace machine {

// Offsets in the BIOS data area (segment 0040h).
namespace bda {
constexpr uint16_t kSegment = 0x0040;
constexpr uint16_t kSerialBases = 0x0000;   // four words, COM1..COM4
constexpr uint16_t kPrinterBases = 0x0008;  // three words, LPT1..LPT3
constexpr uint16_t kShiftFlags = 0x0017;
constexpr uint16_t kKeyboardHead = 0x001A;
constexpr uint16_t kKeyboardTail = 0x001C;
constexpr uint16_t kKeyboardBuffer = 0x001E;  // 16 words, to 003Dh
constexpr uint16_t kKeyboardBufferEnd = 0x003E;
constexpr uint16_t kVideoMode = 0x0049;
constexpr uint16_t kColumns = 0x004A;
constexpr uint16_t kCursorPositions = 0x0050;  // eight words, column low, row high
constexpr uint16_t kCursorType = 0x0060;       // word: start line high, end line low
constexpr uint16_t kActivePage = 0x0062;
constexpr uint16_t kCrtcBase = 0x0063;
constexpr uint16_t kTickCount = 0x006C;  // dword
constexpr uint16_t kMidnightFlag = 0x0070;
constexpr uint16_t kRowsMinusOne = 0x0084;
constexpr uint16_t kCharacterHeight = 0x0085;  // word
// The keyboard buffer's pointers are offsets from segment 0040h; the word after the last wraps to the
// first.
constexpr uint16_t NextKeyboardSlot(uint16_t slot) {
  return slot + 2 >= kKeyboardBufferEnd ? kKeyboardBuffer : static_cast<uint16_t>(slot + 2);
}
}  // namespace bda

// Where the machine keeps its ROM character tables.
namespace rom {
constexpr FarPtr kFont8x8{0xF000, 0xFA6E};      // characters 0..127, 8 bytes each
constexpr FarPtr kFont8x8High{0xC000, 0x4000};  // characters 128..255 (interrupt 1Fh)
constexpr FarPtr kFont8x14{0xC000, 0x1000};
constexpr FarPtr kFont8x16{0xC000, 0x2000};
}  // namespace rom

class Memory {
 public:
  static constexpr uint32_t kSize = 0x110000;  // 1 MiB plus the high memory area

  Memory() : bytes_(kSize, 0) {}

  uint8_t Read8(uint32_t linear) const { return bytes_[linear % kSize]; }
  void Write8(uint32_t linear, uint8_t v) { bytes_[linear % kSize] = v; }
  uint16_t Read16(uint32_t linear) const { return Read8(linear) | (uint16_t{Read8(linear + 1)} << 8); }
  void Write16(uint32_t linear, uint16_t v) {
    Write8(linear, v & 0xFF);
    Write8(linear + 1, v >> 8);
  }
  uint32_t Read32(uint32_t linear) const { return Read16(linear) | (uint32_t{Read16(linear + 2)} << 16); }
  void Write32(uint32_t linear, uint32_t v) {
    Write16(linear, v & 0xFFFF);
    Write16(linear + 2, v >> 16);
  }

  // BIOS data area shorthands.
  uint8_t Bda8(uint16_t off) const { return Read8(0x400 + off); }
  uint16_t Bda16(uint16_t off) const { return Read16(0x400 + off); }
  uint32_t Bda32(uint16_t off) const { return Read32(0x400 + off); }
  void SetBda8(uint16_t off, uint8_t v) { Write8(0x400 + off, v); }
  void SetBda16(uint16_t off, uint16_t v) { Write16(0x400 + off, v); }
  void SetBda32(uint16_t off, uint32_t v) { Write32(0x400 + off, v); }

  uint8_t* Data(uint32_t linear) { return bytes_.data() + linear; }
  const uint8_t* Data(uint32_t linear) const { return bytes_.data() + linear; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace machine
