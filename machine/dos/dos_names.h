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

// The names shown for the entries of one host folder, the host names given in ascending byte order. A
// host name that fits 8.3 is shown upper-cased (of names equal but for case, the first wins); the others
// get aliases "BASE~N.EXT" with the lowest free N, handed out in the same order, so the same folder
// content always shows the same names.
std::vector<std::string> ShownNames(const std::vector<std::string>& sortedHostNames);

// The printer port (0 = LPT1) that a shown name stands for: LPT1, LPT2, LPT3 and PRN, with any extension.
std::optional<int> PrinterPort(std::string_view name);

}  // namespace machine::dos_names
