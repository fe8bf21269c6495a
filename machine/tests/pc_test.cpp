/*
 * Checks a Pc from the outside: its memory after power-on, interrupt vectors, ports, the clock and
 * what reaches the host. Calls such as PokeByte, OutWord and Intr go in through the machine, and
 * the results are read back through its parts, so both views must agree. A handler is first
 * registered with AddHandler, which returns an address, and that address is then put in a vector
 * for Intr or an IRQ to find. The PcSerial tests follow a request from RaiseIrq past the mask, the
 * interrupt flag and the in-service state to such a handler.
 */
#include "machine/pc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "machine/bios/font_data.h"

namespace machine {
namespace {

class BeepHost : public Host {
 public:
  void Poll(Pc&, PollKind) override { ++polls; }
  void Beep(Pc&) override { ++beeps; }
  int polls = 0, beeps = 0;
};

TEST(PcPowerOn, FillsTheBiosDataArea) {
  Pc pc(PcConfig{.start = DateTime{2024, 3, 1, 12, 0, 0, 0}});
  const Memory& m = pc.memory();
  EXPECT_EQ(m.Bda16(bda::kSerialBases), 0x3F8);
  EXPECT_EQ(m.Bda16(bda::kSerialBases + 2), 0x2F8);
  EXPECT_EQ(m.Bda16(bda::kPrinterBases), 0x378);
  EXPECT_EQ(m.Bda16(bda::kPrinterBases + 2), 0x278);
  EXPECT_EQ(m.Bda16(bda::kPrinterBases + 4), 0x3BC);
  // Head equal to tail means an empty key buffer; 1Eh is where the buffer itself begins within
  // segment 40h.
  EXPECT_EQ(m.Bda16(bda::kKeyboardHead), 0x1E);
  EXPECT_EQ(m.Bda16(bda::kKeyboardTail), 0x1E);
  EXPECT_EQ(m.Bda8(bda::kVideoMode), 0x03);
  EXPECT_EQ(m.Bda16(bda::kColumns), 80);
  EXPECT_EQ(m.Bda16(bda::kCrtcBase), 0x3D4);
  EXPECT_EQ(m.Bda8(bda::kRowsMinusOne), 24);
  EXPECT_EQ(m.Bda16(bda::kCharacterHeight), 16);
  // The count is ticks since midnight: noon is 43200 seconds at 1193182 / 65536 ticks a second, or
  // 786521 whole ticks.
  EXPECT_EQ(m.Bda32(bda::kTickCount), 786521u);
  EXPECT_EQ(m.Bda8(bda::kMidnightFlag), 0);
}

TEST(PcPowerOn, CopiesTheCharacterTablesIntoRom) {
  Pc pc;
  const Memory& m = pc.memory();
  EXPECT_EQ(std::memcmp(m.Data(rom::kFont8x8.Linear()), font_data::kRom8x8, 128 * 8), 0);
  // The 8x8 table lies in ROM as two halves of 128 characters, so the upper half starts 1024 bytes
  // into the source. Vector 1Fh must point at that half.
  EXPECT_EQ(std::memcmp(m.Data(rom::kFont8x8High.Linear()), font_data::kRom8x8 + 128 * 8, 128 * 8), 0);
  EXPECT_EQ(std::memcmp(m.Data(rom::kFont8x14.Linear()), font_data::kRom8x14, 256 * 14), 0);
  EXPECT_EQ(std::memcmp(m.Data(rom::kFont8x16.Linear()), font_data::kRom8x16, 256 * 16), 0);
  EXPECT_EQ(pc.GetVector(0x1F), rom::kFont8x8High);
  EXPECT_EQ(pc.PeekByte(0xF000, 0xFA6E + 8 * 'A' + 3), font_data::kRom8x8[8 * 'A' + 3]);
}

TEST(PcPowerOn, BiosServicesHaveRomVectors) {
  Pc pc;
  // The cast in the messages below makes a failure print the vector as a number, since uint8_t
  // would be streamed as a character.
  for (uint8_t n : {0x10, 0x16, 0x17, 0x33}) {
    const FarPtr vector = pc.GetVector(n);
    EXPECT_EQ(vector.segment, 0xF000) << static_cast<int>(n);
    EXPECT_NE(vector.offset, 0) << static_cast<int>(n);
  }
  EXPECT_NE(pc.GetVector(0x10), pc.GetVector(0x16));
}

TEST(PcMemory, VectorsLiveInTheTableAtZero) {
  Pc pc;
  pc.SetVector(0x24, FarPtr{0x1234, 0x5678});
  // A vector takes four bytes, offset first and segment after it: number 24h has its offset at 90h
  // and its segment at 92h.
  EXPECT_EQ(pc.PeekWord(0, 0x24 * 4), 0x5678);
  EXPECT_EQ(pc.PeekWord(0, 0x24 * 4 + 2), 0x1234);
  pc.PokeWord(0, 0x60 * 4, 0x0010);
  pc.PokeWord(0, 0x60 * 4 + 2, 0xABCD);
  EXPECT_EQ(pc.GetVector(0x60), (FarPtr{0xABCD, 0x0010}));
}

TEST(PcMemory, TheGraphicsWindowGoesThroughTheVga) {
  Pc pc;
  pc.video().SetMode(0x12);
  // A word sent to an index port sets index and value at once: the low byte 02 picks the map mask
  // register, the high byte 04 enables plane 2.
  pc.OutWord(0x3C4, 0x0402);  // plane 2 only
  pc.PokeByte(0xA000, 1, 0xC0);
  // Byte 1 of the window holds pixels 8 to 15, highest bit leftmost, so C0h lights pixels 8 and 9.
  // Plane 2 alone gives colour 4.
  EXPECT_EQ(pc.vga().Pixel(8, 0), 4);
  EXPECT_EQ(pc.vga().Pixel(9, 0), 4);
  EXPECT_EQ(pc.vga().Pixel(10, 0), 0);
  pc.OutWord(0x3C4, 0x0F02);
  pc.OutWord(0x3CE, 0x0204);  // read plane 2
  EXPECT_EQ(pc.PeekByte(0xA000, 1), 0xC0);
  EXPECT_EQ(pc.memory().Read8(0xA0001), 0) << "the window is not plain memory";
  // A word goes to two consecutive bytes, the low byte first.
  pc.OutWord(0x3CE, 0x0005);
  // Offset 80 is the start of row 1, as a row takes 640 / 8 bytes. F0h lights pixels 0 to 3 and
  // 0Fh in the next byte lights 12 to 15, in colour 15 because all four planes are enabled.
  pc.PokeWord(0xA000, 80, 0x0FF0);
  EXPECT_EQ(pc.vga().Pixel(0, 1), 15);
  EXPECT_EQ(pc.vga().Pixel(4, 1), 0);
  EXPECT_EQ(pc.vga().Pixel(8, 1), 0);
  EXPECT_EQ(pc.vga().Pixel(12, 1), 15);
  EXPECT_EQ(pc.PeekWord(0xA000, 80), 0x0FF0);
}

TEST(PcMemory, RomIgnoresWritesAndTextMemoryChangesTheImage) {
  Pc pc;
  const uint8_t before = pc.PeekByte(0xC000, 0x2000 + 16 * 'A');
  // Flipping all the bits guarantees a value different from the old one, so a write that got
  // through would show.
  pc.PokeByte(0xC000, 0x2000 + 16 * 'A', before ^ 0xFF);
  EXPECT_EQ(pc.PeekByte(0xC000, 0x2000 + 16 * 'A'), before);
  const uint64_t generation = pc.vga().Generation();
  // Text cells hold the character in the low byte and the attribute in the high byte: 41h is 'A',
  // 1Fh its colours.
  pc.PokeWord(0xB800, 0, 0x1F41);
  EXPECT_GT(pc.vga().Generation(), generation);
  EXPECT_EQ(pc.video().TextChar(0, 0), 'A');
  EXPECT_EQ(pc.video().TextAttribute(0, 0), 0x1F);
}

TEST(PcTicks, ReadingTheTickCountBringsItUpToDate) {
  Pc pc;
  const uint32_t start = pc.PeekWord(0x40, 0x6C) | uint32_t{pc.PeekWord(0x40, 0x6E)} << 16;
  pc.clock().AdvanceTicks(5);
  // The peek itself must refresh the count, as nothing polls after AdvanceTicks. The casts cut the
  // expected value to the width read, so a carry out of the low byte does no harm.
  EXPECT_EQ(pc.PeekByte(0x40, 0x6C), static_cast<uint8_t>(start + 5));
  pc.clock().AdvanceTicks(1);
  EXPECT_EQ(pc.PeekWord(0x40, 0x6C), static_cast<uint16_t>(start + 6));
}

TEST(PcTicks, PollAdvancesTheClockAndSetsTheMidnightFlag) {
  Pc pc(PcConfig{.start = DateTime{2024, 12, 31, 23, 59, 59, 98}});
  BeepHost host;
  pc.SetHost(&host);
  const uint32_t before = pc.memory().Bda32(bda::kTickCount);
  EXPECT_EQ(before, Clock::kTicksPerDay - 1);
  // Starting on the last tick of the day, 30 polls must carry the clock past midnight but less
  // than one full tick beyond it, since the count is expected to be 0 and not 1.
  for (int i = 0; i < 30; ++i) pc.Poll(PollKind::kTimer);
  EXPECT_EQ(host.polls, 30);
  EXPECT_EQ(pc.memory().Bda32(bda::kTickCount), 0u);
  EXPECT_EQ(pc.memory().Bda8(bda::kMidnightFlag), 1);
  EXPECT_EQ(pc.clock().Now().year, 2025);
}

TEST(PcInterrupts, HandlersGetAddressesOfTheirOwn) {
  Pc pc;
  int calls = 0;
  uint16_t seen = 0;
  const FarPtr first = pc.AddHandler([&](Regs& regs) {
    ++calls;
    seen = regs.ax;
    regs.set_al(critical_answer::kFail);
  });
  const FarPtr second = pc.AddHandler([](Regs&) {});
  EXPECT_NE(first, second);
  EXPECT_FALSE(first.IsNull());
  pc.SetVector(0x24, first);
  Regs regs;
  regs.ax = 0x1A00;
  EXPECT_TRUE(pc.Intr(0x24, regs));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, 0x1A00);
  EXPECT_EQ(regs.al(), critical_answer::kFail);
  // An address that AddHandler did not give out makes Intr return false, just as a null vector
  // does.
  pc.SetVector(0x24, FarPtr{0x1234, 0x0000});
  EXPECT_FALSE(pc.Intr(0x24, regs));
  pc.SetVector(0x24, FarPtr{});
  EXPECT_FALSE(pc.Intr(0x24, regs));
  EXPECT_EQ(calls, 1);
}

TEST(PcInterrupts, AHandlerCanChainToTheBiosService) {
  Pc pc;
  const FarPtr bios = pc.GetVector(0x10);
  int hooked = 0;
  pc.SetVector(0x10, pc.AddHandler([&](Regs& regs) {
    ++hooked;
    // The old address is called through the spare vector 60h, because Intr(0x10) here would enter
    // this handler again. It had to be fetched before the hook replaced it.
    pc.SetVector(0x60, bios);
    pc.Intr(0x60, regs);
  }));
  Regs regs;
  regs.ax = 0x0F00;
  ASSERT_TRUE(pc.Intr(0x10, regs));
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(regs.al(), 0x03);
  EXPECT_EQ(regs.ah(), 80);
}

TEST(PcPorts, SerialPortsWithoutADeviceReadFF) {
  Pc pc;
  for (uint16_t port : {0x3F8, 0x3FD, 0x2F8, 0x2FF, 0x3E8, 0x2EE}) EXPECT_EQ(pc.In(port), 0xFF) << port;
  pc.Out(0x3FB, 0x80);
  EXPECT_EQ(pc.In(0x3FB), 0xFF);
}

TEST(PcPorts, InterruptControllerAndDevicePorts) {
  Pc pc;
  pc.Out(0x21, 0xEF);
  EXPECT_EQ(pc.In(0x21), 0xEF);
  pc.OutWord(0x3CE, 0x5508);
  EXPECT_EQ(pc.vga().GraphicsRegister(8), 0x55);
  EXPECT_EQ(pc.In(0x3CF), 0x55);
  EXPECT_EQ(pc.In(0x379), 0xD8);
  // Two reads in a row must differ in the retrace bits, so that a program waiting for them to
  // change gets on.
  EXPECT_NE(pc.In(0x3DA) & 0x09, pc.In(0x3DA) & 0x09);
}

TEST(Pc, BeepGoesToTheHost) {
  Pc pc;
  BeepHost host;
  pc.SetHost(&host);
  pc.Beep();
  pc.video().Teletype('\a');
  EXPECT_EQ(host.beeps, 2);
}

TEST(Pc, TheTraceLogsTheTextsDrawn) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orba-pc-trace-" + std::to_string(getpid()) + ".txt");
  {
    Pc pc;
    pc.trace().Open(file);
    pc.video().SetMode(0x12);
    pc.graphics().NoteText(8, 16, 3, "Hello");
  }
  std::ifstream in(file);
  const std::string trace{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(file);
  EXPECT_EQ(trace, "text: 8 16 3 Hello\n");
}

// A stand-in UART at 3F8h: it keeps what is written and raises IRQ 4 when told to.
class FakeUart : public IoDevice {
 public:
  explicit FakeUart(Pc& pc) : pc_(pc) {}
  // Eight ports, 3F8h to 3FFh, match the eight registers, so port - 0x3F8 stays within 0 to 7.
  bool HandlesPort(uint16_t port) const override { return port >= 0x3F8 && port < 0x400; }
  uint8_t In(uint16_t port) override { return registers_[port - 0x3F8]; }
  void Out(uint16_t port, uint8_t value) override { registers_[port - 0x3F8] = value; }
  void Service() override {
    ++services;
    if (raiseOnService) {
      // Cleared before the request is raised, since RaiseIrq may run a handler at once and a
      // machine call there can service this device again.
      raiseOnService = false;
      pc_.RaiseIrq(4);
    }
  }
  bool raiseOnService = false;
  int services = 0;

 private:
  Pc& pc_;
  uint8_t registers_[8] = {};
};

class PcSerial : public testing::Test {
 protected:
  PcSerial() : uart_(pc_) {
    pc_.AttachDevice(&uart_);
    // IRQ 4 arrives at vector 0Ch, that is 8 + 4. Writing 20h to port 20h is the end of interrupt,
    // which a test can withhold through acknowledge_.
    pc_.SetVector(0x0C, pc_.AddHandler([this](Regs&) {
      ++interrupts_;
      if (acknowledge_) pc_.Out(0x20, 0x20);
    }));
  }
  ~PcSerial() override { pc_.DetachDevice(&uart_); }
  // pc_ stands before uart_ because the UART keeps a reference to it; the destructor detaches the
  // UART while both still exist.
  Pc pc_;
  FakeUart uart_;
  int interrupts_ = 0;
  bool acknowledge_ = true;
};

TEST_F(PcSerial, TheDeviceAnswersItsPortsAndIsServicedAtMachineCalls) {
  pc_.Out(0x3FB, 0x03);
  EXPECT_EQ(pc_.In(0x3FB), 0x03);
  const int before = uart_.services;
  pc_.PeekByte(0x40, 0x6C);
  pc_.Poll(PollKind::kTimer);
  EXPECT_EQ(uart_.services, before + 2);
  pc_.keyboard().Push(0x1E61);
  pc_.keyboard().ReadKey();  // a key waits: no poll, but a keyboard read all the same
  EXPECT_EQ(uart_.services, before + 3);
}

TEST_F(PcSerial, AMaskedRequestWaitsUntilUnmasked) {
  EXPECT_EQ(pc_.In(0x21) & 0x10, 0x10) << "IRQ 4 starts masked";
  pc_.RaiseIrq(4);
  EXPECT_EQ(interrupts_, 0);
  // Clearing bit 4 must deliver the waiting request within this very call.
  pc_.Out(0x21, pc_.In(0x21) & ~0x10);
  EXPECT_EQ(interrupts_, 1);
  pc_.In(0x3FD);
  EXPECT_EQ(interrupts_, 1) << "one request, one interrupt";
}

TEST_F(PcSerial, DisabledInterruptsHoldTheRequestBack) {
  pc_.Out(0x21, 0xEF);
  pc_.DisableInterrupts();
  // The request is raised from inside the port read that follows, while interrupts are off, and
  // has to survive until they are enabled.
  uart_.raiseOnService = true;
  pc_.In(0x3FD);
  EXPECT_EQ(interrupts_, 0);
  pc_.EnableInterrupts();
  EXPECT_EQ(interrupts_, 1);
}

TEST_F(PcSerial, ARequestWaitsWhileTheLineIsInService) {
  acknowledge_ = false;
  pc_.Out(0x21, 0xEF);
  pc_.RaiseIrq(4);
  EXPECT_EQ(interrupts_, 1);
  pc_.RaiseIrq(4);
  EXPECT_EQ(interrupts_, 1) << "no end of interrupt yet";
  pc_.Out(0x20, 0x20);
  EXPECT_EQ(interrupts_, 2);
}

TEST_F(PcSerial, ARequestWithNoHandlerIsAcknowledged) {
  // E7h clears bits 3 and 4, unmasking both lines. On the 8259 an IRQ 3 left in service would
  // block IRQ 4, which ranks below it, so the count of 1 shows that IRQ 3 was finished.
  pc_.Out(0x21, 0xE7);
  pc_.RaiseIrq(3);  // vector 0Bh is empty
  pc_.RaiseIrq(4);
  EXPECT_EQ(interrupts_, 1);
}

TEST_F(PcSerial, TheHandlerRunsWithInterruptsHeldBack) {
  acknowledge_ = false;
  pc_.Out(0x21, 0xEF);
  int depth = 0, deepest = 0;
  pc_.SetVector(0x0C, pc_.AddHandler([&](Regs&) {
    deepest = std::max(deepest, ++depth);
    ++interrupts_;
    pc_.Out(0x20, 0x20);
    // Raised on the first run alone, as otherwise the handler would keep requesting itself. The
    // line is already acknowledged here, so just the running handler holds the request back.
    if (interrupts_ == 1) pc_.RaiseIrq(4);  // arrives while the handler still runs
    --depth;
  }));
  pc_.RaiseIrq(4);
  EXPECT_EQ(interrupts_, 2) << "delivered once the first handler returned";
  EXPECT_EQ(deepest, 1);
}

}  // namespace
}  // namespace machine
