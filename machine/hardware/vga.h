// The VGA adapter in mode 12h: four bit planes of 64 KiB at A000h, the sequencer map mask, the graphics
// controller (set/reset, rotate and function, read map, write modes 0 and 2, read modes 0 and 1, colour
// compare and don't care, bit mask) and the four latches. The drawing services over the planes are in
// machine/bios/graphics.h.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace machine {

class Vga {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr uint32_t kPlaneSize = 0x10000;
  static constexpr int kBytesPerLine = kWidth / 8;

  Vga();

  // CPU access to the A000h window (offset within the segment).
  uint8_t Read(uint16_t offset);
  void Write(uint16_t offset, uint8_t value);

  // Ports 3C4h/3C5h (sequencer), 3CEh/3CFh (graphics controller), 3D4h/3D5h (CRT controller, kept but
  // not acted on), 3DAh (status: its retrace bits 0 and 3 change on every read, so that loops waiting
  // for either edge end). Word writes put the low byte in the index port and the high byte in the data
  // port.
  bool HandlesPort(uint16_t port) const;
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);
  void OutWord(uint16_t port, uint16_t value);

  // Puts every register and the latches back to their power-on values (a mode set).
  void Reset();

  // The colour number (0..15) of one pixel, and the whole frame as colour numbers.
  uint8_t Pixel(int x, int y) const;
  void Frame(std::vector<uint8_t>& out) const;  // kWidth * kHeight bytes
  // Plane p (0..3) of kPlaneSize bytes, kBytesPerLine to a scan line, for the drawing services, which
  // write it directly; they call MarkChanged.
  uint8_t* Plane(int p) { return planes_[p].data(); }

  // Rises whenever the image may have changed; the host compares it with what it last presented.
  uint64_t Generation() const { return generation_; }
  // For changes made elsewhere (text memory, the cursor).
  void MarkChanged() { ++generation_; }

  uint8_t SequencerRegister(int index) const { return seq_[index & 7]; }
  uint8_t GraphicsRegister(int index) const { return gc_[index & 15]; }
  uint8_t CrtcRegister(int index) const { return crtc_[index & 31]; }

 private:
  std::array<std::vector<uint8_t>, 4> planes_;
  std::array<uint8_t, 4> latches_{};
  std::array<uint8_t, 8> seq_{};
  std::array<uint8_t, 16> gc_{};
  uint8_t seqIndex_ = 0;
  uint8_t gcIndex_ = 0;
  std::array<uint8_t, 32> crtc_{};
  uint8_t crtcIndex_ = 0;
  uint8_t statusToggle_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace machine
