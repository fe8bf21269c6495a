// File control blocks: the volume label and renaming entries of the current directory.
#include <gtest/gtest.h>

#include "machine/tests/dos_fixture.h"

namespace machine::testing {
namespace {

// Checks the calls that take eleven-character names, eight for the name and three for the
// extension, padded with blanks and without a dot. The fixture makes C:\WORK current, and the
// names are looked up there, apart from the volume label, which belongs to the drive. Drive
// numbers here are 0 for the current drive and then 1 for A:, so 3 is C:. Results are checked
// through the same calls, through path calls and on the host.
const std::string kAny(11, '?');

class DosFcb : public DosTest {
 protected:
  // SelectDrive counts from zero, unlike the drive numbers of the calls under test, so 2 is C:
  // here. ChangeDirectory comes after it because its path names no drive.
  DosFcb() {
    c_ = Map('C', "c");
    fs::create_directories(c_ / "WORK" / "OLDDIR");
    fs::create_directories(c_ / "WORK" / "TAKEN");
    Touch(c_ / "WORK" / "FILE.TXT");
    dos_.SelectDrive(2);
    EXPECT_EQ(dos_.ChangeDirectory("\\WORK"), 0);
  }
  fs::path c_;
};

TEST_F(DosFcb, LabelIsCreatedFoundAndRenamed) {
  FindData found;
  EXPECT_NE(dos_.FcbFindFirst(0, attr::kVolume, kAny, found), 0);
  // The name is passed with seven characters and comes back from the search padded to eleven.
  ASSERT_EQ(dos_.FcbCreate(3, attr::kVolume, "MY DISK"), 0);
  EXPECT_EQ(dos_.FcbClose(3, "MY DISK    "), 0);
  ASSERT_EQ(dos_.FcbFindFirst(3, attr::kVolume, kAny, found), 0);
  EXPECT_EQ(found.name, "MY DISK    ");
  EXPECT_EQ(found.attributes, attr::kVolume);
  EXPECT_NE(dos_.FcbCreate(3, attr::kVolume, "SECOND     "), 0);  // one label a drive
  ASSERT_EQ(dos_.FcbRename(0, attr::kVolume, "MY DISK    ", "ARCHIVE0001"), 0);
  ASSERT_EQ(dos_.FcbFindFirst(0, attr::kVolume, kAny, found), 0);
  EXPECT_EQ(found.name, "ARCHIVE0001");
  // A search by path shows the same label split after the eighth character: ARCHIVE0001 becomes
  // ARCHIVE0.001.
  ASSERT_EQ(dos_.FindFirst("C:\\*.*", attr::kVolume, found), 0);
  EXPECT_EQ(found.name, "ARCHIVE0.001");
  EXPECT_NE(dos_.FcbRename(0, attr::kVolume, "OTHER      ", "X          "), 0);
  EXPECT_NE(dos_.FcbFindFirst(9, attr::kVolume, kAny, found), 0);  // I: is not mapped
}

TEST_F(DosFcb, RenamesADirectoryOfTheCurrentDirectory) {
  ASSERT_EQ(dos_.SetAttributes("C:\\WORK\\OLDDIR", attr::kDirectory | attr::kHidden), 0);
  EXPECT_NE(dos_.FcbRename(0, 0, "OLDDIR     ", "NEWDIR     "), 0);  // not asked for directories
  // 0x16 is hidden (0x02), system (0x04) and directory (0x10) together; OLDDIR is a hidden
  // directory.
  ASSERT_EQ(dos_.FcbRename(0, 0x16, "OLDDIR     ", "NEWDIR     "), 0);
  EXPECT_TRUE(fs::is_directory(c_ / "WORK" / "NEWDIR"));
  EXPECT_FALSE(fs::exists(c_ / "WORK" / "OLDDIR"));
  uint16_t bits = 0;
  ASSERT_EQ(dos_.GetAttributes("C:\\WORK\\NEWDIR", bits), 0);
  EXPECT_EQ(bits, attr::kDirectory | attr::kHidden);
  struct Case {
    const char* oldName;
    const char* newName;
  };
  const Case refused[] = {
      {"NEWDIR     ", "TAKEN      "},  // the new name exists
      {"NEWDIR     ", "FILE    TXT"},
      {"NEWDIR     ", "A:B        "},  // not a name
      {"NONE       ", "OTHER      "},  // nothing matches
  };
  // Any error will do here, as the test compares with success and not with a certain code. NEWDIR
  // must outlast the refusals, which the line after checks.
  for (const Case& c : refused) EXPECT_NE(dos_.FcbRename(3, 0x16, c.oldName, c.newName), 0) << c.newName;
  EXPECT_TRUE(fs::is_directory(c_ / "WORK" / "NEWDIR"));
}

TEST_F(DosFcb, RenameSubstitutesWildcardsFromTheOldName) {
  ASSERT_EQ(dos_.FcbRename(0, 0, "FILE    TXT", "????    BAK"), 0);
  EXPECT_TRUE(fs::exists(c_ / "WORK" / "FILE.BAK"));
}

TEST_F(DosFcb, FindFirstSearchesTheCurrentDirectory) {
  FindData found;
  ASSERT_EQ(dos_.FcbFindFirst(0, 0, "????????TXT", found), 0);
  EXPECT_EQ(found.name, "FILE    TXT");
  ASSERT_EQ(dos_.FcbFindFirst(0, attr::kDirectory, "OLD????????", found), 0);
  EXPECT_EQ(found.name, "OLDDIR     ");
  // The same directory that the search above found stays unseen when the directory bit is not
  // given.
  EXPECT_NE(dos_.FcbFindFirst(0, 0, "OLDDIR     ", found), 0);
}

TEST_F(DosFcb, CreateMakesAFileInTheCurrentDirectory) {
  ASSERT_EQ(dos_.FcbCreate(0, 0, "NOTES   DAT"), 0);
  EXPECT_TRUE(fs::exists(c_ / "WORK" / "NOTES.DAT"));
  EXPECT_EQ(dos_.FcbClose(0, "NOTES   DAT"), 0);
  // The name is held by a directory, so no file can be made under it.
  EXPECT_NE(dos_.FcbCreate(0, 0, "OLDDIR     "), 0);
}

}  // namespace
}  // namespace machine::testing
