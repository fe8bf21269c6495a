/*
 * Drives a UART and its modem through the PC's ports as a program would. Send writes bytes to the
 * data port, Pass polls the devices while the clock runs, and the fixture's interrupt handler
 * gathers the answer in one string for comparison. Bytes reach that handler once the interrupt
 * enable, OUT2 and the controller's mask bit are all set up, so tests that expect delivery call
 * EnableReceiveInterrupt first.
 */
#include "machine/hardware/uart.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/hardware/virtual_modem.h"
#include "machine/pc.h"

namespace machine {
namespace {

constexpr uint16_t kBase = 0x2F8;
constexpr int kIrq = 3;

// A UART at 2F8h (IRQ 3) in front of the built-in modem, with a handler on vector 0Bh that takes every
// byte into `received`.
class UartTest : public ::testing::Test {
 protected:
  UartTest() {
    // The interrupt means a byte is ready, so one is read before line status bit 0 is tested for
    // more. The end-of-interrupt to port 20h comes last; without it IRQ 3 stays in service.
    pc.SetVector(0x0B, pc.AddHandler([this](Regs&) {
      ++interrupts;
      do {
        received += static_cast<char>(pc.In(kBase));
      } while (pc.In(kBase + 5) & 0x01);
      if (!holdInService) pc.Out(0x20, 0x20);
    }));
  }

  void EnableReceiveInterrupt() {
    pc.Out(kBase + 4, 0x0B);
    pc.Out(kBase + 1, 0x01);
    // Clears bit 3 alone (1 << 3 = 08h), so the masks of the other interrupt lines keep their
    // state.
    pc.Out(0x21, pc.In(0x21) & ~(1 << kIrq));
  }

  void Send(const std::string& text) {
    for (char c : text) pc.Out(kBase, static_cast<uint8_t>(c));
  }

  // Lets the clock run for `ticks`, servicing the devices at each poll.
  void Pass(int ticks) {
    // The end is fixed before polling, so a poll that moves the clock by several ticks cannot
    // lengthen the wait.
    const uint64_t until = pc.clock().RunTicks() + ticks;
    while (pc.clock().RunTicks() < until) pc.Poll(PollKind::kTimer);
  }

  Pc pc;
  VirtualModem modem;
  // Must stay below pc and modem: members are built in declaration order, and this one is built
  // from both.
  Uart uart{pc, "COM2", kBase, kIrq, modem};
  std::string received;
  int interrupts = 0;
  bool holdInService = false;
};

TEST_F(UartTest, DivisorLatchAndLineControlAreSeparateRegisters) {
  // Bit 7 of line control turns the first two ports into the divisor latch, so 30h and 00h below
  // form the divisor 0030h. Clearing the bit at 03h gives the ports back to data and interrupt
  // enable.
  pc.Out(kBase + 3, 0x83);
  pc.Out(kBase, 0x30);
  pc.Out(kBase + 1, 0x00);
  EXPECT_EQ(pc.In(kBase), 0x30);
  pc.Out(kBase + 3, 0x03);
  EXPECT_EQ(uart.Divisor(), 0x30);
  EXPECT_EQ(pc.In(kBase + 3), 0x03);
  pc.Out(kBase + 1, 0x01);
  EXPECT_EQ(pc.In(kBase + 1), 0x01);
  EXPECT_EQ(uart.Divisor(), 0x30) << "IER writes leave the divisor alone";
  EXPECT_EQ(pc.In(kBase + 5) & 0x60, 0x60) << "the transmitter is empty";
  EXPECT_EQ(pc.In(kBase + 6) & 0x10, 0x10) << "CTS is up";
}

TEST_F(UartTest, PortsWithoutADeviceReadFF) {
  EXPECT_EQ(pc.In(0x3F8 + 5), 0xFF);
  pc.Out(0x3F8 + 3, 0x83);
  pc.Out(0x3F8, 0x30);
  EXPECT_EQ(pc.In(0x3F8), 0xFF);
}

TEST_F(UartTest, ReceivedBytesComeThroughTheInterruptOnlyWhenEnabledAndUnmasked) {
  Send("AT\r");
  Pass(2);
  EXPECT_EQ(interrupts, 0) << "IER, OUT2 and the mask are still off";
  EXPECT_EQ(pc.In(kBase + 5) & 0x01, 0x01);
  // The answer already waits in the UART, so enabling afterwards must still raise the interrupt
  // and lose nothing.
  EnableReceiveInterrupt();
  Pass(2);
  EXPECT_EQ(received, "AT\r\r\nOK\r\n");
  EXPECT_GE(interrupts, 1);
}

TEST_F(UartTest, AnInterruptArrivingInServiceWaitsForTheEndOfInterrupt) {
  EnableReceiveInterrupt();
  holdInService = true;
  Send("A");
  Pass(1);
  ASSERT_EQ(received, "A");
  Send("T");
  Pass(3);
  EXPECT_EQ(received, "A") << "IRQ 3 is still in service";
  holdInService = false;
  // The test ends the interrupt itself, because the handler returned without doing so; the waiting
  // "T" can then be delivered.
  pc.Out(0x20, 0x20);
  Pass(1);
  EXPECT_EQ(received, "AT");
}

TEST_F(UartTest, ReadingTheByteBeforeTheInterruptIsTakenWithdrawsIt) {
  pc.Out(kBase + 4, 0x0B);
  pc.Out(kBase + 1, 0x01);
  Send("A");
  Pass(1);
  // Takes the one waiting byte, so the request is gone by the time the mask opens.
  pc.In(kBase);  // polled while masked
  pc.Out(0x21, pc.In(0x21) & ~(1 << kIrq));
  Pass(1);
  EXPECT_EQ(interrupts, 0);
}

// The built-in modem's answers to command lines, echo on.
TEST_F(UartTest, ModemAnswersTheCommandSet) {
  // A semicolon after the number ends the dial with OK instead of CONNECT, an unknown letter gives
  // ERROR, and a line without AT is echoed but gets no result.
  const struct {
    std::string sent;
    std::string answer;
  } cases[] = {
      {"ATH\r", "ATH\r\r\nOK\r\n"},
      {"at e1 m1 l2 s0=0 &c1 v1 x4 q0\r", "at e1 m1 l2 s0=0 &c1 v1 x4 q0\r\r\nOK\r\n"},
      {"ATDT555-0100;H1M1\r", "ATDT555-0100;H1M1\r\r\nOK\r\n"},
      {"ATK\r", "ATK\r\r\nERROR\r\n"},
      {"HELLO\r", "HELLO\r"},
      {"ATDT5550100\r", "ATDT5550100\r\r\nCONNECT 2400\r\n"},
  };
  EnableReceiveInterrupt();
  for (const auto& c : cases) {
    received.clear();
    VirtualModem fresh;
    // Assigning over the member resets the modem the UART was built with, so a connection or
    // setting from one case cannot leak into the next.
    modem = fresh;
    Send(c.sent);
    Pass(2);
    EXPECT_EQ(received, c.answer) << c.sent;
  }
}

TEST_F(UartTest, ModemWithoutEchoAnswersOnlyTheResult) {
  EnableReceiveInterrupt();
  Send("ATE0\r");
  Pass(2);
  received.clear();
  Send("ATH\r");
  Pass(2);
  EXPECT_EQ(received, "\r\nOK\r\n");
}

TEST_F(UartTest, ModemDialWithoutCarrierAndHangUps) {
  EnableReceiveInterrupt();
  modem.SetDialConnects(false);
  Send("ATDT1\r");
  Pass(2);
  EXPECT_NE(received.find("NO CARRIER"), std::string::npos);
  EXPECT_FALSE(modem.OffHook());

  modem.SetDialConnects(true);
  Send("ATDT2\r");
  Pass(2);
  ASSERT_TRUE(modem.Connected());
  received.clear();
  // RTS and OUT2 stay up in 0Ah, so the modem may still send NO CARRIER and the interrupt still
  // delivers it.
  pc.Out(kBase + 4, 0x0A);  // DTR dropped
  Pass(2);
  EXPECT_FALSE(modem.Connected());
  EXPECT_FALSE(modem.OffHook());
  EXPECT_EQ(received, "\r\nNO CARRIER\r\n");
}

TEST_F(UartTest, ModemHoldsItsRepliesWhileRtsIsDown) {
  EnableReceiveInterrupt();
  pc.Out(kBase + 4, 0x09);  // DTR and OUT2, RTS down
  Send("ATH\r");
  Pass(3);
  EXPECT_EQ(received, "");
  pc.Out(kBase + 4, 0x0B);
  Pass(2);
  EXPECT_EQ(received, "ATH\r\r\nOK\r\n");
}

TEST_F(UartTest, SlowSilentAndStalledModems) {
  EnableReceiveInterrupt();
  modem.SetReplyDelay(30);
  Send("ATH\r");
  // Ten ticks fall short of the delay of 30, so just the echo is in; the next 25 make 35 and bring
  // the result.
  Pass(10);
  EXPECT_EQ(received, "ATH\r");
  Pass(25);
  EXPECT_EQ(received, "ATH\r\r\nOK\r\n");

  received.clear();
  modem.SetBehaviour(VirtualModem::Behaviour::kSilent);
  Send("ATH\r");
  Pass(40);
  EXPECT_EQ(received, "");
  EXPECT_EQ(modem.Commands().back(), "ATH");

  modem.SetBehaviour(VirtualModem::Behaviour::kStalled);
  EXPECT_EQ(pc.In(kBase + 5) & 0x20, 0) << "the holding register stays full";
  EXPECT_EQ(pc.In(kBase + 6) & 0x10, 0) << "CTS is down";
}

}  // namespace
}  // namespace machine
