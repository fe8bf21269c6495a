// The directory tree files: the tree line drawing, the image of drive C: built by a real scan, reading
// the image into the tree table, the scan of another drive, and the path of a tree entry.
#include "common/tree_files.h"

#include <gtest/gtest.h>

#include "common/tests/machine_fixture.h"
#include "machine/tools/tree_scanner.h"

namespace {

const std::string kIndent = "     ";
const std::string kTee = "\xC3\xC4";     // 195, 196
const std::string kVertical = "\xB3";    // 179
const std::string kCorner = "\xC0\xC4";  // 192, 196
const std::string kRoot = "ROOT\xC4\xBF";

// A deeper directory's tree line: the vertical line, blanks, the corner and its name.
std::string Nested(int blanks, const std::string& name) {
  // For a second-level directory, blanks is the length of its parent's name. Deeper down it is the
  // length of all the parents' names with the backslashes between them: UTIL\ARC gives 4 + 1 + 3 =
  // 8 for DOCS.
  return kIndent + kVertical + std::string(blanks, ' ') + kCorner + name;
}

TEST(BuildTreeLine, DrawsEachLevelUnderItsParentsNames) {
  struct Case {
    std::string listLine;
    std::string treeLine;
  };
  // The drive is dropped, so a path with or without one is drawn alike, and a line without a
  // backslash is taken whole as a first-level name. In the ten-level row, eight one-letter names
  // and the seven backslashes between them make the 15 blanks.
  const Case cases[] = {
      {"C:\\DOS", kIndent + kTee + "DOS"},
      {"C:\\DOS\\TEMP", Nested(3, "TEMP")},
      {"C:\\UTIL\\ARC\\DOCS", Nested(8, "DOCS")},
      {"A:\\UTIL\\ARC", Nested(4, "ARC")},
      {"\\WORK", kIndent + kTee + "WORK"},
      // Ten levels: eight replacements leave the last "\" in place; I, at level 9, stands after 15 blanks.
      {"C:\\A\\B\\C\\D\\E\\F\\G\\H\\I\\J", Nested(15, "I\\J")},
      {"NOSLASH", kIndent + kTee + "NOSLASH"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildTreeLine(c.listLine), c.treeLine) << c.listLine;
}

// Only the drive's letter decides, in either case. The other drives share one file, so a scan of
// D: replaces the list of A:.
TEST(DirectoryListFile, DriveCHasItsOwnList) {
  EXPECT_EQ(DirectoryListFile("C:"), "CDIRTREE.001");
  EXPECT_EQ(DirectoryListFile("c:"), "CDIRTREE.001");
  EXPECT_EQ(DirectoryListFile("A:"), "DIRFILE1.DAT");
  EXPECT_EQ(DirectoryListFile("D:"), "DIRFILE1.DAT");
}

// Gives each test a drive C: with a small directory tree, the scanners that list it, and an empty
// tree table. The list and image files are named without a path, so they land in the current
// directory, ORBA, where the tests read and write them from the host side.
class TreeFiles : public MachineFixture {
 protected:
  TreeFiles() {
    machine::RegisterTreeScanners(pc.loader());
    for (const char* path : {"ORBA", "UTIL/ARC/DOCS", "UTIL/ZIP", "DOS/TEMP"}) {
      std::filesystem::create_directories(root / path);
    }
    // The directory must exist before it can become the current one, so this follows the loop
    // above.
    pc.dos().ChangeDirectory("\\ORBA");
  }
  // A drive of its own beside C:'s folder.
  void MapDrive(char letter, std::initializer_list<const char*> directories) {
    // The folder stands next to root, not in it, so a scan of C: does not list the other drive's
    // directories.
    const std::filesystem::path folder = root.string() + "-" + letter;
    extraFolders.push_back(folder);
    for (const char* path : directories) std::filesystem::create_directories(folder / path);
    // Needed when the list of directories is empty, since the loop then creates nothing.
    std::filesystem::create_directories(folder);
    pc.dosControls().MapDrive(letter, {.folder = folder});
  }
  // These folders lie outside root, so removing root would not reach them.
  ~TreeFiles() override {
    for (const auto& folder : extraFolders) std::filesystem::remove_all(folder);
  }
  std::vector<std::filesystem::path> extraFolders;
  // Two empty elements, so a test can set elements 0 and 1 before anything is loaded.
  TreeTable tree = TreeTable(2);
  int32_t treeSize = 0;
};

TEST_F(TreeFiles, ImageOfDriveCFromScanIsByteExact) {
  UpdateDirectoryTreeImage(prog);
  EXPECT_EQ(ReadHostFile("ORBA/CDIRTREE.001"),
            "C:\\DOS\r\nC:\\DOS\\TEMP\r\nC:\\ORBA\r\nC:\\UTIL\r\nC:\\UTIL\\ARC\r\nC:\\UTIL\\ARC\\DOCS\r\n"
            "C:\\UTIL\\ZIP\r\n");
  const std::string image = ReadHostFile("ORBA/CDIRTREE.002");
  EXPECT_EQ(image, kRoot + "\r\n" +                   //
                       kIndent + kTee + "DOS\r\n" +   //
                       Nested(3, "TEMP") + "\r\n" +   //
                       kIndent + kTee + "ORBA\r\n" +  //
                       kIndent + kTee + "UTIL\r\n" +  //
                       Nested(4, "ARC") + "\r\n" +    //
                       Nested(8, "DOCS") + "\r\n" +   //
                       Nested(4, "ZIP") + "\r\n");
  // The DOCS line, column by column (1-based): 179 at 6, blanks 7 to 14, 192 at 15, 196 at 16.
  const size_t docs = image.find(
      "\xB3        \xC0\xC4"
      "DOCS");
  // Stops the test here when the row is absent; the substr below would otherwise throw.
  ASSERT_NE(docs, std::string::npos);
  // docs is the index of the vertical line, so the seven characters before it are the previous
  // row's line end and the five blanks.
  EXPECT_EQ(image.substr(docs - 7, 7), "\r\n     ");
}

TEST_F(TreeFiles, ImageStopsAtEmptyLineOfOldListWhenScannerIsMissing) {
  machine::Pc bare;  // a machine without the scanners: only the old list is there
  bare.dosControls().MapDrive('C', {.folder = root});
  // DOS counts drives from 0 for A:, so 2 is C:.
  bare.dos().SelectDrive(2);
  bare.dos().ChangeDirectory("\\ORBA");
  Program bareProg(bare, test_profile::DiskUtilities());
  WriteHostFile("ORBA/CDIRTREE.001", "C:\\A\r\nC:\\A\\B\r\n\r\nC:\\LOST\r\n");
  // The image is rebuilt from whatever list is there, whether or not the scanner ran. The empty
  // third line ends the reading, so LOST is not drawn.
  UpdateDirectoryTreeImage(bareProg);
  EXPECT_EQ(ReadHostFile("ORBA/CDIRTREE.002"),
            kRoot + "\r\n" + kIndent + kTee + "A\r\n" + Nested(1, "B") + "\r\n");

  std::filesystem::remove(HostFile("ORBA/CDIRTREE.001"));
  UpdateDirectoryTreeImage(bareProg);
  EXPECT_EQ(ReadHostFile("ORBA/CDIRTREE.002"), kRoot + "\r\n") << "a missing list gives the root alone";
}

TEST_F(TreeFiles, ReadTreeImageFillsTableFromElementOne) {
  WriteHostFile("ORBA/CDIRTREE.002",
                kRoot + "\r\n" + kIndent + kTee + "DOS\r\n" + Nested(3, "TEMP") + "\r\n");
  ReadTreeImage(prog, tree, treeSize);
  // The size counts element 0 as well: three image lines fill elements 1 to 3 and give 4.
  EXPECT_EQ(treeSize, 4);
  EXPECT_EQ(tree[1], kRoot);
  EXPECT_EQ(tree[3], Nested(3, "TEMP"));
}

TEST_F(TreeFiles, ReadTreeImageOfMissingOrEmptyImageIsRootAlone) {
  tree[1] = "stale";
  ReadTreeImage(prog, tree, treeSize);
  EXPECT_EQ(treeSize, 2);
  EXPECT_EQ(tree[1], kRoot);
  // An image that opens but holds no line takes another path than a missing one, with the same
  // result.
  WriteHostFile("ORBA/CDIRTREE.002", "");
  ReadTreeImage(prog, tree, treeSize);
  EXPECT_EQ(treeSize, 2);
}

TEST_F(TreeFiles, ReadTreeImageHoldsEveryLine) {
  std::string image = kRoot + "\r\n";
  for (int i = 1; i <= 450; ++i) image += "     D" + std::to_string(i) + "\r\n";
  WriteHostFile("ORBA/CDIRTREE.002", image);
  // Leaves element 0 alone in the table, so the reader has to grow it: the root and 450 rows after
  // it make 452.
  tree.assign(1, "Two");
  ReadTreeImage(prog, tree, treeSize);
  EXPECT_EQ(treeSize, 452);
  ASSERT_EQ(tree.size(), 452u);
  EXPECT_EQ(tree[0], "Two") << "element 0 is the caller's";
  EXPECT_EQ(tree[451], "     D450");
}

TEST_F(TreeFiles, LoadDriveTreeOfDriveCReadsImage) {
  UpdateDirectoryTreeImage(prog);
  LoadDriveTree(prog, "C:", tree, treeSize);
  // Seven directories follow the root in elements 2 to 8. DOCS is the sixth path of the list,
  // hence element 7.
  EXPECT_EQ(treeSize, 9);
  EXPECT_EQ(tree[7], Nested(8, "DOCS"));
}

// The rows after the root are compared with those drawn from the list, and any difference rebuilds
// them from the list. Here the second row differs: UTIL in the image, TEMP in the list.
TEST_F(TreeFiles, LoadDriveTreeOfDriveCTakesTheListsRowsOverAnImageOfAnotherScan) {
  // The image of an older scan: its third row would be given the list's third path (\DOS\TEMP).
  WriteHostFile("ORBA/CDIRTREE.001", "C:\\DOS\r\nC:\\DOS\\TEMP\r\n");
  WriteHostFile("ORBA/CDIRTREE.002",
                kRoot + "\r\n" + kIndent + kTee + "DOS\r\n" + kIndent + kTee + "UTIL\r\n");
  LoadDriveTree(prog, "C:", tree, treeSize);
  EXPECT_EQ(treeSize, 4);
  EXPECT_EQ(tree[3], Nested(3, "TEMP"));

  std::filesystem::remove(HostFile("ORBA/CDIRTREE.001"));
  LoadDriveTree(prog, "C:", tree, treeSize);
  EXPECT_EQ(treeSize, 2) << "no list, no paths: the root alone";
  EXPECT_EQ(tree[1], kRoot);
}

TEST_F(TreeFiles, LoadDriveTreeOfOtherDriveScansAndReloadsFont) {
  // The length is given because the text holds zero bytes, and a plain literal would end at the
  // first one.
  WriteHostFile("ORBA/FONT4.FNT", std::string("\xFD\0\0\0\0\0\0", 7));
  MapDrive('D', {"GAMES/CHESS", "TEXT"});
  LoadDriveTree(prog, "D:", tree, treeSize);
  EXPECT_EQ(ReadHostFile("ORBA/DIRFILE1.DAT"), "D:\\GAMES\r\nD:\\GAMES\\CHESS\r\nD:\\TEXT\r\n");
  EXPECT_EQ(treeSize, 5);
  EXPECT_EQ(tree[1], kRoot);
  EXPECT_EQ(tree[2], kIndent + kTee + "GAMES");
  EXPECT_EQ(tree[3], Nested(5, "CHESS"));
  EXPECT_EQ(tree[4], kIndent + kTee + "TEXT");
  EXPECT_NE(prog.settings.FontBufferSegment, 0);
}

TEST_F(TreeFiles, FailedScanShowsRootAloneNotThePreviousDrive) {
  // A list left by an earlier scan of D:. It is deleted before the scan of A:, so neither the tree
  // nor the path lookup can pick up its lines.
  WriteHostFile("ORBA/DIRFILE1.DAT", "D:\\GAMES\r\nD:\\TEXT\r\n");
  pc.dosControls().MapDrive('A', {.removable = true});
  ScanDriveTree(prog, "A:", tree, treeSize);
  EXPECT_EQ(treeSize, 2);
  EXPECT_EQ(tree[1], kRoot);
  std::string path = "unchanged";
  GetTreePath(prog, tree, "A:", "C:", 2, path);
  EXPECT_EQ(path, "");
}

TEST_F(TreeFiles, ScanShowsEveryDirectory) {
  std::vector<std::string> names;
  // Starting at 1000 keeps the numbers at four digits, so order by name is also order by number.
  // Element n then holds D followed by 998 + n: element 400 is D1398.
  for (int i = 0; i < 410; ++i) names.push_back("D" + std::to_string(1000 + i));
  MapDrive('E', {});
  for (const std::string& name : names) std::filesystem::create_directories(extraFolders.back() / name);
  ScanDriveTree(prog, "E:", tree, treeSize);
  EXPECT_EQ(treeSize, 412);
  EXPECT_EQ(tree[400], kIndent + kTee + "D1398");
  EXPECT_EQ(tree[411], kIndent + kTee + "D1409");
}

TEST_F(TreeFiles, GetTreePathReadsTheListOfTheTreesDrive) {
  UpdateDirectoryTreeImage(prog);
  MapDrive('D', {"GAMES/CHESS"});
  // Run directly so that the list of D: exists beside that of C: without loading a tree. Only
  // element 0 of the table is looked at in the lookups below.
  pc.loader().Exec("ORBA03 D:DIRFILE1.DAT");
  struct Case {
    const char* element0;
    int32_t entry;
    const char* path;
  };
  // Entry n is line n - 1 of the list, since the root is entry 1 and is not listed. "Two" in
  // element 0 switches from the list of C: to that of D:.
  const Case cases[] = {
      {"", 1, ""},
      {"", 2, "\\DOS"},
      {"", 3, "\\DOS\\TEMP"},
      {"", 7, "\\UTIL\\ARC\\DOCS"},
      {"Two", 3, "\\GAMES\\CHESS"},
      {"Two", 1, ""},
  };
  for (const Case& c : cases) {
    tree[0] = c.element0;
    std::string path = "unchanged";
    GetTreePath(prog, tree, "C:", "D:", c.entry, path);
    EXPECT_EQ(path, c.path) << c.element0 << " " << c.entry;
  }
}

}  // namespace
