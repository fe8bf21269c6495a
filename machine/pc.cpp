/*
 * Joins the machine's memory, ports, interrupt controller, vectors and clock. Reads and writes are
 * routed by address to the VGA or plain memory, and by port number to the VGA, the printers, the
 * interrupt controller or an attached device. Interrupts run as C++ functions: a vector is an
 * ordinary far pointer in memory whose segment names a table and whose offset names the entry, so
 * programs can read and replace vectors as usual. Port accesses, polls and reads of the tick count
 * service the devices and then deliver pending requests, so handlers can run inside any of these
 * calls.
 */
#include "machine/pc.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "machine/bios/font_data.h"

namespace machine {

namespace {

constexpr uint32_t kVgaWindow = 0xA0000;
constexpr uint32_t kVgaWindowEnd = 0xB0000;
constexpr uint32_t kRomStart = 0xC0000;
constexpr uint32_t kRomEnd = 0x100000;
// The range runs from the tick count's first byte through the midnight flag, so reading either
// brings both up to date. 0x400 is the linear start of the BIOS data area.
constexpr uint32_t kTickArea = 0x400 + bda::kTickCount;
constexpr uint32_t kTickAreaEnd = 0x400 + bda::kMidnightFlag + 1;
constexpr uint32_t kTextMemory = 0xB8000;
constexpr uint32_t kTextMemoryEnd = 0xC0000;
constexpr uint8_t kIret = 0xCF;

constexpr uint16_t kPicCommand = 0x20, kPicMask = 0x21;
constexpr uint8_t kNonSpecificEoi = 0x20, kSpecificEoi = 0x60;
constexpr int kFirstIrqVector = 0x08;

// Port ranges of COM1..COM4, reserved for the serial devices.
constexpr bool IsSerialPort(uint16_t port) {
  for (uint16_t base : {0x3F8, 0x2F8, 0x3E8, 0x2E8}) {
    if (port >= base && port < base + 8) return true;
  }
  return false;
}

void CopyToRom(Memory& memory, FarPtr at, const uint8_t* data, size_t size) {
  // Goes to memory directly, because PokeByte drops writes to the ROM range.
  std::memcpy(memory.Data(at.Linear()), data, size);
}

}  // namespace

Pc::Pc(PcConfig config)
    : clock_(config.start, config.virtualClock),
      video_(*this),
      keyboard_(*this),
      mouse_(*this, config.mouse),
      dos_(*this),
      loader_(*this) {
  PowerOn(config);
}

Pc::~Pc() = default;

// What the BIOS leaves behind at power-on: the character tables, its service vectors, the BIOS data
// area and the text screen.
void Pc::PowerOn(const PcConfig& config) {
  // The 8x8 table is stored in two halves of 128 characters, 1024 bytes each; vector 0x1F points
  // at the upper half, where programs look for it.
  CopyToRom(memory_, rom::kFont8x8, font_data::kRom8x8, 128 * 8);
  CopyToRom(memory_, rom::kFont8x8High, font_data::kRom8x8 + 128 * 8, 128 * 8);
  CopyToRom(memory_, rom::kFont8x14, font_data::kRom8x14, sizeof font_data::kRom8x14);
  CopyToRom(memory_, rom::kFont8x16, font_data::kRom8x16, sizeof font_data::kRom8x16);
  SetVector(0x1F, rom::kFont8x8High);

  InstallBiosService(0x10, [this](Regs& regs) { video_.Interrupt(regs); });
  InstallBiosService(0x16, [this](Regs& regs) { keyboard_.Interrupt(regs); });
  InstallBiosService(0x17, [this](Regs& regs) { printers_.Interrupt(regs); });
  if (config.mouse) InstallBiosService(0x33, [this](Regs& regs) { mouse_.Interrupt(regs); });

  // A base of 0 tells programs that the port is absent, so they find COM1 and COM2 only.
  const uint16_t serial[] = {0x3F8, 0x2F8, 0, 0};
  for (int i = 0; i < 4; ++i) memory_.SetBda16(bda::kSerialBases + 2 * i, serial[i]);
  for (int i = 0; i < Printers::kPorts; ++i) {
    memory_.SetBda16(bda::kPrinterBases + 2 * i, Printers::kBases[i]);
  }
  memory_.SetBda8(bda::kShiftFlags, 0);
  // Equal head and tail mean an empty keyboard buffer.
  memory_.SetBda16(bda::kKeyboardHead, bda::kKeyboardBuffer);
  memory_.SetBda16(bda::kKeyboardTail, bda::kKeyboardBuffer);
  memory_.SetBda8(bda::kMidnightFlag, 0);
  UpdateTickCount();

  printers_.SetTrace(&trace_);
  graphics_.SetTrace(&trace_);
  video_.SetMode(video_mode::kText);
}

void Pc::InstallBiosService(uint8_t n, InterruptHandler handler) {
  // Each interrupt has a one-byte entry of its own, so Intr gets the number back by subtracting
  // `kBiosEntries` from the offset. The IRET there makes the address hold a valid, if empty,
  // routine.
  const FarPtr entry{kBiosSegment, static_cast<uint16_t>(kBiosEntries + n)};
  memory_.Write8(entry.Linear(), kIret);
  biosServices_[n] = std::move(handler);
  SetVector(n, entry);
}

uint8_t Pc::PeekByte(uint16_t segment, uint16_t offset) {
  const uint32_t linear = FarPtr{segment, offset}.Linear();
  if (linear >= kVgaWindow && linear < kVgaWindowEnd) {
    return vga_.Read(static_cast<uint16_t>(linear - kVgaWindow));
  }
  if (linear >= kTickArea && linear < kTickAreaEnd) SyncTicks();
  return memory_.Read8(linear);
}

// A word of plain memory is read at once, so the tick count cannot change between its two bytes.
uint16_t Pc::PeekWord(uint16_t segment, uint16_t offset) {
  const uint32_t linear = FarPtr{segment, offset}.Linear();
  // A word at offset 0xFFFF wraps to offset 0 of its segment, so its bytes are not neighbours in
  // memory. The + 1 sends a word at 0x9FFFF the slow way too, as its second byte lies in the VGA
  // window.
  if (offset != 0xFFFF && (linear + 1 < kVgaWindow || linear >= kVgaWindowEnd)) {
    // A word that starts one byte before the area still takes in its first byte.
    if (linear + 1 >= kTickArea && linear < kTickAreaEnd) SyncTicks();
    return memory_.Read16(linear);
  }
  const uint8_t low = PeekByte(segment, offset);
  return static_cast<uint16_t>(low | PeekByte(segment, static_cast<uint16_t>(offset + 1)) << 8);
}

// The ROM areas ignore writes, as ROM does; text memory changes the image.
void Pc::PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  const uint32_t linear = FarPtr{segment, offset}.Linear();
  if (linear >= kVgaWindow && linear < kVgaWindowEnd) {
    vga_.Write(static_cast<uint16_t>(linear - kVgaWindow), value);
    return;
  }
  if (linear >= kRomStart && linear < kRomEnd) return;
  if (linear >= kTextMemory && linear < kTextMemoryEnd) vga_.MarkChanged();
  memory_.Write8(linear, value);
}

void Pc::PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  // Two byte writes let each half find its own target, and the cast wraps the second one within
  // the segment.
  PokeByte(segment, offset, value & 0xFF);
  PokeByte(segment, static_cast<uint16_t>(offset + 1), value >> 8);
}

uint8_t Pc::In(uint16_t port) {
  // A port that nothing answers reads as 0xFF.
  uint8_t value = 0xFF;
  if (vga_.HandlesPort(port)) {
    value = vga_.In(port);
  } else if (printers_.HandlesPort(port)) {
    value = printers_.In(port);
  } else if (port == kPicCommand) {
    value = picRequests_;
  } else if (port == kPicMask) {
    value = picMask_;
  } else if (IoDevice* device = DeviceFor(port)) {
    value = device->In(port);
  }
  ServiceDevices();
  return value;
}

void Pc::Out(uint16_t port, uint8_t value) {
  if (vga_.HandlesPort(port)) {
    vga_.Out(port, value);
  } else if (printers_.HandlesPort(port)) {
    printers_.Out(port, value);
  } else if (port == kPicCommand) {
    picCommand_ = value;
    if (value == kNonSpecificEoi) {
      // x & (x - 1) clears the lowest set bit: 0x18 & 0x17 leaves 0x10. With nothing in service
      // the result stays 0.
      picInService_ &= static_cast<uint8_t>(picInService_ - 1);  // the highest priority: the lowest bit
    } else if ((value & 0xF8) == kSpecificEoi) {
      picInService_ &= static_cast<uint8_t>(~(1 << (value & 7)));
    }
  } else if (port == kPicMask) {
    picMask_ = value;
  } else if (IoDevice* device = DeviceFor(port)) {
    device->Out(port, value);
  }
  // An end of interrupt or a new mask can free a waiting request, which is delivered here; within
  // a handler it waits until that handler has returned.
  ServiceDevices();
}

void Pc::OutWord(uint16_t port, uint16_t value) {
  Out(port, value & 0xFF);
  Out(static_cast<uint16_t>(port + 1), value >> 8);
}

void Pc::AttachDevice(IoDevice* device) {
  // A device listed twice would be serviced twice a round. The list holds bare pointers, so a
  // device must be detached before it is destroyed.
  if (std::find(devices_.begin(), devices_.end(), device) == devices_.end()) devices_.push_back(device);
}

void Pc::DetachDevice(IoDevice* device) {
  std::erase(devices_, device);
}

IoDevice* Pc::DeviceFor(uint16_t port) {
  if (!IsSerialPort(port)) return nullptr;
  for (IoDevice* device : devices_) {
    if (device->HandlesPort(port)) return device;
  }
  return nullptr;
}

void Pc::RaiseIrq(int irq) {
  if (irq < 0 || irq > 7) return;
  picRequests_ |= static_cast<uint8_t>(1 << irq);
  // The handler may run before RaiseIrq returns.
  DeliverInterrupts();
}

void Pc::LowerIrq(int irq) {
  if (irq < 0 || irq > 7) return;
  picRequests_ &= static_cast<uint8_t>(~(1 << irq));
}

void Pc::ServiceDevices() {
  // An index stays usable when Service attaches another device, where growth of the list could
  // invalidate an iterator.
  for (size_t i = 0; i < devices_.size(); ++i) devices_[i]->Service();
  DeliverInterrupts();
}

// Hands pending requests to their handlers, highest priority (lowest line) first. A handler runs with
// interrupts off, as the CPU enters it; a request waits while its line or a higher one is in service.
// With no handler installed the request is acknowledged as the BIOS's default handler would.
void Pc::DeliverInterrupts() {
  // The depth check keeps handlers from nesting; requests raised during one are picked up by the
  // next turn of the loop.
  while (interruptsEnabled_ && interruptDepth_ == 0) {
    const uint8_t ready = picRequests_ & static_cast<uint8_t>(~picMask_);
    if (ready == 0) return;
    const int irq = std::countr_zero(ready);
    if (picInService_ != 0 && std::countr_zero(picInService_) <= irq) return;
    const uint8_t bit = static_cast<uint8_t>(1 << irq);
    // The request is cleared before the handler runs, so one raised again meanwhile is kept.
    picRequests_ &= static_cast<uint8_t>(~bit);
    picInService_ |= bit;
    Regs regs;
    // The destructor lowers the depth even when a handler throws; otherwise no interrupt would be
    // delivered again.
    struct Nesting {
      int& depth;
      explicit Nesting(int& d) : depth(d) { ++depth; }
      ~Nesting() { --depth; }
    } nesting(interruptDepth_);
    // An installed handler has to send its own end of interrupt, or its line and those below it
    // stay blocked.
    if (!Intr(static_cast<uint8_t>(kFirstIrqVector + irq), regs)) picInService_ &= static_cast<uint8_t>(~bit);
  }
}

void Pc::EnableInterrupts() {
  interruptsEnabled_ = true;
  DeliverInterrupts();
}

FarPtr Pc::GetVector(uint8_t n) const {
  // Each vector takes four bytes, offset first and then segment; vector 0x1F is at 0x7C.
  return FarPtr{memory_.Read16(n * 4u + 2), memory_.Read16(n * 4u)};
}

void Pc::SetVector(uint8_t n, FarPtr address) {
  memory_.Write16(n * 4u, address.offset);
  memory_.Write16(n * 4u + 2, address.segment);
}

FarPtr Pc::AddHandler(InterruptHandler handler) {
  handlers_.push_back(std::move(handler));
  // The offset is the handler's index, so handlers before others that are still in use must keep
  // their places.
  return FarPtr{kHandlerSegment, static_cast<uint16_t>(handlers_.size() - 1)};
}

Pc::VectorState Pc::SaveVectors() const {
  VectorState state;
  for (size_t n = 0; n < state.vectors.size(); ++n) state.vectors[n] = GetVector(static_cast<uint8_t>(n));
  state.handlers = handlers_.size();
  return state;
}

void Pc::ReleaseHandlersSince(const VectorState& saved) {
  if (handlers_.size() <= saved.handlers) return;
  // Vectors are put back before their handlers go. With 5 handlers saved and 8 now, those with
  // offsets 5 to 7 return to their saved values, and the rest keep changes made since.
  for (size_t n = 0; n < saved.vectors.size(); ++n) {
    const FarPtr vector = GetVector(static_cast<uint8_t>(n));
    if (vector.segment == kHandlerSegment && vector.offset >= saved.handlers) {
      SetVector(static_cast<uint8_t>(n), saved.vectors[n]);
    }
  }
  handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(saved.handlers), handlers_.end());
}

bool Pc::Intr(uint8_t n, Regs& regs) {
  const FarPtr vector = GetVector(n);
  if (vector.segment == kHandlerSegment && vector.offset < handlers_.size()) {
    handlers_[vector.offset](regs);
    return true;
  }
  const int service = vector.offset - kBiosEntries;
  // An empty service slot counts as no handler; DeliverInterrupts relies on the false to
  // acknowledge the request itself.
  if (vector.segment == kBiosSegment && service >= 0 && service < 256 && biosServices_[service]) {
    biosServices_[service](regs);
    return true;
  }
  return false;
}

void Pc::Poll(PollKind kind) {
  // Time moves first, so the devices and the host see the new tick count.
  clock_.Advance();
  UpdateTickCount();
  ServiceDevices();
  host_->Poll(*this, kind);
}

void Pc::SyncTicks() {
  // Reading the count does not advance a virtual clock; a real one catches up with the time that
  // has passed.
  if (!clock_.IsVirtual()) clock_.Advance();
  UpdateTickCount();
  ServiceDevices();
}

void Pc::UpdateTickCount() {
  memory_.SetBda32(bda::kTickCount, clock_.Ticks());
  while (clock_.TakeMidnightFlag()) memory_.SetBda8(bda::kMidnightFlag, 1);
}

void Pc::Beep() {
  host_->Beep(*this);
}

}  // namespace machine
