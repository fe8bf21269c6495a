#include "common/tree_files.h"

#include <algorithm>
#include <cctype>

#include "common/dos_services.h"
#include "common/font.h"
#include "common/line_forms.h"
#include "common/strings.h"
#include "machine/pc.h"

namespace {

constexpr int kTreeLevels = 8;
constexpr char kIndent[] = "     ";
constexpr char kLeftTee = '\xC3';
constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';
constexpr char kBottomLeft = '\xC0';

bool IsDriveC(const std::string& drive) {
  return !drive.empty() && UpperCaseLetter(drive[0]) == 'C';
}

// The part of a list line from its first "\" on (the drive dropped); the whole line when it has none.
std::string FromFirstBackslash(const std::string& line) {
  const size_t slash = line.find('\\');
  return slash == std::string::npos ? line : line.substr(slash);
}

void RootAlone(TreeTable& tree, int32_t& treeSize) {
  tree.resize(1);
  tree.emplace_back(kRootTreeLine);
  treeSize = 2;
}

// The TreeLines of drive C:'s list up to its first empty line, as its image holds them; none when the
// list cannot be read.
std::vector<std::string> TreeLinesOfDriveCList(Program& prog) {
  std::vector<std::string> lines;
  TextReader reader(prog);
  if (OpenTextFile(reader, kDriveCListFile) == 0) return lines;
  std::string line;
  while (EndOfText(reader) == 0) {
    WholeLine(reader, line);
    if (line.empty()) break;
    lines.push_back(BuildTreeLine(line));
  }
  CloseTextFile(reader);
  return lines;
}

}  // namespace

bool IsListLineOfDrive(const std::string& line, char letter) {
  return line.size() >= 3 && UpperCaseLetter(line[0]) == UpperCaseLetter(letter) && line[1] == ':' &&
         line[2] == '\\';
}

std::string DirectoryListFile(const std::string& drive) {
  return IsDriveC(drive) ? kDriveCListFile : kOtherDriveListFile;
}

std::string BuildTreeLine(const std::string& listLine) {
  const std::string kept = FromFirstBackslash(listLine);
  std::string line = std::string(kIndent) + kLeftTee + kHorizontal;
  line.append(kept, kept.starts_with('\\') ? 1 : 0);
  // Each "\" left stands after the name of a parent: everything before it becomes the vertical line and
  // blanks under that name, ending in the corner that leads to the child. The "\" at 1-based position m
  // gives m - 8 blanks, so the line keeps its length and is rewritten in place.
  for (int level = 0; level < kTreeLevels; ++level) {
    const size_t slash = line.find('\\');
    if (slash == std::string::npos) break;
    std::fill_n(line.begin(), slash - 1, ' ');
    line[sizeof kIndent - 1] = kVertical;
    line[slash - 1] = kBottomLeft;
    line[slash] = kHorizontal;
  }
  return line;
}

bool ScanOtherDrive(Program& prog, const char* scanner, const std::string& drive) {
  DeleteDosFile(prog, kOtherDriveListFile);
  return prog.pc.loader().Exec(std::string(scanner) + " " + drive + kOtherDriveListFile) == 0;
}

void LoadDriveTree(Program& prog, const std::string& drive, TreeTable& tree, int32_t& treeSize) {
  if (IsDriveC(drive)) {
    ReadTreeImage(prog, tree, treeSize);
    // The entries' paths are read back from the list. An image that was not replaced after the list's
    // last scan (read-only, or no room for it) would give its rows the paths of other directories: the
    // rows are then the list's own.
    const std::vector<std::string> lines = TreeLinesOfDriveCList(prog);
    if (!std::equal(tree.begin() + 2, tree.end(), lines.begin(), lines.end())) {
      RootAlone(tree, treeSize);
      tree.insert(tree.end(), lines.begin(), lines.end());
      treeSize = static_cast<int32_t>(tree.size());
    }
    return;
  }
  ScanDriveTree(prog, drive, tree, treeSize);
  LoadFont(prog, prog.settings.FontNumber);
}

void ReadTreeImage(Program& prog, TreeTable& tree, int32_t& treeSize) {
  RootAlone(tree, treeSize);
  TextReader reader(prog);
  if (OpenTextFile(reader, kDirectoryTreeImage) == 0) return;
  tree.resize(1);
  std::string line;
  while (EndOfText(reader) == 0) {
    WholeLine(reader, line);
    tree.push_back(line);
  }
  CloseTextFile(reader);
  if (tree.size() == 1) tree.emplace_back(kRootTreeLine);
  treeSize = static_cast<int32_t>(tree.size());
}

void ScanDriveTree(Program& prog, const std::string& drive, TreeTable& tree, int32_t& treeSize) {
  const bool scanned = ScanOtherDrive(prog, kTreeScanner, drive);

  RootAlone(tree, treeSize);
  // A list the scan did not write is an older one: the root alone rather than directories of the past.
  TextReader reader(prog);
  if (!scanned || OpenTextFile(reader, kOtherDriveListFile) == 0) return;
  std::string line;
  // A list the scan could not replace may hold another drive's lines: only this drive's are shown.
  while (EndOfText(reader) == 0) {
    WholeLine(reader, line);
    if (IsListLineOfDrive(line, drive[0])) tree.push_back(BuildTreeLine(line));
  }
  CloseTextFile(reader);
  treeSize = static_cast<int32_t>(tree.size());
}

void UpdateDirectoryTreeImage(Program& prog) {
  // Some programs name the output file with a backslash after the drive; the list is read from the
  // current directory in every program.
  const std::string target = prog.profile.treeScanTarget == TreeScanTarget::kRoot ? "C:\\" : "C:";
  prog.pc.loader().Exec(std::string(kTreeScanner) + " " + target + kDriveCListFile);

  TextWriter image;
  PlainLine(image, std::string(kRootTreeLine));
  for (const std::string& line : TreeLinesOfDriveCList(prog)) PlainLine(image, line);
  SaveTextFile(prog, kDirectoryTreeImage, image);
}

void GetTreePath(Program& prog, const TreeTable& tree, const std::string& chosenDrive,
                 const std::string& destinationDrive, int32_t entry, std::string& path) {
  path.clear();
  if (entry <= 1) return;
  const std::string& drive = !tree.empty() && tree[0] == "Two" ? destinationDrive : chosenDrive;
  TextReader reader(prog);
  if (OpenTextFile(reader, DirectoryListFile(drive)) == 0) return;
  // The entries of another drive's list are counted as the tree was built: its own lines only.
  const bool ownLinesOnly = !IsDriveC(drive);
  std::string field;
  for (int32_t count = 2; count <= entry && EndOfText(reader) == 0;) {
    InputField(reader, field);
    if (!ownLinesOnly || IsListLineOfDrive(field, drive[0])) ++count;
  }
  CloseTextFile(reader);
  path = FromFirstBackslash(field);
}
