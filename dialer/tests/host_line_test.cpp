/*
 * Runs the emulated COM2 UART over real host lines, a pseudo-terminal pair or a loopback TCP
 * connection, with the test at the far end in the modem's place. Attach opens the line from a spec
 * and puts a UART on it; the driver or the ORBA10 program then works through that UART, and the
 * bytes are checked where they reach the host side. The far end has to exist before Attach, and
 * Attach has to run before a port is opened.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "common/devices.h"
#include "common/tests/suite_fixture.h"
#include "dialer/orba10.h"
#include "dialer/profile.h"
#include "dialer/serial_port.h"
#include "machine/hardware/uart.h"
#include "machine/host/headless.h"
#include "machine/host/serial_host.h"

namespace {

// A pty pair: the program's side is the slave path, the test holds the master as the modem would.
struct Pty {
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    path = ptsname(master);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~Pty() { close(master); }
  // What arrived within `ms` milliseconds of quiet.
  std::string Drain(int ms = 200) {
    std::string got;
    pollfd ready{master, POLLIN, 0};
    // The time limit starts afresh after each read, so ms measures the silence after the last
    // bytes and not the whole call.
    while (poll(&ready, 1, ms) == 1) {
      char buffer[256];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }
  void Write(const std::string& bytes) const {
    // A failed assertion returns from Write alone; the calling test goes on.
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  int master = -1;
  std::string path;
};

class HostLineTest : public SuiteFixture {
 protected:
  HostLineTest() : SuiteFixture(DialerProfile()) {}

  void Attach(const std::string& spec) {
    std::string error;
    line = machine::HostSerialLine::Open(spec, error);
    ASSERT_NE(line, nullptr) << error;
    // The address and IRQ are those the driver uses for "COM2:" settings, so they must change
    // together with the settings texts below.
    uart = std::make_unique<machine::Uart>(pc, "COM2", 0x2F8, 3, *line);
  }

  std::unique_ptr<machine::HostSerialLine> line;
  // Declared after line so that it is destroyed first: the UART was built on a reference to *line.
  std::unique_ptr<machine::Uart> uart;
};

TEST_F(HostLineTest, TheTtyIsRawWhileOpenAndRestoredAfter) {
  Pty pty;
  // A second descriptor on the same terminal sees the settings the line makes, and keeps the slave
  // side open after the line has closed.
  const int slave = open(pty.path.c_str(), O_RDWR | O_NOCTTY);
  termios before{};
  tcgetattr(slave, &before);
  // Line mode has to be on at the start, or finding it off later would prove nothing.
  ASSERT_NE(before.c_lflag & ICANON, 0u);
  Attach(pty.path);
  termios during{};
  tcgetattr(slave, &during);
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
  uart.reset();
  line.reset();
  termios after{};
  tcgetattr(slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  close(slave);
}

TEST_F(HostLineTest, OpenFailuresSayWhy) {
  for (const char* spec : {"/nonexistent/tty", "tcp:nohostport", "tcp:127.0.0.1:1"}) {
    std::string error;
    EXPECT_EQ(machine::HostSerialLine::Open(spec, error), nullptr) << spec;
    EXPECT_FALSE(error.empty()) << spec;
  }
}

// The dial through a pty, answered by the test as a modem would: "OK" to each command line.
TEST_F(HostLineTest, Orba10DialsThroughAPty) {
  Pty pty;
  Attach(pty.path);
  RegisterOrba10(pc.loader());
  WriteSuiteFile("LASTDIAL.DAT", "555-0100\r\n");
  std::atomic<bool> done = false;
  std::string heard;
  // The thread alone touches heard until join, so the string needs no lock. Draining with 20 ms of
  // quiet lets the loop look at done often enough to stop soon after the program ends.
  std::thread modem([&] {
    std::string command;
    while (!done) {
      for (char c : pty.Drain(20)) {
        heard += c;
        if (c != '\r') continue;
        pty.Write(command + "\r\r\nOK\r\n");
        command.clear();
      }
    }
  });
  machine::HeadlessHost host(machine::ParseScript("wait 10\nkey Space\n"), 400);
  pc.SetHost(&host);
  pc.loader().RunTop("ORBA10.EXE");
  done = true;
  modem.join();
  EXPECT_EQ(heard, "ATH\rATDT555-0100;H1M1\rATH\r");
}

TEST_F(HostLineTest, XonXoffOverAPty) {
  Pty pty;
  Attach(pty.path);
  SerialDriver driver(prog);
  OpenSerialPort(driver, "COM2:9600,N,8,1,XON");
  ASSERT_EQ(driver.SerialErrorNumber, 0);
  pty.Write(std::string(70, 'x'));
  DelaySerialTicks(prog, 3);
  EXPECT_EQ(CountSerialWaiting(driver), 70);
  // The buffer holds 128 bytes by default and its high water mark is 64, so bytes 65 to 70 each
  // bring one XOFF.
  EXPECT_EQ(pty.Drain(), std::string(6, '\x13')) << "an XOFF for each byte above the mark";
  // 70 - 38 leaves 32, the low water mark, which brings a single XON.
  ReadSerialChars(driver, 38);
  EXPECT_EQ(pty.Drain(), "\x11");
  CloseSerialPort(driver);
}

TEST_F(HostLineTest, TcpCarriesBytesBothWays) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t size = sizeof address;
  // The bind asked for port 0, so the system chose a free port; it has to be read back for the
  // spec.
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  listen(listener, 1);
  Attach("tcp:127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
  // The connection already waits in the listener's queue, so one thread can connect first and
  // accept afterwards.
  const int peer = accept(listener, nullptr, nullptr);
  SerialDriver driver(prog);
  OpenSerialPort(driver, "COM2:2400,N,8,1");
  EXPECT_EQ(WriteSerialString(driver, "ATH\r"), 1);
  char got[8] = {};
  EXPECT_EQ(recv(peer, got, 4, MSG_WAITALL), 4);
  EXPECT_EQ(std::string(got, 4), "ATH\r");
  ASSERT_EQ(send(peer, "OK\r\n", 4, 0), 4);
  std::string reply;
  ReadSerialLine(driver, reply, 5);
  EXPECT_EQ(reply, "OK");
  EXPECT_EQ(driver.SerialErrorNumber, 0);
  CloseSerialPort(driver);
  close(peer);
  close(listener);
}

}  // namespace
