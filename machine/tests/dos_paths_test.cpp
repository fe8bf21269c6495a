// Drives, current directories and the way DOS paths reach host files.
#include <gtest/gtest.h>

#include "machine/tests/dos_fixture.h"

namespace machine::testing {
namespace {

// Gives each test a C: drive with one file in the root and one in a subdirectory. It selects no
// drive, so tests that use paths without a letter call SelectDrive first.
class DosPaths : public DosTest {
 protected:
  DosPaths() {
    c_ = Map('C', "c");
    Touch(c_ / "SUB" / "FILE.TXT", "in sub");
    Touch(c_ / "ROOT.TXT", "in root");
  }
  fs::path c_;
};

TEST_F(DosPaths, SelectDriveChangesOnlyToMappedDrives) {
  Map('D', "d");
  dos_.SelectDrive(2);
  // The result is 26 whether or not the drive changed, so only CurrentDrive tells the two apart.
  // Both count from zero: 2 is C:, 3 is D:, 5 is F:.
  EXPECT_EQ(dos_.SelectDrive(5), 26);  // F: is not mapped
  EXPECT_EQ(dos_.CurrentDrive(), 2);
  EXPECT_EQ(dos_.SelectDrive(3), 26);
  EXPECT_EQ(dos_.CurrentDrive(), 3);
}

TEST_F(DosPaths, EachDriveKeepsItsCurrentDirectory) {
  fs::path d = Map('D', "d");
  fs::create_directories(d / "TOOLS" / "BIN");
  dos_.SelectDrive(2);
  EXPECT_EQ(dos_.ChangeDirectory("sub"), 0);
  // A drive letter in the path changes that drive's directory and leaves C: current, which the
  // relative read of FILE.TXT below depends on.
  EXPECT_EQ(dos_.ChangeDirectory("d:/tools\\bin"), 0);
  std::string path;
  // Drive numbers count from one here, with 0 for the current drive, so D: is 4 although
  // SelectDrive calls it 3. The path comes back in upper case without letter or leading backslash,
  // which makes the root an empty string.
  EXPECT_EQ(dos_.GetCurrentDirectory(0, path), 0);
  EXPECT_EQ(path, "SUB");
  EXPECT_EQ(dos_.GetCurrentDirectory(4, path), 0);
  EXPECT_EQ(path, "TOOLS\\BIN");
  EXPECT_EQ(dos_.ChangeDirectory("D:.."), 0);
  EXPECT_EQ(dos_.GetCurrentDirectory(4, path), 0);
  EXPECT_EQ(path, "TOOLS");
  EXPECT_EQ(ReadFile("FILE.TXT"), "in sub");  // relative to C:\SUB
  EXPECT_EQ(dos_.ChangeDirectory("\\"), 0);
  EXPECT_EQ(dos_.GetCurrentDirectory(3, path), 0);
  EXPECT_EQ(path, "");
}

TEST_F(DosPaths, PathFormsReachTheSameFile) {
  dos_.SelectDrive(2);
  ASSERT_EQ(dos_.ChangeDirectory("\\SUB"), 0);
  // The current directory is \SUB, which C:FILE.TXT and FILE.TXT start from. Dots that climb above
  // the root stay at the root, and FILE.TXTX is cut to a three-character extension, so it names
  // FILE.TXT as well.
  const char* forms[] = {"C:\\SUB\\FILE.TXT",         "c:/sub/file.txt", "\\SUB\\.\\FILE.TXT",
                         "..\\SUB\\FILE.TXT",         "C:FILE.TXT",      "FILE.TXT",
                         "C:\\..\\..\\SUB\\FILE.TXT", "\\SUB\\FILE.TXTX"};
  for (const char* form : forms) EXPECT_EQ(ReadFile(form), "in sub") << form;
  EXPECT_EQ(controls_.HostPath("C:\\SUB\\FILE.TXT"), c_ / "SUB" / "FILE.TXT");
  // The file need not exist: its name is put after the host folder of its directory.
  EXPECT_EQ(controls_.HostPath("C:\\SUB\\NEW.TXT"), c_ / "SUB" / "NEW.TXT");
  EXPECT_EQ(controls_.HostPath("C:\\"), c_);
}

TEST_F(DosPaths, BadPathsGiveDosErrors) {
  uint16_t handle = 0;
  struct Case {
    const char* path;
    uint16_t error;
  };
  // The place of the fault picks the error. A missing, unusable or wildcard component on the way
  // gives path not found, while the same in the last component gives file not found. A drive that
  // is not mapped, or not a letter, is an invalid drive.
  const Case cases[] = {
      {"C:\\NONE\\FILE.TXT", dos_error::kPathNotFound},
      {"C:\\ROOT.TXT\\FILE.TXT", dos_error::kPathNotFound},
      {"C:\\SUB\\NONE.TXT", dos_error::kFileNotFound},
      {"C:\\SUB\\A.B.C", dos_error::kFileNotFound},
      {"C:\\SUB\\*.TXT", dos_error::kFileNotFound},
      {"C:\\S*B\\FILE.TXT", dos_error::kPathNotFound},
      {"Q:\\FILE.TXT", dos_error::kInvalidDrive},
      {"1:\\FILE.TXT", dos_error::kInvalidDrive},
      {"", dos_error::kFileNotFound},
  };
  for (const Case& c : cases) EXPECT_EQ(dos_.Open(c.path, open_mode::kRead, handle), c.error) << c.path;
  EXPECT_EQ(dos_.ChangeDirectory("C:\\ROOT.TXT"), dos_error::kPathNotFound);
  EXPECT_EQ(dos_.ChangeDirectory("C:\\NONE"), dos_error::kPathNotFound);
  std::string path;
  EXPECT_EQ(dos_.GetCurrentDirectory(17, path), dos_error::kInvalidDrive);
}

TEST_F(DosPaths, NothingLeavesTheDrivesFolder) {
  Touch(temp_ / "SECRET.TXT", "outside");
  fs::create_directories(temp_ / "OUTDIR");
  Touch(temp_ / "OUTDIR" / "X.TXT", "outside");
  fs::create_symlink(temp_ / "SECRET.TXT", c_ / "LINK.TXT");
  fs::create_symlink(temp_ / "OUTDIR", c_ / "LINKDIR");
  fs::create_symlink(c_ / "SUB" / "FILE.TXT", c_ / "INSIDE.TXT");
  uint16_t handle = 0;
  // The dots stop at the root, so this looks for SECRET.TXT inside C: and misses it; hence file
  // not found, not path not found.
  EXPECT_EQ(dos_.Open("C:\\..\\SECRET.TXT", open_mode::kRead, handle), dos_error::kFileNotFound);
  EXPECT_EQ(dos_.Open("C:\\LINK.TXT", open_mode::kRead, handle), dos_error::kFileNotFound);
  EXPECT_EQ(dos_.Open("C:\\LINKDIR\\X.TXT", open_mode::kRead, handle), dos_error::kPathNotFound);
  EXPECT_EQ(dos_.ChangeDirectory("C:\\LINKDIR"), dos_error::kPathNotFound);
  EXPECT_EQ(ReadFile("C:\\INSIDE.TXT"), "in sub");
  // The two links that lead out are left out of the listing, while the one that stays inside is
  // shown like a plain file.
  EXPECT_EQ(Names("C:\\*.*", attr::kDirectory), (std::vector<std::string>{"INSIDE.TXT", "ROOT.TXT", "SUB"}));
  // Making a file of a link's name does not write through the link.
  EXPECT_EQ(WriteFile("C:\\LINK.TXT", "overwritten"), dos_error::kAccessDenied);
  EXPECT_EQ(Contents(temp_ / "SECRET.TXT"), "outside");
  // The name is taken by what the drive does not show: asked about, it is refused, not missing.
  uint16_t bits = 0;
  EXPECT_EQ(dos_.GetAttributes("C:\\LINK.TXT", bits), dos_error::kAccessDenied);
  EXPECT_EQ(dos_.GetAttributes("C:\\LINKDIR", bits), dos_error::kAccessDenied);
  EXPECT_EQ(dos_.GetAttributes("C:\\NONE.TXT", bits), dos_error::kFileNotFound);
}

TEST_F(DosPaths, ADriveFolderThatIsALinkKeepsItsInsideVisible) {
  fs::create_symlink(c_, temp_ / "clink");
  // The target is spelled through the real folder, not through clink. It counts as inside D: only
  // if the drive's own folder is resolved too before the two are compared.
  fs::create_symlink(c_ / "ROOT.TXT", c_ / "SUB" / "UP.TXT");
  DriveConfig config;
  config.folder = temp_ / "clink";
  controls_.MapDrive('D', config);
  EXPECT_EQ(ReadFile("D:\\SUB\\UP.TXT"), "in root");
  // The host path keeps the folder as it was configured, with the link unresolved.
  EXPECT_EQ(controls_.HostPath("D:\\SUB\\FILE.TXT"), temp_ / "clink" / "SUB" / "FILE.TXT");
}

TEST_F(DosPaths, HostNamesMatchWithoutCaseAndNewFilesAreUpperCase) {
  Touch(c_ / "MixCase.Txt", "mixed");
  EXPECT_EQ(ReadFile("C:\\mixcase.txt"), "mixed");
  EXPECT_EQ(ReadFile("C:\\MIXCASE.TXT"), "mixed");
  EXPECT_EQ(WriteFile("C:\\mixcase.txt", "replaced"), 0);
  EXPECT_EQ(Contents(c_ / "MixCase.Txt"), "replaced");
  // The existing SUB is found whatever the case of the path; only the newly made name is put in
  // upper case.
  EXPECT_EQ(WriteFile("C:\\sub\\new.txt", "new"), 0);
  EXPECT_TRUE(fs::exists(c_ / "SUB" / "NEW.TXT"));
  EXPECT_EQ(dos_.MakeDirectory("C:\\newdir"), 0);
  EXPECT_TRUE(fs::is_directory(c_ / "NEWDIR"));
}

TEST_F(DosPaths, AliasesAreStableAndOpenTheirFiles) {
  fs::path e1 = Map('E', "e1"), e2 = Map('F', "e2");
  const char* hostNames[] = {"Long File Name.txt", "longfilename.txt", "b.TXT"};
  for (const char* name : hostNames) Touch(e1 / name, name);
  for (int i = 2; i >= 0; --i) Touch(e2 / hostNames[i], hostNames[i]);  // made in the other order
  std::vector<std::string> shown = Names("E:\\*.*", 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"B.TXT", "LONGF~CF.TXT", "LONGF~WE.TXT"}));
  EXPECT_EQ(Names("F:\\*.*", 0), shown);
  EXPECT_EQ(ReadFile("E:\\LONGF~CF.TXT"), "Long File Name.txt");
  EXPECT_EQ(ReadFile("E:\\LONGF~WE.TXT"), "longfilename.txt");
  // A new sibling with a long name must not move an alias that was already given out.
  Touch(e1 / "another long name.txt");
  EXPECT_EQ(ReadFile("E:\\LONGF~WE.TXT"), "longfilename.txt");
}

TEST_F(DosPaths, CurrentDirectoryKeepsWithinSixtyThreeCharacters) {
  std::string deep;
  for (int i = 0; i < 8; ++i) deep += std::string(deep.empty() ? "" : "\\") + "DIRECTRY";  // 71 characters
  fs::create_directories(c_ / fs::path(std::string(deep)).make_preferred());
  fs::path host = c_;
  // A backslash is an ordinary character in a Linux file name, so the nested folders are built one
  // component at a time.
  for (int i = 0; i < 8; ++i) host /= "DIRECTRY";
  fs::create_directories(host);
  // The first 62 characters are seven whole components, 7 * 8 letters and 6 backslashes, and fit
  // in 63. All eight make 71 and are refused although the folder exists.
  EXPECT_EQ(dos_.ChangeDirectory("C:\\" + deep.substr(0, 62)), 0);
  EXPECT_EQ(dos_.ChangeDirectory("C:\\" + deep), dos_error::kPathNotFound);
}

TEST_F(DosPaths, AMissingDriveFolderIsNotReady) {
  DriveConfig config;
  config.folder = temp_ / "does-not-exist";
  // Mapping a folder that does not exist raises nothing by itself; the error comes with the first
  // call that uses the drive.
  controls_.MapDrive('D', config);
  std::string path;
  EXPECT_EQ(dos_.GetCurrentDirectory(4, path), dos_error::kFailOnInt24);  // no handler: fails, no prompt
  InstallCriticalHandler();
  uint16_t handle = 0;
  EXPECT_EQ(dos_.Open("D:\\X.TXT", open_mode::kRead, handle), dos_error::kFailOnInt24);
  ASSERT_EQ(criticalCalls_.size(), 1u);
  EXPECT_EQ(criticalCalls_[0].error, critical::kNotReady);
  // The handler is given the drive counted from zero, so D: is 3 here but 4 in GetCurrentDirectory
  // above.
  EXPECT_EQ(criticalCalls_[0].drive, 3);
  EXPECT_TRUE(controls_.HostPath("D:\\X.TXT").empty());
  EXPECT_EQ(criticalCalls_.size(), 1u);  // HostPath asks nobody
}

}  // namespace
}  // namespace machine::testing
