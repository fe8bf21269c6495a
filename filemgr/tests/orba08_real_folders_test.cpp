// ORBA08 on the leftovers and surprises of real folders: list files left by other runs and programs.
#include <gtest/gtest.h>

#include <filesystem>

#include "filemgr/tests/orba08_fixture.h"

namespace orba08_test {
namespace {

class RealFolderTest : public Orba08Scenario {};

TEST_F(RealFolderTest, AListThatCannotBeReplacedShowsNoOtherDrivesDirectories) {
  const std::filesystem::path d = MapDrive('D');
  std::filesystem::create_directories(d / "REAL");
  // Another drive's list that is read-only: neither deleted nor overwritten by the scan.
  WriteHostFile("ORBA/DIRFILE1.DAT", "E:\\STALE\r\nE:\\STALE\\OLD\r\n");
  std::filesystem::permissions(HostFile("ORBA/DIRFILE1.DAT"), std::filesystem::perms::owner_read);
  Run(PickDrive(4) + "key Esc\nkey Esc\n");
  EXPECT_TRUE(DrawnContaining("Directory List.  Drive D:"));
  EXPECT_FALSE(DrawnContaining("STALE"));
  EXPECT_FALSE(DrawnContaining("OLD"));
}

}  // namespace
}  // namespace orba08_test
