/*
 * Tests making, changing, removing and renaming directories on an emulated drive C whose contents
 * are the host folder root. Each test prepares host folders or files, calls a service through
 * prog, reads the outcome with ReadDosErrorCode, where 0 means success, and then looks at the host
 * folder for the effect. The code belongs to the latest service call, so it is read before the
 * next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/dos_services.h"
#include "common/tests/machine_fixture.h"
#include "machine/dos/dos.h"

namespace {

using DosDirectoriesTest = MachineFixture;

TEST_F(DosDirectoriesTest, ChangeAndReadCurrentDirectory) {
  EXPECT_EQ(ReadCurrentDirectory(prog, ""), "\\");
  std::filesystem::create_directories(root / "ORBA" / "DATA");
  ChangeDirectory(prog, "C:\\ORBA\\DATA");
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_EQ(ReadCurrentDirectory(prog, ""), "\\ORBA\\DATA");
  EXPECT_EQ(ReadCurrentDirectory(prog, "c"), "\\ORBA\\DATA");
  ChangeDirectory(prog, "C:\\NOWHERE");
  EXPECT_EQ(ReadDosErrorCode(prog), 76);
  EXPECT_EQ(ReadCurrentDirectory(prog, ""), "\\ORBA\\DATA");
  // An unknown drive gives an empty string together with code 77, so it can be told from a root
  // directory, which reads as a single backslash.
  EXPECT_EQ(ReadCurrentDirectory(prog, "Q"), "");
  EXPECT_EQ(ReadDosErrorCode(prog), 77);
}

TEST_F(DosDirectoriesTest, MakeDirectory) {
  MakeDirectory(prog, "C:\\NEW");
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_TRUE(std::filesystem::is_directory(root / "NEW"));
  MakeDirectory(prog, "C:\\NEW");
  EXPECT_EQ(ReadDosErrorCode(prog), 75) << "a directory of that name exists";
  WriteHostFile("FILE", "x");
  MakeDirectory(prog, "C:\\FILE");
  EXPECT_EQ(ReadDosErrorCode(prog), 75);
  WriteHostFile("RO", "x");
  // The attribute changes the outcome: a plain file in the way gives 75, a read-only one 87.
  WriteFileAttributes(prog, "C:\\RO", machine::attr::kReadOnly);
  MakeDirectory(prog, "C:\\RO");
  EXPECT_EQ(ReadDosErrorCode(prog), 87);
  MakeDirectory(prog, "C:\\NO\\SUCH");
  EXPECT_EQ(ReadDosErrorCode(prog), 76);
  MakeDirectory(prog, "");
  EXPECT_EQ(ReadDosErrorCode(prog), 64);
}

TEST_F(DosDirectoriesTest, RemoveDirectory) {
  std::filesystem::create_directories(root / "FULL");
  WriteHostFile("FULL/X.DAT", "x");
  std::filesystem::create_directories(root / "EMPTY");
  RemoveDirectory(prog, "C:\\EMPTY");
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_FALSE(std::filesystem::exists(root / "EMPTY"));
  RemoveDirectory(prog, "C:\\FULL");
  EXPECT_EQ(ReadDosErrorCode(prog), 75);
}

TEST_F(DosDirectoriesTest, RenameDirectoryKeepsTheCurrentDirectory) {
  std::filesystem::create_directories(root / "ORBA" / "OLD");
  std::filesystem::create_directories(root / "WORK");
  // The current directory lies outside the renamed path, so the last check shows that a rename
  // elsewhere leaves it at WORK.
  ChangeDirectory(prog, "C:\\WORK");
  RenameDirectory(prog, "C:\\ORBA\\OLD", "NEW");
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_TRUE(std::filesystem::is_directory(root / "ORBA" / "NEW"));
  EXPECT_FALSE(std::filesystem::exists(root / "ORBA" / "OLD"));
  EXPECT_EQ(ReadCurrentDirectory(prog, "C"), "\\WORK");
}

TEST_F(DosDirectoriesTest, RenameDirectoryWithExtension) {
  std::filesystem::create_directories(root / "OLD");
  RenameDirectory(prog, "C:\\OLD", "NEW.DIR");
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_TRUE(std::filesystem::is_directory(root / "NEW.DIR"));
}

TEST_F(DosDirectoriesTest, RenameDirectoryFailures) {
  std::filesystem::create_directories(root / "OLD");
  std::filesystem::create_directories(root / "TAKEN");
  struct Case {
    std::string oldPath, newName;
    int16_t code;
  };
  // The long path is 3 + 62 = 65 characters, and THIRTEENCHARS is 13, one more than the 12 of a
  // full 8.3 name. Both give 64, as does a new name that holds a drive or a path.
  const Case cases[] = {
      {"", "NEW", 64},          {"C:\\" + std::string(62, 'A'), "NEW", 64},
      {"C:\\OLD", "A:B", 64},   {"C:\\OLD", "A\\B", 64},
      {"C:\\OLD", "", 64},      {"C:\\OLD", "THIRTEENCHARS", 64},
      {"C:\\OLD", "TAKEN", 58}, {"C:\\NONE", "NEW", 76},
  };
  for (const Case& c : cases) {
    RenameDirectory(prog, c.oldPath, c.newName);
    EXPECT_EQ(ReadDosErrorCode(prog), c.code) << c.oldPath << " -> " << c.newName;
    // OLD has to outlive each failed case, because later cases rename from it again.
    EXPECT_TRUE(std::filesystem::is_directory(root / "OLD"));
    EXPECT_EQ(ReadCurrentDirectory(prog, "C"), "\\");
  }
}

TEST_F(DosDirectoriesTest, RenamingTheCurrentDirectoryCannotRestoreIt) {
  std::filesystem::create_directories(root / "OLD");
  ChangeDirectory(prog, "C:\\OLD");
  RenameDirectory(prog, "C:\\OLD", "NEW");
  // Code 84 comes although the rename took place, so a non-zero code here does not mean that the
  // directory kept its old name.
  EXPECT_EQ(ReadDosErrorCode(prog), 84);
  EXPECT_TRUE(std::filesystem::is_directory(root / "NEW"));
}

}  // namespace
