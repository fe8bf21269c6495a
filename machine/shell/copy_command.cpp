// COPY through the machine's DOS: wildcards, joined files, typed text from CON and devices as targets,
// with the messages DOS prints. A file is replaced only once its copy is written in full.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "machine/dos/dos_names.h"
#include "machine/pc.h"
#include "machine/shell/command_line.h"
#include "machine/shell/console.h"
#include "machine/shell/file_commands.h"
#include "machine/shell/file_paths.h"

namespace machine {

namespace {

constexpr uint16_t kPiece = 0x8000;

void SayCopied(Pc& pc, int count) {
  console::WriteLine(pc, "        " + std::to_string(count) + " file(s) copied");
}

// How a copy ended, and DOS's message for it. A write that failed (not one cut short by a full disk)
// is told by the critical error it met: a printer that is not ready, a write-protected diskette.
enum class CopyResult { kCopied, kCannotRead, kCannotCreate, kDiskFull, kWriteFailed, kAccessDenied };

std::string_view CopyMessage(Dos& dos, CopyResult result) {
  switch (result) {
    case CopyResult::kCopied:
      return "";
    case CopyResult::kCannotRead:
      return "File not found";
    case CopyResult::kCannotCreate:
      return "File creation error";
    case CopyResult::kDiskFull:
      return "Insufficient disk space";
    case CopyResult::kWriteFailed:
      return console::WriteErrorMessage(dos.GetExtendedError().code);
    case CopyResult::kAccessDenied:
      return "Access denied";
  }
  return "";
}

// Writes `count` bytes to the open `target`.
CopyResult WriteOut(Dos& dos, uint16_t target, const char* data, uint16_t count) {
  uint16_t wrote = 0;
  if (dos.Write(target, data, count, wrote) != 0) return CopyResult::kWriteFailed;
  return wrote == count ? CopyResult::kCopied : CopyResult::kDiskFull;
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
    uint16_t got = 0;
    if (dos.Read(handle, buffer.data(), kPiece, got) != 0) {
      result = CopyResult::kCannotRead;
      break;
    }
    if (got == 0) break;
    result = WriteOut(dos, target, buffer.data(), got);
    if (result != CopyResult::kCopied) break;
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
    for (size_t at = 0; at < text.size(); at += kPiece) {
      const auto count = static_cast<uint16_t>(std::min<size_t>(text.size() - at, kPiece));
      const CopyResult written = WriteOut(pc.dos(), handle, text.data() + at, count);
      if (written != CopyResult::kCopied) return written;
    }
    return CopyResult::kCopied;
  });
  if (result != CopyResult::kCopied) console::WriteLine(pc, CopyMessage(pc.dos(), result));
  SayCopied(pc, result == CopyResult::kCopied ? 1 : 0);
  return result == CopyResult::kCopied ? 0 : 1;
}

}  // namespace

int CopyCommand(Pc& pc, std::string_view arguments) {
  const auto parameters = file_paths::TakeParameters(pc, arguments, 1, 2);
  if (!parameters) return 1;
  Dos& dos = pc.dos();
  // "A+B" joins files; each part may hold wildcards. The files found, with the directory they are in.
  const std::string& source = parameters->front();
  if (dos_names::UpperAscii(source) == "CON" || dos_names::UpperAscii(source) == "CON:") {
    if (parameters->size() < 2) {
      console::WriteLine(pc, "Required parameter missing");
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
      console::WriteLine(pc, file_paths::NotFoundMessage(code));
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
    if (namesShown) console::WriteLine(pc, from);
    if (joined) continue;
    const std::string name = command_line::NamePart(from);
    const std::string to =
        targetDirectory + (intoDirectory ? name : command_line::ApplyWildcards(name, targetName));
    bool same = false;
    if (dos.SameFile(from, to, same) == 0 && same) {
      console::WriteLine(pc, "File cannot be copied onto itself");
      continue;
    }
    const CopyResult result = CopyInto(dos, {from}, to);
    if (result != CopyResult::kCopied) {
      console::WriteLine(pc, CopyMessage(pc.dos(), result));
      SayCopied(pc, copied);
      return 1;
    }
    ++copied;
  }
  if (joined) {
    const CopyResult result = CopyInto(dos, sources, target);
    if (result != CopyResult::kCopied) console::WriteLine(pc, CopyMessage(pc.dos(), result));
    copied = result == CopyResult::kCopied ? 1 : 0;
  }
  SayCopied(pc, copied);
  return copied > 0 ? 0 : 1;
}

}  // namespace machine
