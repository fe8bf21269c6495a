/*
 * Runs a UART with received characters gathered by interrupt in a ring buffer and sent ones
 * written by polling. OpenSerialPort claims the IRQ, allocates the buffer, programs the UART and
 * hooks the vector; CloseSerialPort puts the saved registers and vector back. The interrupt stores
 * at Head and raises Count, while ReadSerialChars takes from Tail and lowers Count, so the readers
 * change Count with interrupts off. Opening, closing, reading and writing act on the current
 * channel and leave their outcome in SerialErrorNumber.
 */
#include "dialer/serial_port.h"

#include <algorithm>
#include <cstdlib>

#include "common/devices.h"
#include "machine/hardware/clock.h"

namespace {

// Ports of the first 8259 interrupt controller, which serves IRQ 0 to 7.
constexpr uint16_t kPicCommand = 0x20, kPicMask = 0x21;
constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr uint8_t kXon = 0x11, kXoff = 0x13;
// The first two are bits of the line status register, the third of the modem status register.
constexpr uint8_t kDataReady = 0x01, kHoldingEmpty = 0x20, kCts = 0x10;
constexpr uint8_t kRts = 0x02;
constexpr uint8_t kModemControlOpen = 0x0B;  // DTR, RTS and OUT2
// In ticks, about five seconds, counted anew for each character sent.
constexpr int32_t kSendLimit = 90;
constexpr int16_t kHardware = 1, kXonXoff = 2;

// Channels are numbered 1 and 2, the array from 0.
SerialChannel& Current(SerialDriver& driver) {
  return driver.channels[driver.current - 1];
}

// Clears the error number; 52 and false when the current channel is not open.
bool Begin(SerialDriver& driver) {
  driver.SerialErrorNumber = Current(driver).Open != 0 ? serial_error::kNone : serial_error::kNotOpen;
  return driver.SerialErrorNumber == serial_error::kNone;
}

uint8_t In(SerialDriver& driver, uint16_t port) {
  return driver.prog.pc.In(port);
}

void Out(SerialDriver& driver, uint16_t port, uint8_t value) {
  driver.prog.pc.Out(port, value);
}

// Vector 0x0C gives 4 and so bit 0x10; vector 0x0B gives 3 and bit 0x08.
uint8_t IrqBit(const SerialChannel& channel) {
  return static_cast<uint8_t>(1 << (channel.InterruptVector & 7));
}

void ResetSerialBuffer(SerialDriver& driver, SerialChannel& channel) {
  driver.prog.pc.DisableInterrupts();
  channel.Head = channel.Tail = channel.Count = 0;
  driver.prog.pc.EnableInterrupts();
}

// Lets the other side send again once no more than LowWater characters are left. The distance to
// HighWater keeps the two sides from stopping and starting at every character.
void ResumeSerialReceive(SerialDriver& driver, SerialChannel& channel) {
  if (channel.Handshake == 0 || channel.ReceiveStopped == 0 || channel.Count > channel.LowWater) return;
  if (channel.Handshake == kHardware) {
    Out(driver, channel.ModemControlPort, In(driver, channel.ModemControlPort) | kRts);
  } else {
    Out(driver, channel.DataPort, kXon);
  }
  channel.ReceiveStopped = 0;
}

void StoreReceived(SerialDriver& driver, SerialChannel& channel, uint8_t byte) {
  // A full buffer drops the new character and keeps the older ones.
  if (channel.Count >= channel.BufferSize) return;
  driver.prog.pc.PokeByte(channel.BufferSegment, static_cast<uint16_t>(channel.Head), byte);
  channel.Head = static_cast<int16_t>(channel.Head + 1 == channel.BufferSize ? 0 : channel.Head + 1);
  ++channel.Count;
  // With a buffer of 128 HighWater is 64: the 65th character stops the sender, which leaves 63
  // places for what is still on its way. Each further character above the mark repeats the stop
  // signal.
  if (channel.Handshake == 0 || channel.Count <= channel.HighWater) return;
  channel.ReceiveStopped = -1;
  if (channel.Handshake == kXonXoff) {
    Out(driver, channel.DataPort, kXoff);
  } else {
    Out(driver, channel.ModemControlPort, In(driver, channel.ModemControlPort) & ~kRts);
  }
}

// Runs with interrupts off; takes every character the UART holds, then acknowledges.
void SerialReceiveInterrupt(SerialDriver& driver, int index) {
  SerialChannel& channel = driver.channels[index];
  // On a closed channel nothing is read or stored, but the interrupt is still acknowledged below.
  if (channel.Open != 0) {
    do {
      const uint8_t byte = In(driver, channel.ReceivePort);
      if (channel.Handshake == kXonXoff && byte == kXoff) {
        channel.SendStopped = -1;
      } else if (channel.Handshake == kXonXoff && byte == kXon && channel.SendStopped != 0) {
        channel.SendStopped = 0;
      } else {
        // Under XON/XOFF any character other than XOFF also lifts a stop, and an XON that finds
        // sending not stopped is stored as data.
        channel.SendStopped = 0;
        StoreReceived(driver, channel, byte);
      }
    } while ((In(driver, channel.LineStatusPort) & kDataReady) != 0);
  }
  // Without this the controller would hold back further interrupts of the same and lower priority.
  Out(driver, kPicCommand, kEndOfInterrupt);
}

void HookSerialVector(SerialDriver& driver, SerialChannel& channel) {
  const int index = driver.current - 1;
  // Segment 0 means no handler yet; a channel opened again reuses its first one. The handler
  // refers to the driver, which must therefore outlive the hooked vector.
  if (driver.handlers[index].segment == 0) {
    driver.handlers[index] = driver.prog.pc.AddHandler(
        [&driver, index](machine::Regs&) { SerialReceiveInterrupt(driver, index); });
  }
  const uint8_t vector = static_cast<uint8_t>(channel.InterruptVector);
  channel.SavedVector = driver.prog.pc.GetVector(vector);
  driver.prog.pc.SetVector(vector, driver.handlers[index]);
}

void FreeBuffer(SerialDriver& driver, SerialChannel& channel) {
  if (channel.BufferSegment == 0) return;
  driver.prog.pc.dos().FreeMemory(channel.BufferSegment);
  channel.BufferSegment = 0;
}

// Waits until the holding register is empty and the other side permits sending: CTS under hardware
// handshake, no pending XOFF otherwise. Without a handshake SendStopped stays 0, so the register
// alone decides.
bool WaitSerialTransmitReady(SerialDriver& driver, SerialChannel& channel) {
  const int32_t start = ReadTickCount(driver.prog);
  auto ready = [&] {
    if ((In(driver, channel.LineStatusPort) & kHoldingEmpty) == 0) return false;
    if (channel.Handshake == kHardware) return (In(driver, channel.ModemStatusPort) & kCts) != 0;
    return channel.SendStopped == 0;
  };
  while (!ready()) {
    if (TicksSince(driver.prog, start) >= kSendLimit) return false;
  }
  return true;
}

}  // namespace

int32_t TicksSince(Program& prog, int32_t start) {
  const int32_t now = ReadTickCount(prog);
  // The tick count restarts at midnight: a start 5 ticks before the end of the day and a count of
  // 10 now give 15. One midnight at most is allowed for.
  return now >= start ? now - start : now + static_cast<int32_t>(machine::Clock::kTicksPerDay) - start;
}

SerialDriver::~SerialDriver() {
  // Set by the first successful open, so a driver that never opened a port leaves the hardware
  // alone here.
  if (closeAllRegistered) CloseAllSerialPorts(*this);
}

void ReadSerialPortBases(Program& prog, uint16_t& com1, uint16_t& com2, uint16_t& com3, uint16_t& com4) {
  uint16_t* bases[] = {&com1, &com2, &com3, &com4};
  // The BIOS data area begins with the four port addresses, one word each, 0 for a port it did not
  // find.
  for (int i = 0; i < 4; ++i) *bases[i] = prog.pc.PeekWord(0x40, static_cast<uint16_t>(2 * i));
}

void DelaySerialTicks(Program& prog, int16_t n) {
  WaitTicks(prog, static_cast<int16_t>(std::abs(n)));
}

// Needs the channel's port addresses and SavedLineControl to be set. The error is returned, not
// put into SerialErrorNumber; OpenSerialPort does that.
int16_t ProgramSerialUart(SerialDriver& driver, const SerialSettings& settings) {
  SerialChannel& channel = Current(driver);
  if (settings.dataBits < 5 || settings.dataBits > 8) return serial_error::kBadSettings;
  if (settings.stopBits != 1 && settings.stopBits != 2) return serial_error::kBadSettings;
  // Builds the line control byte: 8 data bits, no parity and 1 stop bit give 0x03; 7, even and 1
  // give 0x1A.
  uint8_t frame = static_cast<uint8_t>(settings.dataBits - 5);
  if (settings.parity == 'E') {
    frame |= 0x18;
  } else if (settings.parity == 'O') {
    frame |= 0x08;
  } else if (settings.parity != 'N') {
    return serial_error::kBadSettings;
  }
  if (settings.stopBits == 2) frame |= 0x04;
  // Speed 2400 gives 48; speed 300 gives 384, sent as low byte 0x80 and high byte 1.
  const uint16_t divisor = static_cast<uint16_t>(115200 / settings.speed);
  machine::Pc& pc = driver.prog.pc;
  pc.DisableInterrupts();
  // Bit 0x80 turns the data and interrupt enable ports into the two divisor bytes until the frame
  // is written without it. Interrupts stay off meanwhile, as the receive handler would read a
  // divisor byte as data.
  Out(driver, channel.LineControlPort, frame | 0x80);
  const uint8_t oldLow = In(driver, channel.DataPort);
  Out(driver, channel.DataPort, divisor & 0xFF);
  if (In(driver, channel.DataPort) != (divisor & 0xFF)) {
    // Nothing answers as a UART: what was written goes back.
    Out(driver, channel.DataPort, oldLow);
    Out(driver, channel.LineControlPort, channel.SavedLineControl);
    pc.EnableInterrupts();
    return serial_error::kNoUart;
  }
  Out(driver, channel.InterruptEnablePort, divisor >> 8);
  Out(driver, channel.LineControlPort, frame);
  pc.EnableInterrupts();
  return serial_error::kNone;
}

void OpenSerialPort(SerialDriver& driver, const std::string& settingsText) {
  SerialChannel& channel = Current(driver);
  if (channel.Open != 0) {
    driver.SerialErrorNumber = serial_error::kNotOpen;
    return;
  }
  driver.SerialErrorNumber = serial_error::kNone;
  if (settingsText.empty()) {
    driver.SerialErrorNumber = serial_error::kBadSettings;
    return;
  }
  uint16_t bases[4];
  ReadSerialPortBases(driver.prog, bases[0], bases[1], bases[2], bases[3]);
  // Ports 3 and 4 get their customary addresses when the BIOS lists none; ports 1 and 2 without an
  // address fail further down.
  if (bases[2] == 0) bases[2] = 0x3E8;
  if (bases[3] == 0) bases[3] = 0x2E8;
  SerialSettings settings;
  if (int16_t error = ParseSerialSettings(driver, settingsText, settings); error != 0) {
    driver.SerialErrorNumber = error;
    return;
  }
  if (settings.port < 1 || settings.port > 4) {
    driver.SerialErrorNumber = serial_error::kBadSettings;
    return;
  }
  const uint16_t base = bases[settings.port - 1];
  // Port 1 normally uses IRQ 4, but IRQ 3 when it sits at 0x2F8, the usual address of COM2.
  const int16_t vectors[] = {static_cast<int16_t>(base == 0x2F8 ? 0x0B : 0x0C), 0x0B, 0x0C, 0x0B};
  channel.PortNumber = settings.port;
  channel.InterruptVector = vectors[settings.port - 1];
  const uint8_t irq = static_cast<uint8_t>(channel.InterruptVector & 7);
  const int index = driver.current - 1;
  // Each channel has its own handler, so two may not share an IRQ: COM1 at its usual address and
  // COM3 cannot be open together.
  if (driver.irqInUse[0] == irq || driver.irqInUse[1] == irq) {
    driver.SerialErrorNumber = serial_error::kNotOpen;
    return;
  }
  driver.irqInUse[index] = irq;
  // Undoes the claims made so far. It works before and after the allocation, as FreeBuffer ignores
  // segment 0, and is used only before the vector is hooked, so there is no vector to restore.
  auto fail = [&](int16_t error) {
    driver.SerialErrorNumber = error;
    channel.Open = 0;
    driver.irqInUse[index] = 0;
    FreeBuffer(driver, channel);
  };
  if (base == 0) return fail(serial_error::kBadSettings);
  channel.DataPort = channel.ReceivePort = base;
  channel.InterruptEnablePort = static_cast<uint16_t>(base + 1);
  channel.LineControlPort = static_cast<uint16_t>(base + 3);
  channel.ModemControlPort = static_cast<uint16_t>(base + 4);
  channel.LineStatusPort = static_cast<uint16_t>(base + 5);
  channel.ModemStatusPort = static_cast<uint16_t>(base + 6);
  // The minimum keeps HighWater at 64 or more, above LowWater.
  if (channel.BufferSize < 128) channel.BufferSize = 128;
  uint16_t segment = 0, largest = 0;
  // DOS allocates in paragraphs of 16 bytes: 128 bytes ask for 9, one more than needed.
  if (driver.prog.pc.dos().AllocateMemory(static_cast<uint16_t>(channel.BufferSize / 16 + 1), segment,
                                          largest) != 0) {
    return fail(serial_error::kNoMemory);
  }
  channel.BufferSegment = segment;
  channel.HighWater = static_cast<int16_t>(channel.BufferSize - 64);
  channel.LowWater = 32;
  // The option is read here only, so a change takes effect at the next open.
  const char option = driver.optionsText.empty() ? ' ' : driver.optionsText[0];
  channel.Handshake = option == 'C' || option == 'R' ? kHardware : option == 'X' ? kXonXoff : 0;
  channel.ReceiveStopped = channel.SendStopped = 0;
  // Saved before ProgramSerialUart changes them; it also needs the line control value when no UART
  // answers.
  channel.SavedInterruptEnable = In(driver, channel.InterruptEnablePort);
  channel.SavedLineControl = In(driver, channel.LineControlPort);
  channel.SavedModemControl = In(driver, channel.ModemControlPort);
  channel.Open = -1;
  ResetSerialBuffer(driver, channel);
  if (int16_t error = ProgramSerialUart(driver, settings); error != 0) return fail(error);
  HookSerialVector(driver, channel);
  machine::Pc& pc = driver.prog.pc;
  pc.DisableInterrupts();
  // On a PC, OUT2 lets the UART's interrupt line through to the controller.
  Out(driver, channel.ModemControlPort, kModemControlOpen);
  // These reads discard old line errors and a leftover character before interrupts are let in.
  In(driver, channel.LineStatusPort);
  In(driver, channel.ReceivePort);
  const uint8_t mask = In(driver, kPicMask);
  // A set mask bit blocks the IRQ. Its old state is kept so that closing blocks the IRQ again only
  // if it was blocked before.
  channel.SavedMaskBit = mask & IrqBit(channel);
  Out(driver, kPicMask, mask & static_cast<uint8_t>(~IrqBit(channel)));
  // Enables the received-data interrupt alone, since sending is polled.
  Out(driver, channel.InterruptEnablePort, 0x01);
  pc.EnableInterrupts();
  driver.closeAllRegistered = true;
}

void CloseSerialPort(SerialDriver& driver) {
  SerialChannel& channel = Current(driver);
  driver.SerialErrorNumber = serial_error::kNone;
  if (channel.Open == 0) return;
  // Open goes to 0 before the buffer is freed, so an interrupt arriving in between stores nothing
  // in it.
  channel.Open = 0;
  driver.irqInUse[driver.current - 1] = 0;
  FreeBuffer(driver, channel);
  machine::Pc& pc = driver.prog.pc;
  pc.DisableInterrupts();
  const uint8_t mask = In(driver, kPicMask);
  if (channel.SavedMaskBit != 0) Out(driver, kPicMask, mask | IrqBit(channel));
  Out(driver, channel.InterruptEnablePort, channel.SavedInterruptEnable);
  Out(driver, channel.LineControlPort, channel.SavedLineControl);
  Out(driver, channel.ModemControlPort, channel.SavedModemControl);
  pc.EnableInterrupts();
  pc.SetVector(static_cast<uint8_t>(channel.InterruptVector), channel.SavedVector);
}

// Channel 2 is the current one afterwards.
void CloseAllSerialPorts(SerialDriver& driver) {
  for (int16_t n = 1; n <= 2; ++n) {
    SelectSerialChannel(driver, n);
    CloseSerialPort(driver);
  }
}

void SelectSerialChannel(SerialDriver& driver, int16_t n) {
  // A wrong number leaves the selection as it was; a valid one does not clear an earlier error.
  if (n != 1 && n != 2) {
    driver.SerialErrorNumber = serial_error::kBadSettings;
    return;
  }
  driver.current = n;
}

// 0 can mean an empty buffer or a closed channel; SerialErrorNumber tells them apart.
int16_t CountSerialWaiting(SerialDriver& driver) {
  if (!Begin(driver)) return 0;
  return Current(driver).Count;
}

// Never waits: asked for 10 with 4 waiting, it returns the 4.
std::string ReadSerialChars(SerialDriver& driver, int16_t n) {
  if (!Begin(driver)) return {};
  SerialChannel& channel = Current(driver);
  if (n <= 0) return {};
  if (channel.Count == 0) {
    driver.SerialErrorNumber = serial_error::kNothingWaiting;
    return {};
  }
  const int16_t take = std::min(n, channel.Count);
  std::string text;
  for (int16_t i = 0; i < take; ++i) {
    text += static_cast<char>(
        driver.prog.pc.PeekByte(channel.BufferSegment, static_cast<uint16_t>(channel.Tail)));
    channel.Tail = static_cast<int16_t>(channel.Tail + 1 == channel.BufferSize ? 0 : channel.Tail + 1);
  }
  // Count drops only after the bytes are copied, so until then the handler treats their places as
  // taken. Interrupts are off because the handler raises the same count.
  driver.prog.pc.DisableInterrupts();
  channel.Count = static_cast<int16_t>(channel.Count - take);
  driver.prog.pc.EnableInterrupts();
  ResumeSerialReceive(driver, channel);
  return text;
}

// Reads up to a carriage return, which is left out, or 256 characters. A reply of CR LF "OK" CR LF
// therefore gives an empty line first and "OK" on the next call. After a time-out line keeps what
// had come.
void ReadSerialLine(SerialDriver& driver, std::string& line, int16_t t) {
  if (!Begin(driver)) return;
  SerialChannel& channel = Current(driver);
  line.clear();
  // In ticks: t = 5 gives 80. With t = 0 the wait has no limit.
  const int32_t limit = t * 16;
  // Taken once, so the limit covers the whole line and not each character.
  int32_t start = ReadTickCount(driver.prog);
  auto arrives = [&](int32_t within) {
    while (channel.Count == 0) {
      // Reading the tick count is a machine call: the receive interrupt gets its chance.
      if (TicksSince(driver.prog, start) > within && within > 0) return false;
    }
    return true;
  };
  while (line.size() < 256) {
    if (!arrives(limit)) {
      driver.SerialErrorNumber = serial_error::kTimeOut;
      break;
    }
    const char c = ReadSerialChars(driver, 1)[0];
    if (c != '\r') {
      line += c;
      continue;
    }
    start = ReadTickCount(driver.prog);
    // Allows a line feed about 9 ticks to follow. It is only looked at first, so any other
    // character stays for the next read.
    if (arrives(9) &&
        driver.prog.pc.PeekByte(channel.BufferSegment, static_cast<uint16_t>(channel.Tail)) == 10) {
      ReadSerialChars(driver, 1);
    }
    break;
  }
  ResumeSerialReceive(driver, channel);
}

int16_t WriteSerialString(SerialDriver& driver, const std::string& text) {
  if (!Begin(driver)) return -1;
  if (text.empty()) return 1;
  // A different text, or one shorter than the kept position, starts at its first character.
  if (text != driver.sendText || static_cast<size_t>(driver.sendPosition) > text.size())
    driver.sendPosition = 1;
  // Kept so that the same text, sent again after a time-out, goes on where it stuck: "ATH" held up
  // at position 3 continues with 'H'. Text and position belong to the driver and are shared by
  // both channels.
  driver.sendText = text;
  SerialChannel& channel = Current(driver);
  for (; static_cast<size_t>(driver.sendPosition) <= text.size(); ++driver.sendPosition) {
    if (!WaitSerialTransmitReady(driver, channel)) {
      driver.SerialErrorNumber = serial_error::kTimeOut;
      return -1;
    }
    Out(driver, channel.DataPort, static_cast<uint8_t>(text[driver.sendPosition - 1]));
  }
  // A finished text starts from its first character when it is sent again.
  driver.sendPosition = 1;
  return 1;
}
