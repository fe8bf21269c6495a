/*
 * Dials one number through a modem and holds the line until the user ends the call. Orba10Main
 * settles the number before it starts the program, then hands DialNumber a serial driver.
 * DialNumber opens the port from the configured settings, resets the modem, sends the dial
 * command, waits for the space bar or a click, and then hangs up and closes the port. The same
 * driver goes through all these steps, because it holds the open channel and its last error.
 */
#include "dialer/orba10.h"

#include "common/colours.h"
#include "common/config_file.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/line_forms.h"
#include "common/scrollin.h"
#include "common/startup.h"
#include "dialer/dialer_drawing.h"
#include "dialer/profile.h"
#include "dialer/serial_port.h"
#include "machine/pc.h"

using namespace colour;

namespace {

constexpr int16_t kResetTries = 2;
// About four seconds at the PC's 18.2 ticks a second.
constexpr int32_t kResetWait = 72;
constexpr int16_t kReplyTimeOut = 5;

void DrawText(Program& prog, const std::string& text, int16_t x, int16_t y, int16_t dx, int16_t colour,
              int16_t style) {
  int16_t dy = 0;
  DrawRomText(prog, text, x, y, dx, dy, colour, style);
}

void DrawInnerPanel(Program& prog, int16_t light, int16_t dark, int16_t fill, int16_t frame, int16_t mode) {
  DrawDialerPanel(prog, 75, 255, 535, 288, light, dark, fill, frame, mode);
}

// Drops what has arrived so far, so that old characters are not taken for the reply to the next
// command.
void EmptyReceiveBuffer(SerialDriver& driver) {
  const int16_t waiting = CountSerialWaiting(driver);
  if (waiting != 0) ReadSerialChars(driver, waiting);
}

// The number of the hand-over file, a whole line with its commas, else the command line.
std::string NumberToDial(Program& prog, const std::string& tail) {
  // The file's presence decides: an empty one gives an empty number, not the command line.
  if (CheckFileExists(prog, "LASTDIAL.DAT") == 0) return tail;
  TextReader reader(prog);
  std::string number;
  if (OpenTextFile(reader, "LASTDIAL.DAT") != 0 && EndOfText(reader) == 0) WholeLine(reader, number);
  return number;
}

// Sends the hang-up command and waits up to 72 ticks for a reply line holding "OK"; twice at most.
void ResetModem(Program& prog, SerialDriver& driver, const std::string& hangUp) {
  // The caller is not told the outcome; dialing goes ahead with or without an OK.
  for (int16_t attempt = 0; attempt < kResetTries; ++attempt) {
    WriteSerialString(driver, hangUp);
    const int32_t sent = ReadTickCount(prog);
    while (TicksSince(prog, sent) < kResetWait) {
      if (CountSerialWaiting(driver) == 0) continue;
      std::string line;
      // A line begun just before the 72 ticks are over can still wait its own 5 * 16 = 80 ticks.
      ReadSerialLine(driver, line, kReplyTimeOut);
      if (line.find("OK") != std::string::npos) return;
    }
  }
}

bool InsideInnerPanel(int16_t x, int16_t y) {
  return x >= 76 && x <= 534 && y >= 256 && y <= 287;
}

void WaitForUser(Program& prog) {
  while (true) {
    const int16_t key = ReadKeyNoWait(prog);
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouseState(prog, x, y, buttons);
    if (key == ' ' || (buttons == 1 && InsideInnerPanel(x, y))) return;
  }
}

// Keeps the panel drawn as pressed until the mouse button is up.
void WaitNoButton(Program& prog) {
  int16_t x = 0, y = 0, buttons = 0;
  do {
    ReadMouseState(prog, x, y, buttons);
  } while (buttons != 0);
}

}  // namespace

void DialNumber(Program& prog, SerialDriver& driver, std::string& number) {
  number = TrimBothEnds(number);
  HideMouseCursor(prog);
  DrawDialerPanel(prog, 70, 214, 540, 293, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawInnerPanel(prog, kLightCyan, kDarkGrey, kCyan, kCyan, -1);
  // Text drawn first and one pixel down and right serves as the shadow of the second copy.
  DrawText(prog, "Initializing Modem !!", 181, 231, 12, kBlack, 2);
  DrawText(prog, "Initializing Modem !!", 180, 230, 12, kWhite, 2);
  DrawText(prog, "Press <SPACE-BAR> to Cancel or Quit.", 126, 265, 10, kLightCyan, 1);
  DrawText(prog, "Press <SPACE-BAR> to Cancel or Quit.", 125, 264, 10, kBlack, 1);

  ModemPrinterSettings config;
  ReadModemPrinterSettings(prog, config, 5);
  const std::string hangUp = config.ResetCommand + '\r';
  // With port 2 and speed 2400 this gives "COM2:2400,N,8,1,128,NON".
  const std::string portSettings = "COM" + config.CommPort + ":" + config.BaudRate + ",N,8,1,128,NON";

  // OpenSerialPort refuses a channel that is already open; closing one that is not open does
  // nothing.
  CloseSerialPort(driver);
  ShowMouseCursor(prog);
  OpenSerialPort(driver, portSettings);
  if (driver.SerialErrorNumber != 0) {
    HideMouseCursor(prog);
    DrawInnerPanel(prog, kLightRed, kDarkGrey, kRed, kRed, -1);
    DrawText(prog, "Unable to open Comm port.", 146, 265, 13, kBlack, 1);
    DrawText(prog, "Unable to open Comm port.", 145, 264, 13, kYellow, 1);
    ShowMouseCursor(prog);
    DelaySerialTicks(prog, 40);
    prog.pc.loader().EndProgram(0);
  }
  EmptyReceiveBuffer(driver);
  ResetModem(prog, driver, hangUp);

  HideMouseCursor(prog);
  // Clears only the upper part; the inner panel with its hint starts at y = 255 and stays.
  prog.pc.graphics().FilledBox(76, 220, 534, 254, kLightGrey);
  DrawText(prog, "Dialing: " + number, 81, 231, 9, kBlack, 1);
  DrawText(prog, "Dialing: " + number, 80, 230, 9, kWhite, 1);
  WriteSerialString(driver, config.DialPrefix + number + config.DialSuffix + '\r');
  ShowMouseCursor(prog);

  WaitForUser(prog);
  HideMouseCursor(prog);
  // Light and dark change places and mode -2 leaves the inside alone, so the panel looks pressed
  // and keeps its text.
  DrawInnerPanel(prog, kDarkGrey, kLightCyan, kCyan, kCyan, -2);
  WaitNoButton(prog);

  EmptyReceiveBuffer(driver);
  WriteSerialString(driver, hangUp);
  // The write returns once the last character is handed to the UART; the pause lets it go out
  // before closing restores the registers.
  DelaySerialTicks(prog, 20);
  CloseSerialPort(driver);
}

int Orba10Main(machine::Pc& pc, const std::string& tail) {
  Program prog(pc, DialerProfile());
  std::string number = NumberToDial(prog, tail);
  StartProgram(prog);
  SerialDriver driver(prog);
  DialNumber(prog, driver, number);
  pc.loader().EndProgram(0);
}

void RegisterOrba10(machine::Loader& loader) {
  loader.Register("ORBA10.EXE", Orba10Main);
}
