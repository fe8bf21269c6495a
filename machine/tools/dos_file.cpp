/*
 * Reads and writes files through DOS handles in 32 KB pieces and replaces files without exposing
 * half-written contents. The replacing functions write a temporary in the target's directory and
 * put it in place only after every write and the close succeeded. Text for standard output takes
 * the same piecewise path.
 */
#include "machine/tools/dos_file.h"

#include <algorithm>
#include <vector>

namespace machine {

namespace {
constexpr uint16_t kPiece = 0x8000;
}  // namespace

std::string DirectoryOf(const std::string& path) {
  // A bare name gives "", which leaves the temporary in the current directory; "A:X.TXT" gives
  // "A:".
  const size_t slash = path.find_last_of("\\:");
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::optional<std::string> ReadWhole(Dos& dos, const std::string& path) {
  uint16_t handle = 0;
  if (dos.Open(path, open_mode::kRead, handle) != 0) return std::nullopt;
  std::string data;
  std::vector<char> buffer(kPiece);
  bool failed = false;
  for (;;) {
    uint16_t done = 0;
    if (dos.Read(handle, buffer.data(), kPiece, done) != 0) failed = true;
    if (failed || done == 0) break;
    data.append(buffer.data(), done);
  }
  dos.Close(handle);
  if (failed) return std::nullopt;
  return data;
}

bool WriteAll(Dos& dos, uint16_t handle, const char* data, size_t size) {
  // 70000 bytes go out as 32768, 32768 and 4464. A short count is a failure too, since DOS reports
  // a full disk that way. Size 0 makes no call, as a DOS write of 0 bytes would set the file's
  // length.
  for (size_t at = 0; at < size; at += kPiece) {
    const uint16_t count = static_cast<uint16_t>(std::min<size_t>(kPiece, size - at));
    uint16_t done = 0;
    if (dos.Write(handle, data + at, count, done) != 0 || done != count) return false;
  }
  return true;
}

void Print(Dos& dos, const std::string& line) {
  Say(dos, line + "\r\n");
}

void Say(Dos& dos, const std::string& text) {
  constexpr uint16_t kStandardOutput = 1;
  WriteAll(dos, kStandardOutput, text.data(), text.size());
}

bool ReplaceStreamed(Dos& dos, const std::string& path, const std::string& temporaryName,
                     const std::function<bool(const Sink&)>& fill, const ReplaceOptions& options) {
  const std::string temporary = DirectoryOf(path) + temporaryName;
  uint16_t handle = 0;
  if (dos.Create(temporary, 0, handle) != 0) return false;
  bool written = fill([&](const char* data, size_t size) { return WriteAll(dos, handle, data, size); });
  // The stamp is set through the handle, so it must come before the close.
  if (written && options.stamp)
    written = dos.SetFileTime(handle, options.stamp->first, options.stamp->second) == 0;
  // Close stands first in the condition so that the handle is released even when writing failed.
  written = dos.Close(handle) == 0 && written;
  if (!written ||
      !(options.putInPlace ? options.putInPlace(temporary) : dos.ReplaceFile(temporary, path) == 0)) {
    dos.Delete(temporary);
    return false;
  }
  return true;
}

bool ReplaceWhole(Dos& dos, const std::string& path, const std::string& data,
                  const std::string& temporaryName, const ReplaceOptions& options) {
  return ReplaceStreamed(
      dos, path, temporaryName, [&](const Sink& sink) { return sink(data.data(), data.size()); }, options);
}

}  // namespace machine
