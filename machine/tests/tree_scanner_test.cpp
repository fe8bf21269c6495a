// The tree scanner stand-ins: the argument, the list and its order, long paths, and failures that must
// leave the old list in place.
#include "machine/tools/tree_scanner.h"

#include <gtest/gtest.h>

#include "machine/tests/dos_fixture.h"

namespace machine::testing {
namespace {

// Gives the tests a C: drive backed by the host folder c_ and makes it current. The scanners are
// registered with the loader, so that Exec runs them by name from a command line. Tests prepare
// the folder on the host side and then read the list back from there.
class TreeScanner : public DosTest {
 protected:
  TreeScanner() {
    c_ = Map('C', "c");
    // Drives count from 0 for A, so 2 selects C.
    dos_.SelectDrive(2);
    RegisterTreeScanners(pc_.loader());
  }
  void Directories(const fs::path& root, std::initializer_list<const char*> paths) {
    for (const char* path : paths) fs::create_directories(root / path);
  }
  fs::path c_;
};

TEST_F(TreeScanner, ListsParentsBeforeChildrenWithoutRootOrFiles) {
  Directories(c_, {"UTIL/ARC/DOCS", "DOS/TEMP", "WORK"});
  Touch(c_ / "README.TXT");
  Touch(c_ / "DOS" / "EDIT.COM");
  EXPECT_EQ(pc_.loader().Exec("ORBA03 C:CDIRTREE.001"), 0);
  // The list goes depth first: a directory, then all below it, then its next sibling. Names of
  // files and the root itself are left out, and lines end in CR LF.
  EXPECT_EQ(Contents(c_ / "CDIRTREE.001"),
            "C:\\DOS\r\nC:\\DOS\\TEMP\r\nC:\\UTIL\r\nC:\\UTIL\\ARC\r\nC:\\UTIL\\ARC\\DOCS\r\nC:\\WORK\r\n");
}

// DOS.OLD sorts before DOS-X by name and extension; find first/next gives the names in its own order.
TEST_F(TreeScanner, SiblingsKeepFindOrderUnlessDirsortExists) {
  Directories(c_, {"DOS-X", "DOS.OLD", "DOS/B", "DOS/A"});
  std::string findOrder;
  // The expected list is built from the same find first/next that the scanner should follow, so
  // the test does not fix what that order is. Of these directories DOS alone has children, hence
  // the single inner loop.
  for (const std::string& name : Names("C:\\*.*", attr::kDirectory)) {
    findOrder += "C:\\" + name + "\r\n";
    if (name == "DOS") {
      for (const std::string& child : Names("C:\\DOS\\*.*", attr::kDirectory)) {
        if (child != "." && child != "..") findOrder += "C:\\DOS\\" + child + "\r\n";
      }
    }
  }
  ASSERT_EQ(pc_.loader().Exec("ORBA03 C:CDIRTREE.001"), 0);
  EXPECT_EQ(Contents(c_ / "CDIRTREE.001"), findOrder);
  ASSERT_EQ(pc_.loader().Exec("ORBA03 C:CDIRTREE.001"), 0);
  EXPECT_EQ(Contents(c_ / "CDIRTREE.001"), findOrder) << "the order is stable";

  // With this file in place siblings are sorted. Name and extension count separately, so DOS.OLD
  // (name DOS) precedes DOS-X, although '-' comes before '.' in plain text order.
  Touch(c_ / "DIRSORT.DAT", " 0 \r\n");
  ASSERT_EQ(pc_.loader().Exec("ORBA03 C:CDIRTREE.001"), 0);
  EXPECT_EQ(Contents(c_ / "CDIRTREE.001"),
            "C:\\DOS\r\nC:\\DOS\\A\r\nC:\\DOS\\B\r\nC:\\DOS.OLD\r\nC:\\DOS-X\r\n");
}

TEST_F(TreeScanner, ArgumentNamesDriveAndFileInCurrentDirectory) {
  fs::path d = Map('D', "d");
  Directories(d, {"GAMES"});
  Directories(c_, {"ORBA"});
  ASSERT_EQ(dos_.ChangeDirectory("\\ORBA"), 0);
  struct Case {
    const char* command;
    const char* file;  // below C:\ORBA
    const char* list;
  };
  // The letter picks the drive to scan, not where the list goes: "d:dirfile1.dat" lists D but is
  // written to the current directory of C. A backslash after the colon does not redirect it to the
  // root either, and the file name is put in capitals.
  const Case cases[] = {
      {"ORBA03 C:\\CDIRTREE.001", "CDIRTREE.001", "C:\\ORBA\r\n"},
      {"ORBA03    d:dirfile1.dat", "DIRFILE1.DAT", "D:\\GAMES\r\n"},
      {"TOLVSCAN D:DIRFILE1.DAT", "DIRFILE1.DAT", "D:\\GAMES\r\n"},
  };
  for (const Case& c : cases) {
    // Two cases share a file name, so the old file is removed to make sure the list read is from
    // this run.
    fs::remove(c_ / "ORBA" / c.file);
    EXPECT_EQ(pc_.loader().Exec(c.command), 0) << c.command;
    EXPECT_EQ(Contents(c_ / "ORBA" / c.file), c.list) << c.command;
  }
  EXPECT_FALSE(fs::exists(c_ / "CDIRTREE.001"));
}

TEST_F(TreeScanner, BadArgumentWritesNothing) {
  // No argument, no colon, a digit for the drive, no file name, and a colon that is not the second
  // character.
  for (const char* command : {"ORBA03", "ORBA03 C", "ORBA03 1:LIST.DAT", "ORBA03 C:", "ORBA03 CX:LIST.DAT"}) {
    EXPECT_EQ(pc_.loader().Exec(command), 1) << command;
  }
  EXPECT_TRUE(fs::is_empty(c_));
}

TEST_F(TreeScanner, LeavesOutPathsLongerThan64Characters) {
  // Each level adds nine characters: C:\AAAAAAAA is 11, the seventh level would be 65.
  Directories(
      c_, {"AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGGG/HHHHHHHH", "FFFFFFFF/GGGGGGG"});
  // Six levels make 11 + 5 * 9 = 56 characters and are listed; the seventh and all below it are
  // dropped. The second tree shows that the scan carries on after such a branch.
  ASSERT_EQ(pc_.loader().Exec("ORBA03 C:CDIRTREE.001"), 0);
  EXPECT_EQ(Contents(c_ / "CDIRTREE.001"),
            "C:\\AAAAAAAA\r\n"
            "C:\\AAAAAAAA\\BBBBBBBB\r\n"
            "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\r\n"
            "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\r\n"
            "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\r\n"
            "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\r\n"
            "C:\\FFFFFFFF\r\n"
            "C:\\FFFFFFFF\\GGGGGGG\r\n");
}

TEST_F(TreeScanner, DriveNotReadyKeepsOldListWithoutPrompt) {
  // Drive A is mapped without a folder, so it is not ready.
  controls_.MapDrive('A', {.removable = true});
  Touch(c_ / "DIRFILE1.DAT", "D:\\OLD\r\n");
  // This handler would answer retry, so the scanner must put its own in vector 24h for the scan
  // and restore this one afterwards.
  InstallCriticalHandler([](const CriticalCall&) { return critical_answer::kRetry; });
  const FarPtr before = pc_.GetVector(0x24);
  EXPECT_EQ(pc_.loader().Exec("ORBA03 A:DIRFILE1.DAT"), 1);
  EXPECT_TRUE(criticalCalls_.empty()) << "the scanner answers critical errors itself";
  EXPECT_EQ(pc_.GetVector(0x24), before);
  EXPECT_EQ(Contents(c_ / "DIRFILE1.DAT"), "D:\\OLD\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(c_), fs::directory_iterator()), 1) << "no work file left";
}

TEST_F(TreeScanner, FullDiskKeepsOldList) {
  // The new list would need 390 bytes, 10 lines of 9 and 30 of 10, so it cannot be finished under
  // the limit set below. The old list survives because the new one must be complete before it
  // takes its place.
  for (int i = 0; i < 40; ++i) fs::create_directories(c_ / ("DIR" + std::to_string(i)));
  Touch(c_ / "CDIRTREE.001", "C:\\OLD\r\n");
  controls_.Drive('C')->sizeLimit = 64;
  EXPECT_EQ(pc_.loader().Exec("ORBA03 C:CDIRTREE.001"), 1);
  EXPECT_EQ(Contents(c_ / "CDIRTREE.001"), "C:\\OLD\r\n");
  EXPECT_FALSE(fs::exists(c_ / "TREESCAN.$$$"));
}

TEST_F(TreeScanner, ReplacesItsListBesideACaseTwin) {
  Directories(c_, {"DOS"});
  Touch(c_ / "CDIRTREE.001", "old list");
  // Needs a host file system that tells capitals from small letters, as otherwise both names are
  // one file. The second run checks that the replaced list is still found under its own name.
  Touch(c_ / "cdirtree.001", "a twin");
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(pc_.loader().Exec("ORBA03 C:CDIRTREE.001"), 0);
    EXPECT_EQ(Contents(c_ / "CDIRTREE.001"), "C:\\DOS\r\n");
    EXPECT_EQ(Contents(c_ / "cdirtree.001"), "a twin");
  }
  EXPECT_FALSE(fs::exists(c_ / "TREESCAN.$$$"));
}

TEST_F(TreeScanner, ListsDirectoriesByTheirOwnNamesAndLeavesLinksOut) {
  Directories(c_, {"projects/src", "work"});
  // Following this link would list the projects tree a second time under another name.
  fs::create_symlink("projects", c_ / "inlink");  // found before its target
  fs::create_symlink("projects/src", c_ / "work" / "src");
  EXPECT_EQ(pc_.loader().Exec("ORBA03 C:CDIRTREE.001"), 0);
  EXPECT_EQ(Contents(c_ / "CDIRTREE.001"), "C:\\PROJECTS\r\nC:\\PROJECTS\\SRC\r\nC:\\WORK\r\n");
}

}  // namespace
}  // namespace machine::testing
