// DOS 8.3 names: cutting a name to 8.3 as DOS does, the blank-padded 11-character form of file control
// blocks with its wildcard matching, and the names shown for host entries (upper case, or a stable alias).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine::dos_names {

// True for a character DOS takes in a name part; the dot and the wildcards * and ? are not among them.
// Characters above 127 are refused too: host names are not kept in code page 437.
bool IsNameChar(char c);
std::string UpperAscii(std::string_view text);
bool HasWildcards(std::string_view name);

// One path component cut to 8.3 and upper-cased ("longfilename.text" gives "LONGFILE.TEX", "name." gives
// "NAME"); nullopt when DOS refuses it: an empty name part, a second dot, a character DOS refuses, or a
// wildcard when `wildcards` is false.
std::optional<std::string> CutTo83(std::string_view component, bool wildcards);

// "NAME.EXT" in the 11-character form "NAME    EXT"; * fills the rest of its part with ?. "." and ".."
// keep their dots.
std::string ToName11(std::string_view name);
// The 11-character form back to "NAME.EXT": trailing blanks of each part dropped, no dot without an
// extension.
std::string FromName11(std::string_view name11);
// A blank-padded (or cut) 11-character field of what a file control block holds.
std::string Pad11(std::string_view text);
// DOS matching of two 11-character names: ? in the pattern takes any character, a blank included.
bool Match11(std::string_view pattern11, std::string_view name11);

// The names shown for the entries of one host folder, the host names given in ascending byte order.
// An exact upper-case 8.3 host name shows itself. A name that upper-cases to a valid 8.3 name shows that
// name unless an exact upper-case twin has it (of several such twins the bytewise-first). Every other
// name, device names among them, gets an alias "BASE~XX.EXT" made from a hash of the whole host name, so
// that other files coming and going do not move it; when two names hash to one alias the bytewise-first
// keeps it and the other takes its next hash round. The names are unique.
std::vector<std::string> ShownNames(const std::vector<std::string>& sortedHostNames);

// The DOS devices a name can stand for, with any extension: CON, NUL, AUX, COM1..COM4, PRN and
// LPT1..LPT3.
struct Device {
  enum class Kind { kConsole, kNull, kSerial, kPrinter };
  Kind kind;
  int port;  // 0 = COM1 or LPT1; AUX is COM1 and PRN is LPT1
  bool operator==(const Device&) const = default;
};
// The device that a name (any case, with or without extension) stands for.
std::optional<Device> DeviceNamed(std::string_view name);

}  // namespace machine::dos_names
