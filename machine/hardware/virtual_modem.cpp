/*
 * Simulates a modem that collects command lines and queues its answers for later delivery. Send
 * gathers bytes up to a carriage return and passes a line starting with AT to RunCommandLine,
 * whose replies enter a queue with a due tick on each byte. Receive takes bytes from the front of
 * that queue, so they leave in the order they were queued. Once connected, sent bytes are ignored
 * and commands no longer work, so the call ends when DTR drops.
 */
#include "machine/hardware/virtual_modem.h"

#include <cctype>

namespace machine {

namespace {

constexpr uint8_t kCr = 13;

char Upper(char c) {
  // The cast matters because toupper is undefined for negative values, which a plain char can
  // hold.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void VirtualModem::Queue(const std::string& text, uint64_t due) {
  for (char c : text) out_.push_back({static_cast<uint8_t>(c), due});
}

void VirtualModem::Inject(const std::string& bytes, uint64_t now) {
  Queue(bytes, now);
}

void VirtualModem::Reply(const std::string& result, uint64_t now) {
  Queue("\r\n" + result + "\r\n", now + replyDelay_);
}

void VirtualModem::Send(uint8_t byte, uint64_t now) {
  if (behaviour_ == Behaviour::kStalled || connected_) return;
  // The echo is queued before the line is run, so a carriage return comes back ahead of the reply,
  // and the line that turns echo off is itself still echoed.
  if (echo_ && behaviour_ == Behaviour::kNormal) Queue(std::string(1, static_cast<char>(byte)), now);
  if (byte != kCr) {
    // Line feeds are dropped so that CR LF endings don't put one at the start of the next command.
    // Characters past 255 are discarded.
    if (byte != 10 && line_.size() < 255) line_ += static_cast<char>(byte);
    return;
  }
  const std::string line = line_;
  line_.clear();
  if (line.size() < 2 || Upper(line[0]) != 'A' || Upper(line[1]) != 'T') return;
  // Silent mode records the command too, but doesn't run it.
  commands_.push_back(line);
  if (behaviour_ == Behaviour::kNormal) RunCommandLine(line.substr(2), now);
}

// Runs the commands after "AT" and answers with one result code.
void VirtualModem::RunCommandLine(const std::string& commands, uint64_t now) {
  size_t at = 0;
  // Reads digits from the current position and gives 0 when there are none, so ATH means the same
  // as ATH0.
  auto number = [&]() {
    int value = 0;
    while (at < commands.size() && IsDigit(commands[at])) value = value * 10 + (commands[at++] - '0');
    return value;
  };
  while (at < commands.size()) {
    const char command = Upper(commands[at++]);
    switch (command) {
      case ' ':
        break;
      case 'E':
        echo_ = number() != 0;
        break;
      case 'H':
        if (number() == 0) {
          HangUp(now);
        } else {
          offHook_ = true;
        }
        break;
      case 'D': {
        const size_t end = commands.find(';', at);
        offHook_ = true;
        // Without a semicolon the rest of the line is the number, and the dial result is the only
        // reply. With one, parsing goes on after it: DT123;H goes off hook, hangs up and answers
        // OK.
        if (end == std::string::npos) {
          connected_ = dialConnects_;
          if (!dialConnects_) offHook_ = false;
          Reply(dialConnects_ ? "CONNECT 2400" : "NO CARRIER", now);
          return;
        }
        at = end + 1;  // stays in command mode after the dial
        break;
      }
      case 'S':
        number();
        // S0=1 is read in full so that parsing continues after it, but no value is stored.
        if (at < commands.size() && (commands[at] == '=' || commands[at] == '?')) ++at;
        number();
        break;
      case '&':
        if (at < commands.size()) ++at;
        number();
        break;
      case 'L':
      case 'M':
      case 'Q':
      case 'V':
      case 'X':
      case 'Z':
        number();
        break;
      default:
        Reply("ERROR", now);
        return;
    }
  }
  Reply("OK", now);
}

void VirtualModem::HangUp(uint64_t now) {
  const bool wasConnected = connected_;
  offHook_ = false;
  connected_ = false;
  // Hanging up without a connection adds nothing to the queue, so ATH then answers just OK.
  if (wasConnected) Reply("NO CARRIER", now);
}

std::optional<uint8_t> VirtualModem::Receive(uint64_t now) {
  // Only the front byte's due tick counts, so a delayed reply also holds back bytes queued behind
  // it. Nothing is lost while RTS is down.
  if (behaviour_ != Behaviour::kNormal || !rts_ || out_.empty() || out_.front().due > now)
    return std::nullopt;
  const uint8_t byte = out_.front().byte;
  out_.pop_front();
  return byte;
}

void VirtualModem::SetControlLines(bool dtr, bool rts, uint64_t now) {
  // Only a fall from high to low hangs up; DTR starts low, so a first call with it low does
  // nothing here.
  if (dtr_ && !dtr && (offHook_ || connected_)) HangUp(now);
  dtr_ = dtr;
  rts_ = rts;
}

}  // namespace machine
