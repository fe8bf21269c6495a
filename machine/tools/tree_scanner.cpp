#include "machine/tools/tree_scanner.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "machine/pc.h"
#include "machine/tools/dos_file.h"

namespace machine {

namespace {

constexpr size_t kLongestPath = 64;
constexpr uint8_t kDirectorySearch = attr::kDirectory | attr::kHidden | attr::kSystem;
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

class TreeScan {
 public:
  TreeScan(Dos& dos, bool sorted) : dos_(dos), sorted_(sorted) {}

  // Lists the directories below `directory` ("C:" for the root) depth-first; false when the drive
  // failed. Each host directory is listed once: a second way to one (a link back up, say) is left out.
  bool Walk(const std::string& directory) {
    std::vector<Child> children;
    if (!Children(directory, children)) return false;
    for (const Child& child : children) {
      const std::string path = directory + "\\" + child.name;
      // Everything below a path that is too long is longer still.
      if (path.size() > kLongestPath || !visited_.insert(child.identity).second) continue;
      lines_ += path + "\r\n";
      if (!Walk(path)) return false;
    }
    return true;
  }

  const std::string& Lines() const { return lines_; }

 private:
  struct Child {
    std::string name;
    std::pair<uint64_t, uint64_t> identity;  // the host directory's device and inode
  };

  // The subdirectories of `directory` in find order, or sorted by name. A directory that cannot be
  // searched has none; only a failing drive (a critical error, answered with "fail") stops the scan.
  bool Children(const std::string& directory, std::vector<Child>& children) {
    FindData dta;
    uint16_t result = dos_.FindFirst(directory + "\\*.*", kDirectorySearch, dta);
    if (result == 0) visited_.insert({dta.folderDevice, dta.folderInode});
    while (result == 0) {
      if ((dta.attributes & attr::kDirectory) != 0 && dta.name != "." && dta.name != "..") {
        children.push_back({dta.name, {dta.hostDevice, dta.hostInode}});
      }
      result = dos_.FindNext(dta);
    }
    if (result == dos_error::kFailOnInt24) return false;
    if (sorted_) {
      std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
        return NameAndExtension(a.name) < NameAndExtension(b.name);
      });
    }
    return true;
  }

  Dos& dos_;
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
  TreeScan scan(dos, sorted);
  if (!scan.Walk(request->drive)) return 1;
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
