// The serial port driver: an interrupt-driven 8250 UART driver for COM1 to COM4 with two channels. The
// receive interrupt fills a ring buffer in a DOS memory block; sending polls the UART. Every operation
// acts on the current channel and reports through SerialErrorNumber; nothing is shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/program.h"

namespace serial_error {
constexpr int16_t kNone = 0;
constexpr int16_t kBadSettings = 5;
constexpr int16_t kNoMemory = 7;
constexpr int16_t kTimeOut = 24;
constexpr int16_t kNotOpen = 52;  // also: already open, or the IRQ line taken by the other channel
constexpr int16_t kNoUart = 54;
constexpr int16_t kNothingWaiting = 62;
}  // namespace serial_error

struct SerialChannel {
  int16_t Open = 0;
  uint16_t BufferSegment = 0;
  int16_t PortNumber = 0;
  int16_t InterruptVector = 0;
  int16_t Head = 0;
  int16_t Tail = 0;
  int16_t Count = 0;
  int16_t BufferSize = 0;
  int16_t Handshake = 0;  // 0 none, 1 RTS/CTS, 2 XON/XOFF
  int16_t ReceiveStopped = 0;
  int16_t SendStopped = 0;
  uint16_t DataPort = 0;
  uint16_t ReceivePort = 0;
  uint16_t InterruptEnablePort = 0;
  uint16_t LineControlPort = 0;
  uint16_t ModemControlPort = 0;
  uint16_t LineStatusPort = 0;
  uint16_t ModemStatusPort = 0;
  int16_t HighWater = 0;
  int16_t LowWater = 0;
  machine::FarPtr SavedVector;
  uint8_t SavedMaskBit = 0;
  uint8_t SavedInterruptEnable = 0;
  uint8_t SavedLineControl = 0;
  uint8_t SavedModemControl = 0;
};

// The settings text's fields, as ParseSerialSettings reads them.
struct SerialSettings {
  int16_t port = 0;
  int32_t speed = 0;
  char parity = 'N';
  int16_t dataBits = 8;
  int16_t stopBits = 1;
};

// The driver's state for one program run. While a port has been opened, destroying it closes every
// channel, so the vectors, the controller's mask and the UARTs are restored however the program ends.
struct SerialDriver {
  explicit SerialDriver(Program& program) : prog(program) {}
  ~SerialDriver();
  SerialDriver(const SerialDriver&) = delete;
  SerialDriver& operator=(const SerialDriver&) = delete;

  Program& prog;
  std::array<SerialChannel, 2> channels;
  int16_t current = 1;
  std::array<uint8_t, 2> irqInUse{};
  int16_t SerialErrorNumber = 0;
  int16_t sendPosition = 1;
  std::string sendText;     // the text the kept send position belongs to
  std::string optionsText;  // of the last settings text that had one
  bool closeAllRegistered = false;
  std::array<machine::FarPtr, 2> handlers{};  // each channel's entry into the receive interrupt
};

// Settings text: "COM2:2400,N,8,1,128,NON" (port, speed, parity, data bits, stop bits, then optional
// RBnnn buffer size and an options field). Returns the error number (0 or 5).
int16_t ParseSerialSettings(SerialDriver& driver, const std::string& text, SerialSettings& settings);
int16_t ProgramSerialUart(SerialDriver& driver, const SerialSettings& settings);

void OpenSerialPort(SerialDriver& driver, const std::string& settings);
void CloseSerialPort(SerialDriver& driver);
void CloseAllSerialPorts(SerialDriver& driver);
void SelectSerialChannel(SerialDriver& driver, int16_t n);
int16_t CountSerialWaiting(SerialDriver& driver);
std::string ReadSerialChars(SerialDriver& driver, int16_t n);
// t x 16 ticks at most for the whole line (0: no limit); error 24 with the partial line on a time-out.
void ReadSerialLine(SerialDriver& driver, std::string& line, int16_t t);
// 1 when all of the text went out, -1 on a time-out (the rest waits for a call with the same text).
int16_t WriteSerialString(SerialDriver& driver, const std::string& text);
void ReadSerialPortBases(Program& prog, uint16_t& com1, uint16_t& com2, uint16_t& com3, uint16_t& com4);
void DelaySerialTicks(Program& prog, int16_t n);
// The ticks since the tick count `start`, across the midnight wrap (a poll of the timer).
int32_t TicksSince(Program& prog, int32_t start);
