// The headless script: one input event or command a line.
//
//   key NAME                 one key (machine/bios/keys.h names: Enter, F1, Shift+Tab, Ctrl+Y, a character)
//   type TEXT                each character of TEXT, blanks included, as one key
//   click X Y [left|right]   press, and release once the program has read the press
//   press X Y [left|right]   move and hold a button down
//   release                  let the held buttons go
//   move X Y                 move the mouse (pixels of the 640 x 480 screen)
//   wait TICKS               let that many clock ticks pass before the next event
//   shot FILE.png            a screenshot of video memory
//   text FILE                the screen as text
//   insert A DIR / eject A   put a diskette (a host folder) into a diskette drive, or take it out
//   protect L on|off         write-protect drive L, or let it be written again
//   fault L N|off            a write fault on drive L once N more bytes were written to it, or none
//   printer N online|offline|nopaper   the state of the printer on port N (1 to 3)
//
// Blank lines and lines starting with # are ignored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/hardware/printer.h"

namespace machine {

struct ScriptEvent {
  enum class Kind {
    kKey,
    kClick,
    kPress,
    kRelease,
    kMove,
    kWait,
    kShot,
    kText,
    kInsert,
    kEject,
    kProtect,
    kFault,
    kPrinter
  };
  Kind kind = Kind::kKey;
  int line = 0;  // in the script file, for messages
  uint16_t key = 0;
  uint8_t shiftFlags = 0;
  int x = 0, y = 0;
  int button = 0;  // 0 left, 1 right
  uint32_t ticks = 0;
  char drive = 0;
  std::string path;
  bool on = false;                     // protect
  std::optional<uint32_t> faultBytes;  // fault: nothing for off
  int port = 0;                        // printer: 1 to 3
  PrinterState printer = PrinterState::kOnline;
};

// A script line that cannot be read; what() names the line.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("script line " + std::to_string(line) + ": " + message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Reads a whole script; throws ScriptError at the first line that cannot be read.
std::vector<ScriptEvent> ParseScript(std::string_view text);
// Reads a script file; throws ScriptError, or std::runtime_error when the file cannot be read.
std::vector<ScriptEvent> LoadScript(const std::filesystem::path& file);

}  // namespace machine
