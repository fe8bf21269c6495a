// What the file commands share: their parameters and switches, directories and search specs as DOS's
// commands read them, the matches of a search, and figures with thousands separators.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/dos/dos.h"

namespace machine {
class Pc;
}

namespace machine::file_paths {

// The parameters of a command that takes `fewest` to `most` of them, its switches ("/W" gives "W", in
// upper case; a switch may follow a parameter with no blank) to `switches` when given; nothing after DOS's
// message ("Required parameter missing", "Too many parameters").
std::optional<std::vector<std::string>> TakeParameters(Pc& pc, std::string_view arguments, size_t fewest,
                                                       size_t most, std::string* switches = nullptr);

// Whether `path` names a directory (a drive's root, "X:", ".", ".." and "\" included).
bool IsDirectory(Dos& dos, std::string_view path);
// `path` with one "\" at its end, unless it is empty or ends in ":" or "\".
std::string WithSlash(std::string_view path);
// What a command searches for `path`: all files for nothing, a drive or a directory; the path itself
// otherwise.
std::string SearchSpec(Dos& dos, std::string_view path);
// The directory a search spec searches ("C:\WORK\" of "C:\WORK\*.TXT", "" of "*.TXT").
std::string SearchDirectory(Dos& dos, std::string_view spec);
// The directory of a spec in full, as DIR names it ("C:\WORK"); "" when its drive is not there.
std::string FullDirectory(Dos& dos, std::string_view spec);

// Every entry a find first/next gives for `spec` with `attributes`, in the order it gives them; `code` is
// the find first's.
std::vector<FindData> FindAll(Dos& dos, std::string_view spec, uint8_t attributes, uint16_t& code);
// What the commands say for a drive letter that names no drive.
constexpr char kInvalidDriveMessage[] = "Invalid drive";

// DOS's message when a file could not be found or opened: a folder or file the host will not let be
// read is "Access denied", not a missing one.
const char* NotFoundMessage(uint16_t code);

// 1234567 as "1,234,567".
std::string WithCommas(uint64_t value);

}  // namespace machine::file_paths
