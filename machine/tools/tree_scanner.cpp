#include "machine/tools/tree_scanner.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "machine/pc.h"
#include "machine/tools/dos_file.h"

namespace machine {

namespace {

constexpr size_t kLongestPath = 64;
constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr char kSortFile[] = "DIRSORT.DAT";
constexpr char kTemporaryName[] = "TREESCAN.$$$";

// What the command tail asks for: the drive ("C:") and the output file in the current directory.
struct ScanRequest {
  std::string drive;
  std::string output;
};

std::optional<ScanRequest> ParseTail(const std::string& tail) {
  const size_t start = tail.find_first_not_of(" \t");
  if (start == std::string::npos || tail.size() < start + 2) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(tail[start])));
  if (letter < 'A' || letter > 'Z' || tail[start + 1] != ':') return std::nullopt;
  std::string output = tail.substr(start + 2);
  if (output.starts_with('\\')) output.erase(0, 1);
  output.erase(output.find_last_not_of(" \t\r\n") + 1);
  if (output.empty()) return std::nullopt;
  return ScanRequest{std::string(1, letter) + ":", output};
}

// The file name part ("NAME") and extension ("EXT") of a shown name, for the sort by name.
std::pair<std::string, std::string> NameAndExtension(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return {name, ""};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// The lines of a scan: the directories below the drive's root depth-first, in find order or sorted by
// name. Links are not followed, and each host directory is listed once (a folder mounted twice, say).
class TreeScan {
 public:
  explicit TreeScan(bool sorted) : sorted_(sorted) {}

  bool Visit(WalkedDirectory& directory) {
    if (!visited_.insert({directory.device, directory.inode}).second) return false;
    const bool root = directory.path.ends_with('\\');
    if (!root) lines_ += directory.path + "\r\n";
    if (sorted_) {
      std::stable_sort(directory.subdirectories.begin(), directory.subdirectories.end(),
                       [](const std::string& a, const std::string& b) {
                         return NameAndExtension(a) < NameAndExtension(b);
                       });
    }
    // Everything below a path that is too long is longer still.
    const size_t prefix = directory.path.size() + (root ? 0 : 1);
    std::erase_if(directory.subdirectories,
                  [prefix](const std::string& name) { return prefix + name.size() > kLongestPath; });
    return true;
  }

  const std::string& Lines() const { return lines_; }

 private:
  bool sorted_;
  std::string lines_;
  std::set<std::pair<uint64_t, uint64_t>> visited_;
};

int ScanTree(Dos& dos, const std::string& tail) {
  const std::optional<ScanRequest> request = ParseTail(tail);
  if (!request) return 1;
  uint16_t attributes = 0;
  const bool sorted = dos.GetAttributes(kSortFile, attributes) == 0 && (attributes & attr::kDirectory) == 0;
  // The drive must be readable before anything is listed.
  std::string current;
  if (dos.GetCurrentDirectory(static_cast<uint8_t>(request->drive[0] - 'A' + 1), current) != 0) return 1;
  TreeScan scan(sorted);
  // Only a failing drive (a critical error, answered with "fail") stops the scan; a root that cannot be
  // listed has no directories.
  const uint16_t walked = dos.WalkDirectories(
      request->drive + "\\", [&scan](WalkedDirectory& directory) { return scan.Visit(directory); });
  if (walked == dos_error::kFailOnInt24) return 1;
  return ReplaceWhole(dos, request->output, scan.Lines(), kTemporaryName) ? 0 : 1;
}

// The scanner answers critical errors itself with "fail", so a drive that is not ready ends the scan
// without a prompt. The loader releases the handler and puts the previous one back when the scan ends.
int RunTreeScanner(Pc& pc, const std::string& tail) {
  pc.SetVector(kCriticalErrorVector, pc.AddHandler([](Regs& regs) { regs.set_al(critical_answer::kFail); }));
  return ScanTree(pc.dos(), tail);
}

}  // namespace

void RegisterTreeScanners(Loader& loader) {
  loader.Register("ORBA03.EXE", RunTreeScanner);
  loader.Register("TOLVSCAN.EXE", RunTreeScanner);
}

}  // namespace machine
