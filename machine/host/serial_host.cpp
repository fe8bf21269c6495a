/*
 * Carries bytes between the machine's serial port and a descriptor, either a tty in raw mode or a
 * TCP socket. Open picks the kind from the spec, and `tty_` then decides whether control lines and
 * format reach the descriptor or are skipped. Both kinds are non-blocking: Receive returns empty
 * when no byte waits, while Send waits for room. A rise of DTR sets the reference point for the
 * pacing that Receive applies.
 */
#include "machine/host/serial_host.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

namespace machine {

namespace {

// One machine tick; about 18.2 of them pass in a second.
constexpr auto kTick = std::chrono::microseconds(54925);

// The ttys in raw mode and their settings before, put back on close and when a signal ends the run.
struct SavedTty {
  // -1 marks a free slot.
  int fd = -1;
  termios settings{};
};
std::array<SavedTty, 4> savedTtys;

void RestoreTtys() {
  for (SavedTty& saved : savedTtys) {
    if (saved.fd >= 0) tcsetattr(saved.fd, TCSANOW, &saved.settings);
  }
}

extern "C" void RestoreTtysOnSignal(int signal) {
  RestoreTtys();
  // With the default action back in place, raising the signal again ends the process by that
  // signal, so its parent sees the true cause.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void KeepTtySettings(int fd, const termios& settings) {
  for (SavedTty& saved : savedTtys) {
    if (saved.fd >= 0) continue;
    saved.settings = settings;
    saved.fd = fd;
    break;
  }
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, RestoreTtysOnSignal);
}

void ForgetTty(int fd) {
  for (SavedTty& saved : savedTtys) {
    if (saved.fd != fd) continue;
    tcsetattr(fd, TCSANOW, &saved.settings);
    saved.fd = -1;
  }
}

// Takes the listed rate with the smallest gap. 16457 gives 19200, since the gap of 2743 is smaller
// than the 6857 to 9600.
speed_t NearestSpeed(uint32_t bitsPerSecond) {
  const struct {
    uint32_t rate;
    speed_t code;
  } speeds[] = {{50, B50},       {75, B75},       {110, B110},     {150, B150},      {300, B300},
                {600, B600},     {1200, B1200},   {2400, B2400},   {4800, B4800},    {9600, B9600},
                {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
  speed_t best = B2400;
  uint32_t bestGap = UINT32_MAX;
  for (const auto& s : speeds) {
    const uint32_t gap = s.rate > bitsPerSecond ? s.rate - bitsPerSecond : bitsPerSecond - s.rate;
    if (gap < bestGap) {
      bestGap = gap;
      best = s.code;
    }
  }
  return best;
}

int OpenTty(const std::string& path, std::string& error) {
  // O_NOCTTY keeps the device from becoming the controlling terminal, and O_NONBLOCK keeps open
  // from waiting for a carrier.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return -1;
  }
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) {
    error = path + " is not a tty";
    close(fd);
    return -1;
  }
  KeepTtySettings(fd, settings);
  cfmakeraw(&settings);
  // CLOCAL ignores the carrier line and CREAD turns the receiver on. With VMIN and VTIME at 0 a
  // read does not wait for bytes.
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &settings);
  return fd;
}

int ConnectTcp(const std::string& hostAndPort, std::string& error) {
  // The last colon splits the two, so an IPv6 host keeps its own: "::1:5000" gives "::1" and
  // "5000".
  const size_t colon = hostAndPort.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == hostAndPort.size()) {
    error = "tcp: wants tcp:HOST:PORT";
    return -1;
  }
  const std::string host = hostAndPort.substr(0, colon), port = hostAndPort.substr(colon + 1);
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int status = getaddrinfo(host.c_str(), port.c_str(), &hints, &found); status != 0) {
    error = "tcp:" + hostAndPort + ": " + gai_strerror(status);
    return -1;
  }
  int fd = -1;
  for (addrinfo* at = found; at != nullptr && fd < 0; at = at->ai_next) {
    fd = socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
    if (fd >= 0 && connect(fd, at->ai_addr, at->ai_addrlen) != 0) {
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  if (fd < 0) {
    error = "tcp:" + hostAndPort + ": cannot connect";
    return -1;
  }
  // Bytes are written one at a time, and without TCP_NODELAY they could be held back to be sent
  // together. Non-blocking mode is set after connect, which would otherwise return before the
  // connection stands.
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}

}  // namespace

std::unique_ptr<HostSerialLine> HostSerialLine::Open(const std::string& spec, std::string& error) {
  const bool tcp = spec.starts_with("tcp:");
  const int fd = tcp ? ConnectTcp(spec.substr(4), error) : OpenTty(spec, error);
  if (fd < 0) return nullptr;
  return std::unique_ptr<HostSerialLine>(new HostSerialLine(fd, !tcp));
}

HostSerialLine::HostSerialLine(int fd, bool tty) : fd_(fd), tty_(tty) {}

HostSerialLine::~HostSerialLine() {
  // The settings must go back while the descriptor is open; once closed, its number can belong to
  // another file.
  if (tty_) ForgetTty(fd_);
  close(fd_);
}

void HostSerialLine::Send(uint8_t byte, uint64_t /*now*/) {
  while (write(fd_, &byte, 1) < 0 && (errno == EAGAIN || errno == EINTR)) {
    pollfd ready{fd_, POLLOUT, 0};
    poll(&ready, 1, 100);
  }
}

std::optional<uint8_t> HostSerialLine::Receive(uint64_t now) {
  PaceTo(now);
  uint8_t byte = 0;
  if (read(fd_, &byte, 1) == 1) return byte;
  return std::nullopt;
}

// Holds the machine back while it runs ahead of real time since DTR went up.
void HostSerialLine::PaceTo(uint64_t now) {
  if (!paced_ || now <= paceTicks_) return;
  // Ten ticks after DTR rose, the due time is 549.25 ms after `paceStart_`. A machine that is
  // behind real time is not held.
  const auto due = paceStart_ + kTick * (now - paceTicks_);
  if (due > std::chrono::steady_clock::now()) std::this_thread::sleep_until(due);
}

void HostSerialLine::SetControlLines(bool dtr, bool rts, uint64_t now) {
  // Repeated calls with DTR up keep the first reference point, so lag and lead are measured from
  // the rise.
  if (dtr && !paced_) {
    paceStart_ = std::chrono::steady_clock::now();
    paceTicks_ = now;
  }
  paced_ = dtr;
  if (!tty_) return;
  // A pty has no modem-control lines: the requests fail and are of no matter there.
  int bits = TIOCM_DTR;
  ioctl(fd_, dtr ? TIOCMBIS : TIOCMBIC, &bits);
  bits = TIOCM_RTS;
  ioctl(fd_, rts ? TIOCMBIS : TIOCMBIC, &bits);
}

bool HostSerialLine::ClearToSend() {
  int bits = 0;
  // A TCP line, or a tty that cannot report its lines, counts as ready, so a program waiting for
  // CTS goes on.
  if (!tty_ || ioctl(fd_, TIOCMGET, &bits) != 0) return true;
  return (bits & TIOCM_CTS) != 0;
}

void HostSerialLine::SetFormat(uint16_t divisor, uint8_t lineControl) {
  termios settings{};
  if (!tty_ || divisor == 0 || tcgetattr(fd_, &settings) != 0) return;
  const speed_t speed = NearestSpeed(115200u / divisor);
  cfsetispeed(&settings, speed);
  cfsetospeed(&settings, speed);
  const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
  // The old format bits are cleared first, as the new ones are only ORed in. A `lineControl` of
  // 0x1A gives 7 data bits, one stop bit and even parity; 0x0A gives odd parity.
  settings.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
  settings.c_cflag |= sizes[lineControl & 3];
  if (lineControl & 0x04) settings.c_cflag |= CSTOPB;
  if (lineControl & 0x08) settings.c_cflag |= PARENB;
  if ((lineControl & 0x18) == 0x08) settings.c_cflag |= PARODD;
  tcsetattr(fd_, TCSANOW, &settings);
}

}  // namespace machine
