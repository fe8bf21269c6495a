// ORBA08 on the leftovers and surprises of real folders: list files left by other runs and programs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/dos_services.h"
#include "common/tree_files.h"
#include "filemgr/profile.h"
#include "filemgr/tests/orba08_fixture.h"
#include "machine/tests/unprivileged.h"

namespace orba08_test {
namespace {

class RealFolderTest : public Orba08Scenario {};

TEST_F(RealFolderTest, AListThatCannotBeReplacedShowsTheRootAlone) {
  const std::filesystem::path d = MapDrive('D');
  std::filesystem::create_directories(d / "REAL");
  // A list that is read-only, neither deleted nor replaced by the scan: of another drive, or an old one
  // of this drive.
  for (const char* stale : {"E:\\STALE\r\nE:\\STALE\\OLD\r\n", "D:\\STALE\r\nD:\\STALE\\OLD\r\n"}) {
    std::filesystem::remove(HostFile("ORBA/DIRFILE1.DAT"));
    WriteHostFile("ORBA/DIRFILE1.DAT", stale);
    std::filesystem::permissions(HostFile("ORBA/DIRFILE1.DAT"), std::filesystem::perms::owner_read);
    Run(PickDrive(4) + "key Esc\nkey Esc\n");
    EXPECT_TRUE(DrawnContaining("Directory List.  Drive D:")) << stale;
    EXPECT_FALSE(DrawnContaining("STALE")) << stale;
    EXPECT_FALSE(DrawnContaining("REAL")) << stale << "the scan could not write its list";
  }
}

TEST_F(RealFolderTest, AFileRemovedByAnotherProgramBeforeTheCopyIsReportedWithItsCode) {
  const std::filesystem::path d = MapDrive('D');
  WriteHostFile("GONE.TXT", "gone");
  // Another program removes GONE.TXT while the destination's tree is scanned.
  pc.loader().Register("ORBA03.EXE", [this](machine::Pc&, const std::string&) {
    std::filesystem::remove(HostFile("GONE.TXT"));
    return 0;
  });
  // The error, Enter tries again, the same error, Esc abandons.
  Run(kRootOfC + "key +\nkey C\n" + PickDrive(4) + "key Enter\nwait 20\nkey Enter\nwait 20\nkey Esc\n" +
      kLeave);
  EXPECT_TRUE(Drawn("Error 53")) << "a code outside the eleven texts";
  EXPECT_FALSE(std::filesystem::exists(d / "GONE.TXT"));
}

TEST_F(RealFolderTest, AttributesOfAFileRemovedByAnotherProgramAreNotEdited) {
  WriteHostFile("GONE.TXT", "gone");
  // Removed once the list shows it; Attr then finds no file.
  ActingHost removing(kRootOfC + "wait 5\nkey A\nwait 50\n" + kLeave, "GONE    .TXT",
                      [this](machine::Pc&) { std::filesystem::remove(HostFile("GONE.TXT")); });
  RunOn(removing);
  EXPECT_TRUE(Drawn("Error 53")) << "the failure told";
  EXPECT_FALSE(Drawn("Edit Attributes"));
  EXPECT_EQ(handedTo, "ORBA06.EXE");
}

TEST_F(RealFolderTest, ADirectoryThatCannotBeReadIsNotShownAsEmpty) {
  std::filesystem::create_directories(root / "LOCKED");
  WriteHostFile("LOCKED/IN.TXT", "inside");
  const std::string toLocked = TreeKeysTo("C:\\LOCKED");
  for (const mode_t mode : {0000, 0300}) {  // neither listed nor searched; searched, not listed
    ASSERT_EQ(chmod((root / "LOCKED").c_str(), mode), 0);
    // Run without root's rights, so that the folder cannot be read whoever runs the tests.
    const std::string said = machine::testing::RunUnprivileged(root, [&] {
      Run(PickDrive(3) + toLocked + "key Enter\nwait 50\n" + kLeave);
      return std::string(Drawn("Cannot read this directory !!") ? "told" : "silent") +
             (Drawn("Path: C:\\LOCKED") ? " on its list" : "");
    });
    EXPECT_EQ(said, "told on its list") << std::oct << mode;
  }
  ASSERT_EQ(chmod((root / "LOCKED").c_str(), 0755), 0);
}

TEST_F(RealFolderTest, AnErrorShowsTheLastFileDoneAndTheSpaceLeft) {
  pc.dosControls().InsertDiskette('A', MapDrive('A', {.removable = true}));
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "ZGONE.TXT"})
    WriteHostFile(name, std::string(3000, 'x'));
  pc.loader().Register("ORBA03.EXE", [this](machine::Pc&, const std::string&) {
    std::filesystem::remove(HostFile("ZGONE.TXT"));
    return 0;
  });
  Run(kRootOfC + "key +\nkey C\n" + PickDrive(1) + "key Enter\nwait 20\nkey Esc\n" + kLeave);
  ASSERT_TRUE(Drawn("Error 53"));
  // The files before the failing one are copied quicker than a frame: the screen at the error still
  // tells which was done last and what the diskette has left.
  std::string lastDone, free;
  for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
    if (drawn.x == 209 && drawn.y == 302) lastDone = drawn.text;
    if (drawn.x == 209 && drawn.y == 262) free = drawn.text;
  }
  EXPECT_EQ(lastDone, "C.TXT");
  EXPECT_EQ(free, std::to_string(ReadFullDiskFree(prog, "A")));
}

TEST_F(RealFolderTest, TheLabelKeyEditsTheVolumeLabel) {
  MapDrive('D');
  Run(PickDrive(4) + "key Enter\nwait 10\nkey L\nwait 5\ntype WORK\nkey Enter\nwait 10\n" + kLeave);
  EXPECT_TRUE(Drawn("Edit New Volume Label"));
  EXPECT_EQ(ReadVolumeLabel(prog, "D").substr(0, 4), "WORK");
}

TEST_F(RealFolderTest, TheFolderHoldingTheCurrentDirectoryKeepsItsName) {
  std::filesystem::create_directories(root / "WORK");
  const std::string toOrba = TreeKeysTo("C:\\ORBA");
  // The suite's own folder, where the program's files are: renaming it would leave the program without
  // its font and tree files.
  Run(PickDrive(3) + toOrba + "key R\nkey Alt+C\ntype ORBX\nkey Enter\nwait 10\nkey Esc\nkey Esc\n");
  EXPECT_TRUE(std::filesystem::is_directory(root / "ORBA"));
  EXPECT_FALSE(std::filesystem::exists(root / "ORBX"));
  EXPECT_EQ(handedTo, "ORBA06.EXE");
}

}  // namespace
}  // namespace orba08_test
