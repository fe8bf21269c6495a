// The whole PC: memory, ports, interrupt vectors and the devices, with the host that shows it.
// One Pc lives for the whole run of `orba`; every program of the suite runs on it in turn.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "machine/bios/graphics.h"
#include "machine/bios/keyboard.h"
#include "machine/bios/video_bios.h"
#include "machine/dos/dos.h"
#include "machine/dos/dos_controls.h"
#include "machine/hardware/clock.h"
#include "machine/hardware/memory.h"
#include "machine/hardware/mouse.h"
#include "machine/hardware/printer.h"
#include "machine/hardware/trace.h"
#include "machine/hardware/types.h"
#include "machine/hardware/vga.h"
#include "machine/host/host.h"
#include "machine/shell/loader.h"

namespace machine {

// A device added to the I/O bus later (the serial ports): it answers its own ports and is serviced at
// every machine call that could let an interrupt in (port access, tick reads, polls). It raises its
// interrupt line with Pc::RaiseIrq; the machine delivers it at once when the controller lets it through.
class IoDevice {
 public:
  virtual ~IoDevice() = default;
  virtual bool HandlesPort(uint16_t port) const = 0;
  virtual uint8_t In(uint16_t port) = 0;
  virtual void Out(uint16_t port, uint8_t value) = 0;
  virtual void Service() = 0;
};

struct PcConfig {
  DateTime start;
  bool virtualClock = true;
  bool mouse = true;
};

class Pc {
 public:
  explicit Pc(PcConfig config = {});
  ~Pc();
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  Memory& memory() { return memory_; }
  Vga& vga() { return vga_; }
  Graphics& graphics() { return graphics_; }
  VideoBios& video() { return video_; }
  Keyboard& keyboard() { return keyboard_; }
  Clock& clock() { return clock_; }
  Mouse& mouse() { return mouse_; }
  Dos& dos() { return dos_; }
  // The host's and the tests' controls over DOS (drives, diskettes, faults); programs never use them.
  DosControls& dosControls() { return dosControls_; }
  Printers& printers() { return printers_; }
  Loader& loader() { return loader_; }
  Trace& trace() { return trace_; }

  void SetHost(Host* host) { host_ = host; }
  Host& host() { return *host_; }

  // CPU memory access by segment:offset: A000h goes to the VGA; reading the tick count in the BIOS data
  // area brings the clock up to date first.
  uint8_t PeekByte(uint16_t segment, uint16_t offset);
  uint16_t PeekWord(uint16_t segment, uint16_t offset);
  void PokeByte(uint16_t segment, uint16_t offset, uint8_t value);
  void PokeWord(uint16_t segment, uint16_t offset, uint16_t value);

  // Port I/O (VGA, printer and serial ranges, the interrupt controller at 20h/21h). Serial ports with no
  // device attached read FFh, as an absent UART does.
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);
  void OutWord(uint16_t port, uint16_t value);

  // Serial devices and their interrupts. The device stays owned by the caller and must outlive its
  // attachment. IRQ lines 0..7 map to interrupts 08h..0Fh; the mask at port 21h, the in-service state
  // (cleared by an end-of-interrupt at port 20h) and DisableInterrupts() hold a request back.
  void AttachDevice(IoDevice* device);
  void DetachDevice(IoDevice* device);
  void RaiseIrq(int irq);
  // The device's line went low again before the request was taken: the request is withdrawn.
  void LowerIrq(int irq);

  // The interrupt vector table at 0000:0000. C++ handlers get far addresses of their own.
  FarPtr GetVector(uint8_t n) const;
  void SetVector(uint8_t n, FarPtr address);
  FarPtr AddHandler(InterruptHandler handler);
  // The vector table and the handlers added so far, taken before a program starts. Releasing it drops
  // the handlers added since and gives every vector that pointed to one of them its value from then, so
  // no vector is left pointing into a program that has ended.
  struct VectorState {
    std::array<FarPtr, 256> vectors;
    size_t handlers = 0;
  };
  VectorState SaveVectors() const;
  void ReleaseHandlersSince(const VectorState& saved);
  // Calls what vector n points to when it is a C++ handler; returns false when it is not one.
  bool Intr(uint8_t n, Regs& regs);
  void DisableInterrupts() { interruptsEnabled_ = false; }
  void EnableInterrupts();
  bool InterruptsEnabled() const { return interruptsEnabled_; }

  // One poll of the keyboard, mouse or timer: advances the clock, updates the tick count in the BIOS
  // data area and lets the host deliver input, present and sleep.
  void Poll(PollKind kind);
  // Brings the tick count in the BIOS data area up to date without a host poll.
  void SyncTicks();
  void Beep();

 private:
  static constexpr uint16_t kHandlerSegment = 0xF800;
  static constexpr uint16_t kBiosSegment = 0xF000;
  static constexpr uint16_t kBiosEntries = 0xF000;  // built-in service n sits at F000:F000 + n

  void InstallBiosService(uint8_t n, InterruptHandler handler);
  void PowerOn(const PcConfig& config);
  void UpdateTickCount();
  void ServiceDevices();
  void DeliverInterrupts();
  IoDevice* DeviceFor(uint16_t port);

  // Declared first: the devices below may install vectors and handlers while they are built.
  Memory memory_;
  std::deque<InterruptHandler> handlers_;
  std::array<InterruptHandler, 256> biosServices_;
  std::vector<IoDevice*> devices_;
  uint8_t picCommand_ = 0;
  uint8_t picMask_ = 0xB8;
  uint8_t picRequests_ = 0;
  uint8_t picInService_ = 0;
  int interruptDepth_ = 0;
  bool interruptsEnabled_ = true;
  NullHost nullHost_;
  Host* host_ = &nullHost_;

  Vga vga_;
  Graphics graphics_{vga_};
  Clock clock_;
  VideoBios video_;
  Keyboard keyboard_;
  Mouse mouse_;
  Dos dos_;
  DosControls dosControls_{dos_};
  Printers printers_;
  Loader loader_;
  Trace trace_;
};

}  // namespace machine
