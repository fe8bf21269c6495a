/*
 * Cuts a command's arguments into parameters and switches and turns the paths among them into what
 * a DOS search needs. IsDirectory decides how a path is read: SearchSpec then gives the pattern to
 * search, and SearchDirectory the prefix a command puts before each name that FindAll returns.
 * Both should be given the path as typed, so that pattern and prefix agree. Nothing is kept
 * between calls, but relative paths depend on the current drive and directories that DOS holds at
 * that moment.
 */
#include "machine/shell/file_paths.h"

#include <algorithm>
#include <cctype>

#include "machine/dos/dos_names.h"
#include "machine/shell/command_line.h"
#include "machine/shell/console.h"

namespace machine::file_paths {

namespace {

// "*.TXT/W/P" gives the parameter "*.TXT" and the switches "WP".
std::vector<std::string> Parameters(std::string_view arguments, std::string& switches) {
  std::vector<std::string> parameters;
  for (const std::string& word : command_line::Words(arguments)) {
    // A switch may follow a parameter with no blank between ("DIR *.TXT/W").
    size_t slash = word.find('/');
    // A word that starts with a slash holds no parameter; one without a slash is taken whole, as
    // substr stops at its end.
    if (slash != 0) parameters.push_back(word.substr(0, slash));
    while (slash != std::string::npos) {
      const size_t next = word.find('/', slash + 1);
      switches += dos_names::UpperAscii(word.substr(slash + 1, next - slash - 1));
      slash = next;
    }
  }
  return parameters;
}

}  // namespace

// The message is already printed when nothing is returned, so a caller only has to give up. The
// switches are filled in even then.
std::optional<std::vector<std::string>> TakeParameters(Pc& pc, std::string_view arguments, size_t fewest,
                                                       size_t most, std::string* switches) {
  std::string found;
  std::vector<std::string> parameters = Parameters(arguments, found);
  if (switches) *switches = found;
  if (parameters.size() < fewest) {
    console::WriteLine(pc, "Required parameter missing");
    return std::nullopt;
  }
  if (parameters.size() > most) {
    console::WriteLine(pc, "Too many parameters");
    return std::nullopt;
  }
  return parameters;
}

bool IsDirectory(Dos& dos, std::string_view path) {
  if (path.empty()) return false;
  // "X:" and "X:\" are a drive's current directory and its root, "\" the current drive's root.
  const bool hasDrive = path.size() >= 2 && path[1] == ':';
  const std::string_view afterDrive = hasDrive ? path.substr(2) : path;
  if (afterDrive.empty() || afterDrive == "\\") {
    // Drive 0 means the current one and A is 1. A root has no directory entry to ask about, so
    // getting the drive's current directory serves as the test that it exists.
    const uint8_t drive =
        hasDrive ? static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(path[0])) - 'A' + 1) : 0;
    std::string current;
    return dos.GetCurrentDirectory(drive, current) == 0;
  }
  std::string directory(path);
  if (directory.back() == '\\') directory.pop_back();
  uint16_t attributes = 0;
  return dos.GetAttributes(directory, attributes) == 0 && (attributes & attr::kDirectory);
}

// "C:" gets no backslash, because "C:\" would mean the root and not the drive's current directory.
std::string WithSlash(std::string_view path) {
  if (path.empty() || path.back() == ':' || path.back() == '\\') return std::string(path);
  return std::string(path) + "\\";
}

std::string SearchSpec(Dos& dos, std::string_view path) {
  if (path.empty()) return "*.*";
  if (IsDirectory(dos, path)) return WithSlash(path) + "*.*";
  return std::string(path);
}

// For a directory "WORK" the result is "WORK\"; DirectoryPart alone would take WORK for a file
// name.
std::string SearchDirectory(Dos& dos, std::string_view spec) {
  return IsDirectory(dos, spec) ? WithSlash(spec) : command_line::DirectoryPart(spec);
}

// With ORBA current on C, "..\WORK\*.TXT" starts from ORBA, drops it at ".." and adds WORK, giving
// "C:\WORK".
std::string FullDirectory(Dos& dos, std::string_view spec) {
  std::string directory = command_line::DirectoryPart(spec);
  // CurrentDrive counts A as 0 while GetCurrentDirectory counts it as 1, hence the + 1 below.
  uint8_t drive = dos.CurrentDrive();
  if (directory.size() >= 2 && directory[1] == ':') {
    drive = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(directory[0])) - 'A');
    directory.erase(0, 2);
  }
  std::string current;
  if (dos.GetCurrentDirectory(static_cast<uint8_t>(drive + 1), current) != 0) return {};
  // The parts of the current directory, then those of the path given ("." stays, ".." goes up).
  std::vector<std::string> parts;
  const auto add = [&parts](std::string_view path) {
    size_t start = 0;
    while (start < path.size()) {
      const size_t end = std::min(path.find('\\', start), path.size());
      const std::string part = dos_names::UpperAscii(path.substr(start, end - start));
      if (part == "..") {
        // At the root ".." has nothing to remove and is passed over.
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.push_back(part);
      }
      start = end + 1;
    }
  };
  // A path without a leading backslash starts from its own drive's current directory, also after a
  // drive letter ("C:WORK\").
  if (directory.empty() || directory.front() != '\\') add(current);
  add(directory);
  std::string full = std::string(1, static_cast<char>('A' + drive)) + ":";
  for (const std::string& part : parts) full += "\\" + part;
  // The root keeps its backslash and other directories end without one, so the first three
  // characters are the root in either case; DIR takes them for the label search.
  return parts.empty() ? full + "\\" : full;
}

std::vector<FindData> FindAll(Dos& dos, std::string_view spec, uint8_t attributes, uint16_t& code) {
  std::vector<FindData> found;
  FindData entry;
  code = dos.FindFirst(spec, attributes, entry);
  // The same `entry` goes back into each FindNext, which gets nothing else to continue from.
  // `next` carries the later codes, so `code` stays the find first's and not the one that ended
  // the search.
  for (uint16_t next = code; next == 0; next = dos.FindNext(entry)) found.push_back(entry);
  return found;
}

const char* NotFoundMessage(uint16_t code) {
  return code == dos_error::kAccessDenied ? "Access denied" : "File not found";
}

std::string WithCommas(uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when a multiple of three digits is left: in 1234567 before the 2
    // and the 5. The test on `i` keeps one from the front of 123456.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

}  // namespace machine::file_paths
