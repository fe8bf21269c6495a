// The built-in modem behind a serial port (--com N=modem): it answers the standard AT commands with
// echo and verbose result codes, dials with CONNECT or NO CARRIER, hangs up on ATH and when DTR drops,
// and holds back what it sends while RTS is down. Tests can make it silent, slow or stalled. Its time is
// the machine's run ticks, so a headless run stays repeatable.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "machine/hardware/serial_line.h"

namespace machine {

class VirtualModem : public SerialLine {
 public:
  enum class Behaviour {
    kNormal,
    kSilent,   // takes every byte and never answers
    kStalled,  // takes no byte: the transmitter stays full and CTS stays down
  };

  void SetBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
  // Ticks between a command's CR and its reply (0: the next poll).
  void SetReplyDelay(uint32_t ticks) { replyDelay_ = ticks; }
  // What a dial answers: true CONNECT, false NO CARRIER.
  void SetDialConnects(bool connects) { dialConnects_ = connects; }
  // Bytes the far end sends, queued after what is already waiting (a caller on the line).
  void Inject(const std::string& bytes, uint64_t now);

  bool OffHook() const { return offHook_; }
  bool Connected() const { return connected_; }
  // The command lines received, "AT" included, in order.
  const std::deque<std::string>& Commands() const { return commands_; }

  void Send(uint8_t byte, uint64_t now) override;
  std::optional<uint8_t> Receive(uint64_t now) override;
  void SetControlLines(bool dtr, bool rts, uint64_t now) override;
  bool ClearToSend() override { return behaviour_ != Behaviour::kStalled; }
  bool TakesBytes() override { return behaviour_ != Behaviour::kStalled; }

 private:
  struct Pending {
    uint8_t byte;
    uint64_t due;
  };
  void Queue(const std::string& text, uint64_t due);
  void Reply(const std::string& result, uint64_t now);
  void RunCommandLine(const std::string& line, uint64_t now);
  void HangUp(uint64_t now);

  Behaviour behaviour_ = Behaviour::kNormal;
  uint32_t replyDelay_ = 0;
  bool dialConnects_ = true;
  bool echo_ = true;
  bool offHook_ = false;
  bool connected_ = false;
  bool dtr_ = false;
  bool rts_ = true;
  std::string line_;
  std::deque<std::string> commands_;
  std::deque<Pending> out_;
};

}  // namespace machine
