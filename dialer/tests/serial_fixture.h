// A suite drive with a UART at COM2 (2F8h, IRQ 3) that records every register write, in front of a line
// that records every byte sent: the built-in modem, or a line answering each command with the next of
// a list of replies.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "common/tests/suite_fixture.h"
#include "dialer/profile.h"
#include "machine/hardware/uart.h"
#include "machine/hardware/virtual_modem.h"

namespace dialer_test {

struct RegisterWrite {
  uint16_t port;
  uint8_t value;
  bool operator==(const RegisterWrite&) const = default;
};

class RecordingUart : public machine::Uart {
 public:
  using Uart::Uart;
  void Out(uint16_t port, uint8_t value) override {
    writes.push_back({port, value});
    Uart::Out(port, value);
  }
  std::vector<RegisterWrite> writes;
};

// The far end: the built-in modem unless `replies` is set, then each CR is answered with the next reply.
class RecordingLine : public machine::SerialLine {
 public:
  explicit RecordingLine(machine::VirtualModem& m) : modem(m) {}
  void Send(uint8_t byte, uint64_t now) override {
    sent += static_cast<char>(byte);
    if (takeLimit > 0) --takeLimit;
    if (!scripted) return modem.Send(byte, now);
    if (byte == '\r' && !replies.empty()) {
      modem.Inject(replies.front(), now);
      replies.pop_front();
    }
  }
  std::optional<uint8_t> Receive(uint64_t now) override { return modem.Receive(now); }
  void SetControlLines(bool dtr, bool rts, uint64_t now) override { modem.SetControlLines(dtr, rts, now); }
  bool ClearToSend() override { return modem.ClearToSend(); }
  bool TakesBytes() override { return takeLimit != 0 && modem.TakesBytes(); }
  // Takes n more bytes, then no more (the transmitter stays full).
  void TakeOnly(int n) { takeLimit = n; }
  void Script(std::deque<std::string> lines) {
    scripted = true;
    replies = std::move(lines);
  }

  machine::VirtualModem& modem;
  std::string sent;
  bool scripted = false;
  std::deque<std::string> replies;
  int takeLimit = -1;
};

class SerialFixture : public SuiteFixture {
 protected:
  SerialFixture() : SuiteFixture(DialerProfile()) {}

  machine::VirtualModem modem;
  RecordingLine line{modem};
  RecordingUart uart{pc, "COM2", 0x2F8, 3, line};
};

}  // namespace dialer_test
