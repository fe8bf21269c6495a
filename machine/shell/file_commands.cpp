// TYPE, COPY, DEL, REN, MD and RD through the machine's DOS, with the messages DOS prints.
#include "machine/shell/file_commands.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "machine/dos/dos_names.h"
#include "machine/pc.h"
#include "machine/shell/command_line.h"
#include "machine/shell/console.h"
#include "machine/shell/file_paths.h"

namespace machine {

namespace {

constexpr uint16_t kPiece = 0x8000;

void Say(Pc& pc, std::string_view text) {
  console::WriteLine(pc, text);
}

// The parameters of a command that takes `fewest` to `most` of them (switches are not looked at);
// nothing after DOS's message.
std::optional<std::vector<std::string>> Take(Pc& pc, std::string_view arguments, size_t fewest, size_t most) {
  std::string switches;
  std::vector<std::string> parameters = file_paths::Parameters(arguments, switches);
  if (parameters.size() < fewest) {
    Say(pc, "Required parameter missing");
    return std::nullopt;
  }
  if (parameters.size() > most) {
    Say(pc, "Too many parameters");
    return std::nullopt;
  }
  return parameters;
}

void SayCopied(Pc& pc, int count) {
  Say(pc, "        " + std::to_string(count) + " file(s) copied");
}

// How a copy ended, and DOS's message for it.
enum class CopyResult { kCopied, kCannotRead, kCannotCreate, kDiskFull, kAccessDenied };

const char* CopyMessage(CopyResult result) {
  switch (result) {
    case CopyResult::kCopied:
      return "";
    case CopyResult::kCannotRead:
      return "File not found";
    case CopyResult::kCannotCreate:
      return "File creation error";
    case CopyResult::kDiskFull:
      return "Insufficient disk space";
    case CopyResult::kAccessDenied:
      return "Access denied";
  }
  return "";
}

// A name in `directory` that is free, for a new file written in full before it takes its place.
std::string TemporaryName(Dos& dos, const std::string& directory) {
  for (int n = 0;; ++n) {
    const std::string name = directory + "COPY" + std::to_string(n) + ".$$$";
    uint16_t attributes = 0;
    if (dos.GetAttributes(name, attributes) != 0) return name;
  }
}

// Appends the file `source` to the open `target`.
CopyResult Append(Dos& dos, const std::string& source, uint16_t target, bool keepTime) {
  uint16_t handle = 0;
  if (const uint16_t code = dos.Open(source, open_mode::kRead, handle)) {
    return code == dos_error::kAccessDenied ? CopyResult::kAccessDenied : CopyResult::kCannotRead;
  }
  std::string buffer(kPiece, '\0');
  CopyResult result = CopyResult::kCopied;
  for (;;) {
    uint16_t got = 0, wrote = 0;
    if (dos.Read(handle, buffer.data(), kPiece, got) != 0) {
      result = CopyResult::kCannotRead;
      break;
    }
    if (got == 0) break;
    if (dos.Write(target, buffer.data(), got, wrote) != 0 || wrote != got) {
      result = CopyResult::kDiskFull;
      break;
    }
  }
  uint16_t time = 0, date = 0;
  if (result == CopyResult::kCopied && keepTime && dos.GetFileTime(handle, time, date) == 0) {
    dos.SetFileTime(target, time, date);
  }
  dos.Close(handle);
  return result;
}

// The device a path names ("PRN", "LPT1:", "C:\\NUL"), if it names one.
bool IsDevice(std::string_view path) {
  if (path.size() > 2 && path.back() == ':') path.remove_suffix(1);
  const std::optional<std::string> name = dos_names::CutTo83(command_line::NamePart(path), false);
  return name && dos_names::DeviceNamed(*name);
}

// Writes `target` with what `fill` writes into the open handle. A file is written in full beside it and
// then put in its place, so a failed copy leaves what was there; a device is written to directly.
CopyResult WriteTarget(Dos& dos, const std::string& target, const std::function<CopyResult(uint16_t)>& fill) {
  uint16_t handle = 0;
  if (IsDevice(target)) {
    if (dos.Create(target, 0, handle) != 0) return CopyResult::kCannotCreate;
    const CopyResult result = fill(handle);
    dos.Close(handle);
    return result;
  }
  const std::string temporary = TemporaryName(dos, command_line::DirectoryPart(target));
  if (dos.Create(temporary, 0, handle) != 0) return CopyResult::kCannotCreate;
  CopyResult result = fill(handle);
  if (dos.Close(handle) != 0 && result == CopyResult::kCopied) result = CopyResult::kDiskFull;
  if (result != CopyResult::kCopied) {
    dos.Delete(temporary);
    return result;
  }
  return dos.ReplaceFile(temporary, target) == 0 ? CopyResult::kCopied : CopyResult::kAccessDenied;
}

// Copies `sources` one after the other into `target`; a single file keeps its date and time.
CopyResult CopyInto(Dos& dos, const std::vector<std::string>& sources, const std::string& target) {
  return WriteTarget(dos, target, [&](uint16_t handle) {
    for (const std::string& source : sources) {
      const CopyResult result = Append(dos, source, handle, sources.size() == 1);
      if (result != CopyResult::kCopied) return result;
    }
    return CopyResult::kCopied;
  });
}

// COPY CON: lines typed at the keyboard until Ctrl+Z or F6 go into `target`; Ctrl+C copies nothing.
int CopyFromConsole(Pc& pc, const std::string& target) {
  std::string text;
  for (;;) {
    const console::TypedLine line = console::ReadLine(pc);
    if (line.end == console::TypedLine::End::kBreak) return 1;
    text += line.text;
    if (line.end == console::TypedLine::End::kEndOfFile) break;
    text += "\r\n";
  }
  const CopyResult result = WriteTarget(pc.dos(), target, [&](uint16_t handle) {
    uint16_t wrote = 0;
    for (size_t at = 0; at < text.size(); at += wrote) {
      const auto count = static_cast<uint16_t>(std::min<size_t>(text.size() - at, kPiece));
      if (pc.dos().Write(handle, text.data() + at, count, wrote) != 0 || wrote != count) {
        return CopyResult::kDiskFull;
      }
    }
    return CopyResult::kCopied;
  });
  if (result != CopyResult::kCopied) Say(pc, CopyMessage(result));
  SayCopied(pc, result == CopyResult::kCopied ? 1 : 0);
  return result == CopyResult::kCopied ? 0 : 1;
}

}  // namespace

int TypeCommand(Pc& pc, std::string_view arguments) {
  const auto parameters = Take(pc, arguments, 1, 1);
  if (!parameters) return 1;
  Dos& dos = pc.dos();
  uint16_t handle = 0;
  if (const uint16_t code = dos.Open(parameters->front(), open_mode::kRead, handle)) {
    Say(pc, file_paths::NotFoundMessage(code));
    return 1;
  }
  // Only what the file holds now is shown, so "TYPE X >> X" ends instead of reading what it appends.
  uint32_t size = 0, start = 0;
  uint64_t left = UINT64_MAX;
  if (dos.Seek(handle, seek_origin::kEnd, 0, size) == 0 &&
      dos.Seek(handle, seek_origin::kStart, 0, start) == 0) {
    left = size;
  }
  std::string buffer(kPiece, '\0');
  uint16_t got = 0;
  while (left > 0 &&
         dos.Read(handle, buffer.data(), static_cast<uint16_t>(std::min<uint64_t>(left, kPiece)), got) == 0 &&
         got > 0) {
    left -= got;
    const std::string_view piece(buffer.data(), got);
    const size_t end = piece.find('\x1A');  // a text ends at Ctrl+Z
    console::Write(pc, piece.substr(0, end));
    if (end != std::string_view::npos) break;
  }
  dos.Close(handle);
  return 0;
}

int CopyCommand(Pc& pc, std::string_view arguments) {
  const auto parameters = Take(pc, arguments, 1, 2);
  if (!parameters) return 1;
  Dos& dos = pc.dos();
  // "A+B" joins files; each part may hold wildcards. The files found, with the directory they are in.
  const std::string& source = parameters->front();
  if (dos_names::UpperAscii(source) == "CON" || dos_names::UpperAscii(source) == "CON:") {
    if (parameters->size() < 2) {
      Say(pc, "Required parameter missing");
      return 1;
    }
    return CopyFromConsole(pc, (*parameters)[1]);
  }
  std::vector<std::string> parts;
  for (size_t start = 0; start <= source.size();) {
    const size_t plus = std::min(source.find('+', start), source.size());
    if (plus > start) parts.push_back(source.substr(start, plus - start));
    start = plus + 1;
  }
  std::vector<std::string> sources;
  bool namesShown = parts.size() > 1;
  for (const std::string& part : parts) {
    const std::string spec = file_paths::SearchSpec(dos, part);
    const std::string directory = file_paths::SearchDirectory(dos, part);
    namesShown = namesShown || spec != part || dos_names::HasWildcards(part);
    uint16_t code = 0;
    const std::vector<FindData> found = file_paths::FindAll(dos, spec, 0, code);
    if (found.empty()) {
      Say(pc, file_paths::NotFoundMessage(code));
      SayCopied(pc, 0);
      return 1;
    }
    for (const FindData& entry : found) sources.push_back(directory + entry.name);
  }
  // Into a directory each file keeps its name; onto a name with wildcards each takes its own; onto one
  // file name several files are joined, as DOS does ("COPY A+B" joins B onto A).
  std::string target = parameters->size() > 1 ? (*parameters)[1] : std::string();
  if (target.empty() && parts.size() > 1) target = parts.front();
  const bool intoDirectory = target.empty() || file_paths::IsDirectory(dos, target);
  const std::string targetDirectory =
      intoDirectory ? file_paths::WithSlash(target) : command_line::DirectoryPart(target);
  const std::string targetName = command_line::NamePart(target);
  const bool joined = !intoDirectory && !dos_names::HasWildcards(targetName) && sources.size() > 1;

  int copied = 0;
  for (const std::string& from : sources) {
    if (namesShown) Say(pc, from);
    if (joined) continue;
    const std::string name = command_line::NamePart(from);
    const std::string to =
        targetDirectory + (intoDirectory ? name : command_line::ApplyWildcards(name, targetName));
    bool same = false;
    if (dos.SameFile(from, to, same) == 0 && same) {
      Say(pc, "File cannot be copied onto itself");
      continue;
    }
    const CopyResult result = CopyInto(dos, {from}, to);
    if (result != CopyResult::kCopied) {
      Say(pc, CopyMessage(result));
      SayCopied(pc, copied);
      return 1;
    }
    ++copied;
  }
  if (joined) {
    const CopyResult result = CopyInto(dos, sources, target);
    if (result != CopyResult::kCopied) Say(pc, CopyMessage(result));
    copied = result == CopyResult::kCopied ? 1 : 0;
  }
  SayCopied(pc, copied);
  return copied > 0 ? 0 : 1;
}

int DeleteCommand(Pc& pc, std::string_view arguments) {
  const auto parameters = Take(pc, arguments, 1, 1);
  if (!parameters) return 1;
  Dos& dos = pc.dos();
  const std::string& path = parameters->front();
  const std::string spec = file_paths::SearchSpec(dos, path);
  const std::string directory = file_paths::SearchDirectory(dos, path);
  if (dos_names::ToName11(command_line::NamePart(spec)) == std::string(11, '?')) {
    console::Write(pc, "All files in directory will be deleted!\r\nAre you sure (Y/N)?",
                   console::kStandardError);
    const console::TypedLine answer = console::ReadLine(pc);
    if (!answer.text.starts_with('Y') && !answer.text.starts_with('y')) return 0;
  }
  uint16_t searched = 0;
  const std::vector<FindData> found = file_paths::FindAll(dos, spec, 0, searched);
  if (found.empty()) {
    Say(pc, file_paths::NotFoundMessage(searched));
    return 1;
  }
  int code = 0;
  for (const FindData& entry : found) {
    if (dos.Delete(directory + entry.name) != 0) {
      Say(pc, "Access denied");
      code = 1;
    }
  }
  return code;
}

int RenameCommand(Pc& pc, std::string_view arguments) {
  const auto parameters = Take(pc, arguments, 2, 2);
  if (!parameters) return 1;
  Dos& dos = pc.dos();
  const std::string& from = parameters->front();
  const std::string& to = (*parameters)[1];
  if (to.find_first_of("\\:") != std::string::npos) {
    Say(pc, "Invalid parameter");
    return 1;
  }
  const std::string directory = command_line::DirectoryPart(from);
  uint16_t searched = 0;
  const std::vector<FindData> found = file_paths::FindAll(dos, from, 0, searched);
  int code = found.empty() ? 1 : 0;
  for (const FindData& entry : found) {
    const std::string name = command_line::ApplyWildcards(entry.name, to);
    if (dos.Rename(directory + entry.name, directory + name) != 0) code = 1;
  }
  if (code) Say(pc, "Duplicate file name or file not found");
  return code;
}

int MakeDirectoryCommand(Pc& pc, std::string_view arguments) {
  const auto parameters = Take(pc, arguments, 1, 1);
  if (!parameters) return 1;
  if (pc.dos().MakeDirectory(parameters->front()) != 0) {
    Say(pc, "Unable to create directory");
    return 1;
  }
  return 0;
}

int RemoveDirectoryCommand(Pc& pc, std::string_view arguments) {
  const auto parameters = Take(pc, arguments, 1, 1);
  if (!parameters) return 1;
  if (pc.dos().RemoveDirectory(parameters->front()) != 0) {
    Say(pc, "Invalid path, not directory,\r\nor directory not empty");
    return 1;
  }
  return 0;
}

}  // namespace machine
