/*
 * Tests the serial driver against an emulated UART at 2F8h with a virtual modem behind it.
 * Settings go in through OpenSerialPort, and the results are read from the register writes, the
 * driver's channel fields, the interrupt mask and vectors, and the bytes in line.sent. Received
 * bytes reach the ring buffer by interrupt while emulated time passes, so a test injects them,
 * lets ticks go by with Pass or a timed read, and then counts or reads. SerialErrorNumber belongs
 * to the last operation and is checked right after it.
 */
#include <gtest/gtest.h>

#include "common/devices.h"
#include "dialer/serial_port.h"
#include "dialer/tests/serial_fixture.h"

namespace dialer_test {
namespace {

// The sixth field has no RB in front, so it is taken as options text and NON then replaces it; the
// buffer keeps its default of 128 bytes.
constexpr const char* kDialerSettings = "COM2:2400,N,8,1,128,NON";

class SerialDriverTest : public SerialFixture {
 protected:
  // Lets `ticks` pass while the program polls, as a waiting program does.
  void Pass(int ticks) { DelaySerialTicks(prog, static_cast<int16_t>(ticks)); }

  // The BIOS data area starts with one word for each port's base address: COM1 at offset 0, COM3
  // at offset 4.
  void SetBase(int port, uint16_t base) { pc.memory().SetBda16(static_cast<uint16_t>(2 * (port - 1)), base); }

  // As a member of the derived class it is destroyed before the fixture's machine, which its
  // destructor still needs to close the ports.
  SerialDriver driver{prog};
};

TEST_F(SerialDriverTest, OpenProgramsTheUartAndCloseRestoresEverything) {
  const machine::FarPtr vectorBefore = pc.GetVector(0x0B);
  const uint8_t maskBefore = pc.In(0x21);
  // IRQ 3 has to be masked beforehand, or the open could not be seen to clear its bit.
  ASSERT_NE(maskBefore & 0x08, 0);
  OpenSerialPort(driver, kDialerSettings);
  ASSERT_EQ(driver.SerialErrorNumber, 0);
  // 83h sets the divisor latch bit, which turns 2F8h and 2F9h into the divisor's low and high byte
  // (0030h = 48 for 2400). 03h clears the bit again, so the last write reaches the interrupt
  // enable register. 0Bh raises DTR, RTS and OUT2, the line that lets the UART's interrupt through
  // to the controller.
  const std::vector<RegisterWrite> expected = {{0x2FB, 0x83}, {0x2F8, 0x30}, {0x2F9, 0x00},
                                               {0x2FB, 0x03}, {0x2FC, 0x0B}, {0x2F9, 0x01}};
  EXPECT_EQ(uart.writes, expected);
  EXPECT_EQ(pc.In(0x21), maskBefore & ~0x08);
  EXPECT_NE(pc.GetVector(0x0B), vectorBefore);
  EXPECT_EQ(driver.channels[0].InterruptVector, 0x0B);

  CloseSerialPort(driver);
  EXPECT_EQ(pc.In(0x21), maskBefore);
  EXPECT_EQ(pc.GetVector(0x0B), vectorBefore);
  EXPECT_EQ(uart.InterruptEnable(), 0);
  EXPECT_EQ(uart.LineControl(), 0x03);
  EXPECT_EQ(uart.ModemControl(), 0);
  CloseSerialPort(driver);
  EXPECT_EQ(driver.SerialErrorNumber, 0) << "closing a closed channel";
}

TEST_F(SerialDriverTest, DestroyingTheDriverClosesItsPorts) {
  const uint8_t maskBefore = pc.In(0x21);
  {
    SerialDriver other(prog);
    OpenSerialPort(other, kDialerSettings);
    ASSERT_EQ(other.SerialErrorNumber, 0);
  }
  EXPECT_EQ(pc.In(0x21), maskBefore);
  EXPECT_EQ(uart.ModemControl(), 0);
}

TEST_F(SerialDriverTest, FailedOpensChangeNothing) {
  // One driver serves all rows, so an IRQ or channel left taken by one failure would spoil the
  // rows after it. The writes are recorded at COM2's UART, which must stay untouched even when the
  // fault is in a late field.
  const struct {
    const char* settings;
    uint16_t com1;
    int16_t error;
  } cases[] = {
      {"COM1:2400,N,8,1", 0, 5},         // COM1 without a base
      {"COM5:2400,N,8,1", 0x3F8, 5},     // no such port
      {"COM2:,N,8,1", 0x3F8, 5},         // no speed
      {"COM2:0,N,8,1", 0x3F8, 5},        // would divide by zero
      {"COM2:230400,N,8,1", 0x3F8, 5},   // divisor 0
      {"COM2:2400,N,8", 0x3F8, 5},       // a field missing
      {"COM22400,N,8,1", 0x3F8, 5},      // no ':'
      {"COM2:2400,M,8,1", 0x3F8, 5},     // parity
      {"COM2:2400,N,9,1", 0x3F8, 5},     // data bits
      {"COM2:2400,N,8,3", 0x3F8, 5},     // stop bits
      {"COM2:2400,N,8,1,RB", 0x3F8, 5},  // a buffer size without a number
      {"", 0x3F8, 5},
      {"COM1:2400,N,8,1", 0x3F8, 54},  // nothing answers at 3F8h
  };
  for (const auto& c : cases) {
    SetBase(1, c.com1);
    uart.writes.clear();
    const machine::FarPtr vector0B = pc.GetVector(0x0B), vector0C = pc.GetVector(0x0C);
    const uint8_t mask = pc.In(0x21);
    OpenSerialPort(driver, c.settings);
    EXPECT_EQ(driver.SerialErrorNumber, c.error) << c.settings;
    EXPECT_EQ(driver.channels[0].Open, 0) << c.settings;
    EXPECT_EQ(pc.In(0x21), mask) << c.settings;
    EXPECT_EQ(pc.GetVector(0x0B), vector0B) << c.settings;
    EXPECT_EQ(pc.GetVector(0x0C), vector0C) << c.settings;
    EXPECT_TRUE(uart.writes.empty()) << c.settings;
    EXPECT_EQ(driver.irqInUse[0], 0) << c.settings;
  }
  OpenSerialPort(driver, kDialerSettings);
  EXPECT_EQ(driver.SerialErrorNumber, 0) << "nothing was left taken";
}

TEST_F(SerialDriverTest, NoMemoryForTheBufferIsError7) {
  uint16_t segment = 0, largest = 0;
  // Asking for FFFFh paragraphs fails but reports the largest free block; the next call takes that
  // block, so no room for the buffer remains.
  pc.dos().AllocateMemory(0xFFFF, segment, largest);
  ASSERT_EQ(pc.dos().AllocateMemory(largest, segment, largest), 0);
  const uint8_t mask = pc.In(0x21);
  OpenSerialPort(driver, kDialerSettings);
  EXPECT_EQ(driver.SerialErrorNumber, 7);
  EXPECT_EQ(pc.In(0x21), mask);
  EXPECT_TRUE(uart.writes.empty());
}

TEST_F(SerialDriverTest, PortAddressesVectorsAndIrqSharing) {
  machine::VirtualModem modem3;
  RecordingLine line3{modem3};
  RecordingUart uart3{pc, "COM3", 0x3E8, 4, line3};
  // A missing base is filled in for COM3 with 3E8h, whereas COM1 without one is refused with error
  // 5.
  SetBase(3, 0);
  OpenSerialPort(driver, "COM3:9600,N,8,1");
  ASSERT_EQ(driver.SerialErrorNumber, 0);
  EXPECT_EQ(driver.channels[0].DataPort, 0x3E8);
  EXPECT_EQ(driver.channels[0].InterruptVector, 0x0C);
  EXPECT_EQ(uart3.Divisor(), 12);

  SelectSerialChannel(driver, 2);
  // The IRQ follows the base address and not the port number: at 2F8h COM1 gets IRQ 3 and vector
  // 0Bh, free beside channel 1's IRQ 4.
  SetBase(1, 0x2F8);
  OpenSerialPort(driver, "COM1:2400,N,8,1");
  EXPECT_EQ(driver.SerialErrorNumber, 0) << "COM1 at 2F8h uses IRQ 3";
  EXPECT_EQ(driver.channels[1].InterruptVector, 0x0B);
  CloseSerialPort(driver);
  SetBase(1, 0x3F8);
  OpenSerialPort(driver, "COM1:2400,N,8,1");
  // No UART answers at 3F8h either, yet the error is 52 and not 54: the IRQ is checked before the
  // UART is looked for.
  EXPECT_EQ(driver.SerialErrorNumber, 52) << "IRQ 4 is channel 1's";
  SelectSerialChannel(driver, 1);
  OpenSerialPort(driver, "COM3:9600,N,8,1");
  EXPECT_EQ(driver.SerialErrorNumber, 52) << "already open";
  SelectSerialChannel(driver, 3);
  EXPECT_EQ(driver.SerialErrorNumber, 5);
  // A refused channel number leaves the selection alone; current indexes channels as current - 1,
  // so it has to stay 1 or 2.
  EXPECT_EQ(driver.current, 1);
}

TEST_F(SerialDriverTest, SettingsFields) {
  const struct {
    const char* settings;
    uint16_t divisor;
    uint8_t lineControl;
    int16_t bufferSize;
    int16_t handshake;
  } cases[] = {
      {"COM2:2400,N,8,1", 48, 0x03, 128, 0},
      {" COM2: 9600 ,e,7,2,RB512", 12, 0x1E, 512, 0},
      {"COM2:&H960,O,5,1,rb64,XON", 48, 0x08, 128, 2},
      {"COM2:115200,N,8,1,CTS,RB256", 1, 0x03, 256, 1},
  };
  for (const auto& c : cases) {
    // A new driver for each row starts without options text, and closes COM2 at the end of the row
    // so that the next can open it.
    SerialDriver fresh(prog);
    OpenSerialPort(fresh, c.settings);
    ASSERT_EQ(fresh.SerialErrorNumber, 0) << c.settings;
    EXPECT_EQ(uart.Divisor(), c.divisor) << c.settings;
    EXPECT_EQ(uart.LineControl(), c.lineControl) << c.settings;
    EXPECT_EQ(fresh.channels[0].BufferSize, c.bufferSize) << c.settings;
    EXPECT_EQ(fresh.channels[0].HighWater, c.bufferSize - 64) << c.settings;
    EXPECT_EQ(fresh.channels[0].Handshake, c.handshake) << c.settings;
  }
}

TEST_F(SerialDriverTest, OperationsOnAClosedChannelAreError52) {
  EXPECT_EQ(WriteSerialString(driver, "AT\r"), -1);
  EXPECT_EQ(driver.SerialErrorNumber, 52);
  CountSerialWaiting(driver);
  EXPECT_EQ(driver.SerialErrorNumber, 52);
  EXPECT_EQ(ReadSerialChars(driver, 3), "");
  EXPECT_EQ(driver.SerialErrorNumber, 52);
}

TEST_F(SerialDriverTest, RepliesArriveThroughTheInterrupt) {
  OpenSerialPort(driver, kDialerSettings);
  EXPECT_EQ(ReadSerialChars(driver, 1), "");
  EXPECT_EQ(driver.SerialErrorNumber, 62) << "none waiting";
  EXPECT_EQ(WriteSerialString(driver, "ATH\r"), 1);
  Pass(2);
  // The echo "ATH\r" is 4 bytes and "\r\nOK\r\n" is 6.
  EXPECT_EQ(CountSerialWaiting(driver), 10);
  EXPECT_EQ(ReadSerialChars(driver, 0), "");
  EXPECT_EQ(CountSerialWaiting(driver), 10);
  EXPECT_EQ(ReadSerialChars(driver, 3), "ATH");
  // Asking for more than is waiting returns the 7 bytes left, without a wait or an error.
  EXPECT_EQ(ReadSerialChars(driver, 50), "\r\r\nOK\r\n");
  EXPECT_EQ(line.sent, "ATH\r");
}

TEST_F(SerialDriverTest, ReadSerialLineEndsAtCrAndTakesAFollowingLf) {
  line.Script({});
  OpenSerialPort(driver, kDialerSettings);
  // The first line takes its LF along. The CR after X is followed by another CR, which stays and
  // makes the empty third line. "last" has no CR, so that read runs into its limit of 5 x 16 = 80
  // ticks and still hands over the text.
  modem.Inject("OK\r\nX\r\rlast", 0);
  std::string text;
  ReadSerialLine(driver, text, 5);
  EXPECT_EQ(text, "OK");
  ReadSerialLine(driver, text, 5);
  EXPECT_EQ(text, "X");
  ReadSerialLine(driver, text, 5);
  EXPECT_EQ(text, "") << "a CR first";
  EXPECT_EQ(driver.SerialErrorNumber, 0);
  const int32_t start = ReadTickCount(prog);
  ReadSerialLine(driver, text, 5);
  EXPECT_EQ(text, "last");
  EXPECT_EQ(driver.SerialErrorNumber, 24);
  const int32_t waited = TicksSince(prog, start);
  EXPECT_GE(waited, 80);
  EXPECT_LE(waited, 83);
}

TEST_F(SerialDriverTest, ReadSerialLineStopsAt256Characters) {
  line.Script({});
  // The 301 bytes arrive while nothing is read, more than the default 128-byte buffer could hold.
  OpenSerialPort(driver, "COM2:2400,N,8,1,RB512");
  modem.Inject(std::string(300, 'x') + "\r", 0);
  std::string text;
  ReadSerialLine(driver, text, 5);
  // The line is cut at 256 without a CR; the other 44 characters stay in the buffer for the next
  // call.
  EXPECT_EQ(text.size(), 256u);
  ReadSerialLine(driver, text, 5);
  EXPECT_EQ(text, std::string(44, 'x'));
}

TEST_F(SerialDriverTest, ASendThatTimesOutContinuesOnlyWithTheSameText) {
  OpenSerialPort(driver, kDialerSettings);
  // The line takes two characters and then no more, so the send gives up after at least 90 ticks,
  // about 5 seconds, with its position kept at the third.
  line.TakeOnly(2);
  const int32_t start = ReadTickCount(prog);
  EXPECT_EQ(WriteSerialString(driver, "ATH\r"), -1);
  EXPECT_EQ(driver.SerialErrorNumber, 24);
  EXPECT_GE(TicksSince(prog, start), 90);
  EXPECT_EQ(line.sent, "AT");
  line.TakeOnly(-1);
  EXPECT_EQ(WriteSerialString(driver, "ATH\r"), 1);
  EXPECT_EQ(line.sent, "ATH\r") << "the same text goes on at its third character";
  // One character goes out and the position stays at the second; the different text that follows
  // must not start from there.
  line.TakeOnly(1);
  EXPECT_EQ(WriteSerialString(driver, "ATH\r"), -1);
  line.TakeOnly(-1);
  line.sent.clear();
  EXPECT_EQ(WriteSerialString(driver, "ATDT1\r"), 1);
  EXPECT_EQ(line.sent, "ATDT1\r") << "a new text starts at its beginning";
  EXPECT_EQ(WriteSerialString(driver, ""), 1);
}

TEST_F(SerialDriverTest, XonXoffKeepsTheBufferBetweenItsMarks) {
  line.Script({});
  OpenSerialPort(driver, "COM2:2400,N,8,1,XON");
  // One byte more than the high water mark of 128 - 64 = 64.
  modem.Inject(std::string(65, 'a'), 0);
  Pass(1);
  EXPECT_EQ(CountSerialWaiting(driver), 65);
  EXPECT_EQ(line.sent, "\x13") << "XOFF above the high water mark (64)";
  ReadSerialChars(driver, 32);
  EXPECT_EQ(line.sent, "\x13") << "33 left: above the low water mark";
  ReadSerialChars(driver, 1);
  EXPECT_EQ(line.sent, "\x13\x11") << "XON at 32";

  modem.Inject("\x13", 0);
  Pass(1);
  EXPECT_EQ(CountSerialWaiting(driver), 32) << "XOFF is not stored";
  EXPECT_EQ(WriteSerialString(driver, "AT"), -1) << "sending is stopped";
  modem.Inject("\x11", 0);
  Pass(1);
  // The stopped attempt sent nothing, so the same text goes out from its first character.
  EXPECT_EQ(WriteSerialString(driver, "AT"), 1);
  EXPECT_EQ(CountSerialWaiting(driver), 32) << "XON is not stored";
}

TEST_F(SerialDriverTest, RtsCtsHoldsTheModemBackAtTheHighWaterMark) {
  OpenSerialPort(driver, "COM2:2400,N,8,1,CTS");
  modem.Inject(std::string(100, 'b'), 0);
  Pass(2);
  // The 65th byte drops RTS; the byte already in the UART's register still comes in.
  EXPECT_EQ(CountSerialWaiting(driver), 66);
  EXPECT_EQ(uart.ModemControl() & 0x02, 0) << "RTS dropped";
  ReadSerialChars(driver, 33);
  EXPECT_EQ(uart.ModemControl() & 0x02, 0) << "33 left: above the low water mark";
  EXPECT_EQ(CountSerialWaiting(driver), 33);
  // 32 left raises RTS. The modem still holds 100 - 66 = 34 bytes, and all of them come in: 32 +
  // 34 = 66, again past the mark.
  ReadSerialChars(driver, 1);
  // RTS goes up at the low water mark; the modem's bytes come in at once until it falls again.
  EXPECT_EQ(CountSerialWaiting(driver), 66);
  EXPECT_EQ(uart.ModemControl() & 0x02, 0);
  // 33 + 1 + 66 accounts for all 100 bytes.
  EXPECT_EQ(ReadSerialChars(driver, 100), std::string(66, 'b'));
  Pass(2);
  EXPECT_EQ(CountSerialWaiting(driver), 0) << "all 100 arrived, none lost";

  modem.SetBehaviour(machine::VirtualModem::Behaviour::kStalled);
  EXPECT_EQ(WriteSerialString(driver, "AT"), -1) << "no CTS";
}

TEST_F(SerialDriverTest, ClosingDropsDtrAndTheModemHangsUp) {
  OpenSerialPort(driver, kDialerSettings);
  WriteSerialString(driver, "ATDT5550100\r");
  Pass(2);
  ASSERT_TRUE(modem.Connected());
  // Closing puts the modem control register back to 0, which takes DTR away while the call is up.
  CloseSerialPort(driver);
  EXPECT_FALSE(modem.Connected());
  EXPECT_FALSE(modem.OffHook());
}

TEST_F(SerialDriverTest, ElapsedTicksWrapAtMidnight) {
  const int32_t day = static_cast<int32_t>(machine::Clock::kTicksPerDay);
  const int32_t now = ReadTickCount(prog);
  EXPECT_EQ(TicksSince(prog, now - 10), 10);
  // A plain subtraction would be negative here. With the count now at 1000, the 5 ticks before
  // midnight and the 1000 after it make 1005.
  EXPECT_EQ(TicksSince(prog, day - 5), now + 5) << "noted 5 ticks before midnight";
}

}  // namespace
}  // namespace dialer_test
