/*
 * Tests the services that select, check and measure DOS drives. The fixture adds drives to the C
 * of MachineFixture, and the tests read a result and then its DOS error code, since a size of 0 or
 * an answer of 0 does not tell the reason by itself. Several tests end by checking that the
 * current drive is the one it was before.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/dos_services.h"
#include "common/tests/machine_fixture.h"

namespace {

// Adds E, a folder inside root, and A, a removable drive with no folder, which acts as a drive
// without a diskette. D and Q stay unmapped and serve as the unknown drives.
class DosDrivesTest : public MachineFixture {
 protected:
  DosDrivesTest() {
    std::filesystem::create_directories(root / "E");
    pc.dosControls().MapDrive('E', {.folder = root / "E"});
    pc.dosControls().MapDrive('A', {.removable = true});
  }
};

TEST_F(DosDrivesTest, CurrentAndSelect) {
  EXPECT_EQ(ReadCurrentDrive(prog), 'C');
  SelectDrive(prog, "e:");
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_EQ(ReadCurrentDrive(prog), 'E');
  // An empty name is a bad argument (82), while a letter or digit that names no drive is 77; in
  // neither case does the current drive move from E.
  SelectDrive(prog, "");
  EXPECT_EQ(ReadDosErrorCode(prog), 82);
  SelectDrive(prog, "Q");
  EXPECT_EQ(ReadDosErrorCode(prog), 77);
  SelectDrive(prog, "1");
  EXPECT_EQ(ReadDosErrorCode(prog), 77);
  EXPECT_EQ(ReadCurrentDrive(prog), 'E');
}

TEST_F(DosDrivesTest, CheckDriveValidSelectsBack) {
  EXPECT_EQ(CheckDriveValid(prog, "E"), -1);
  // Valid means that the drive exists, so A counts even without a diskette; the readiness check is
  // the one that fails for it.
  EXPECT_EQ(CheckDriveValid(prog, "A"), -1);
  EXPECT_EQ(CheckDriveValid(prog, "D"), 0);
  EXPECT_EQ(CheckDriveValid(prog, ""), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_EQ(ReadCurrentDrive(prog), 'C');
}

TEST_F(DosDrivesTest, CheckDriveReady) {
  EXPECT_EQ(CheckDriveReady(prog, ""), -1);
  EXPECT_EQ(CheckDriveReady(prog, "E:"), -1);
  EXPECT_EQ(CheckDriveReady(prog, "A"), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 71);
  EXPECT_EQ(CheckDriveReady(prog, "D"), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 77);
}

TEST_F(DosDrivesTest, FindLastDrive) {
  EXPECT_EQ(FindLastDrive(prog), 'E');
  EXPECT_EQ(ReadCurrentDrive(prog), 'C');
  pc.dosControls().MapDrive('G', {.folder = root / "E"});
  EXPECT_EQ(FindLastDrive(prog), 'G') << "a gap between drives does not end the search";
}

TEST_F(DosDrivesTest, DiskSizeAndFree) {
  pc.dosControls().Drive('E')->sizeLimit = 1024 * 1024;
  const int32_t size = ReadDiskSize(prog, "E");
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
  EXPECT_GT(size, 0);
  EXPECT_LE(size, 1024 * 1024);
  WriteHostFile("E/DATA.BIN", std::string(100000, 'x'));
  const int32_t free = ReadDiskFree(prog, "E");
  EXPECT_GE(free, 0);
  // An upper bound, not an exact figure, so that free space counted in whole allocation units
  // passes too.
  EXPECT_LE(free, size - 100000);
  EXPECT_EQ(ReadDiskSize(prog, "Q"), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 77);
  EXPECT_EQ(ReadDiskFree(prog, "Q"), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 77);
  EXPECT_GT(ReadDiskSize(prog, ""), 0);
}

// Past 2 GB DOS's own call is clamped; the full routines give the figures as they are.
TEST_F(DosDrivesTest, FullDiskSizeAndFree) {
  // The braces make the 5 a 64-bit value before the shift: 5 * 2^30 = 5368709120 does not fit in
  // 32 bits.
  pc.dosControls().Drive('E')->sizeLimit = int64_t{5} << 30;
  WriteHostFile("E/DATA.BIN", std::string(100000, 'x'));
  struct Case {
    const char* drive;
    int64_t size, free, code;
  };
  const Case cases[] = {
      {"E", int64_t{5} << 30, (int64_t{5} << 30) - 100000, 0},
      {"Q", 0, 0, 77},
      {"A", 0, 0, 71},  // no diskette
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadFullDiskSize(prog, c.drive), c.size) << c.drive;
    EXPECT_EQ(ReadDosErrorCode(prog), c.code) << c.drive;
    EXPECT_EQ(ReadFullDiskFree(prog, c.drive), c.free) << c.drive;
    EXPECT_EQ(ReadDosErrorCode(prog), c.code) << c.drive;
  }
  EXPECT_LT(ReadDiskSize(prog, "E"), int64_t{1} << 31);
  // The clamped figure has to lie within 64 KB below 2 GB, between 2147418112 and 2147483648 with
  // both ends excluded, so it still fits a signed 32-bit result.
  EXPECT_GT(ReadDiskSize(prog, "E"), (int64_t{1} << 31) - (int64_t{1} << 16));
}

}  // namespace
