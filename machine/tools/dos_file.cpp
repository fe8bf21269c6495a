#include "machine/tools/dos_file.h"

#include <algorithm>
#include <vector>

namespace machine {

namespace {
constexpr uint16_t kPiece = 0x8000;
}  // namespace

std::string DirectoryOf(const std::string& path) {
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

bool ReplaceWhole(Dos& dos, const std::string& path, const std::string& data,
                  const std::string& temporaryName, const ReplaceOptions& options) {
  const std::string temporary = DirectoryOf(path) + temporaryName;
  uint16_t handle = 0;
  if (dos.Create(temporary, 0, handle) != 0) return false;
  bool written = true;
  for (size_t at = 0; written && at < data.size(); at += kPiece) {
    const uint16_t count = static_cast<uint16_t>(std::min<size_t>(kPiece, data.size() - at));
    uint16_t done = 0;
    written = dos.Write(handle, data.data() + at, count, done) == 0 && done == count;
  }
  if (written && options.stamp)
    written = dos.SetFileTime(handle, options.stamp->first, options.stamp->second) == 0;
  written = dos.Close(handle) == 0 && written;
  if (!written ||
      !(options.putInPlace ? options.putInPlace(temporary) : dos.ReplaceFile(temporary, path) == 0)) {
    dos.Delete(temporary);
    return false;
  }
  return true;
}

}  // namespace machine
