// The directory tree files: the DirectoryListFile a tree scanner writes (one full path a line, parents
// before their children, the root not listed), the DirectoryTreeImage of drive C: built from it, the
// TreeLine that draws one directory, and the tree table the tree screen shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/program.h"

// The DirectoryListFile of drive C: and of the last other drive scanned.
inline constexpr char kDriveCListFile[] = "CDIRTREE.001";
inline constexpr char kOtherDriveListFile[] = "DIRFILE1.DAT";
// The DirectoryTreeImage: the root line, then the TreeLine of each line of CDIRTREE.001.
inline constexpr char kDirectoryTreeImage[] = "CDIRTREE.002";
// Present: the scanner sorts the directories by name.
inline constexpr char kDirectorySortFile[] = "DIRSORT.DAT";

// "ROOT" followed by a horizontal line (196) and a top-right corner (191).
inline constexpr std::string_view kRootTreeLine = "ROOT\xC4\xBF";

// The tree table: element 1 the root line, elements 2 on the TreeLines; element 0 is "Two" when the
// tree is the destination drive's. It holds every directory of the drive; the loaders size it to the
// tree size and leave element 0 as it was.
using TreeTable = std::vector<std::string>;

// The tree scanners: the file manager's, the disk utilities' and the folder editor's, and the pick
// window's.
inline constexpr char kTreeScanner[] = "ORBA03";
inline constexpr char kPickTreeScanner[] = "TOLVSCAN";

// Whether a line of a DirectoryListFile names a directory of the drive letter ("D:\..." for 'D').
bool IsListLineOfDrive(const std::string& line, char letter);

// The DirectoryListFile of a drive ("C:" or "A:" ...): CDIRTREE.001 for C:, DIRFILE1.DAT otherwise.
std::string DirectoryListFile(const std::string& drive);

// Runs scanner on drive ("A:" ...) into DIRFILE1.DAT; true when the scanner reported success. The old
// list is deleted first, so a scan that fails leaves no list rather than another drive's.
bool ScanOtherDrive(Program& prog, const char* scanner, const std::string& drive);

// The TreeLine of a list line: a first-level directory is five blanks, a left tee (195), a horizontal
// line (196) and its name; a deeper one five blanks, a vertical line (179), a run of blanks that grows
// with the names above it, a bottom-left corner (192), 196 and its own name. Paths deeper than nine
// levels keep their remaining "\".
std::string BuildTreeLine(const std::string& listLine);

// Fills the tree table of drive ("C:" from the image, any other drive by a scan, after which the font is
// loaded again). Drive C:'s rows are built from its list instead when the image is not the list's (an
// image that could not be replaced), since the entries' paths are read from the list. treeSize is the
// number of the last element filled plus one.
void LoadDriveTree(Program& prog, const std::string& drive, TreeTable& tree, int32_t& treeSize);
// Reads CDIRTREE.002 into elements 1, 2, ... A missing or empty image gives the root line alone.
void ReadTreeImage(Program& prog, TreeTable& tree, int32_t& treeSize);
// Runs the scanner on drive into DIRFILE1.DAT and builds the tree from it. The old list is deleted
// first, so a scan that fails gives the root line alone, never another drive's directories.
void ScanDriveTree(Program& prog, const std::string& drive, TreeTable& tree, int32_t& treeSize);
// Rescans drive C: into CDIRTREE.001 and rebuilds CDIRTREE.002 from it, up to the first empty line. A
// missing list gives an image of the root line alone.
void UpdateDirectoryTreeImage(Program& prog);

// The path of tree entry n ("\DOS\TEMP"), read back from the list file of the tree's drive: the
// destination drive when tree[0] is "Two", else the chosen drive. Entry 1 (the root) and a missing list
// give an empty text; an entry past the list's end gives its last path.
void GetTreePath(Program& prog, const TreeTable& tree, const std::string& chosenDrive,
                 const std::string& destinationDrive, int32_t entry, std::string& path);
