/*
 * Checks two number mappings, from DOS errors and from critical error numbers to the library's
 * codes, and then follows a real failure through the file calls. The fixture maps A: as a
 * removable drive with no folder, so a call that reaches it ends in code 71. The stored code
 * belongs to the latest call, so it has to be read before the next one is made.
 */
#include "common/error_framework.h"

#include <gtest/gtest.h>

#include <string>

#include "common/dos_services.h"
#include "common/tests/machine_fixture.h"

namespace {

TEST(TranslateDosErrorTest, Table) {
  struct Case {
    uint16_t dos;
    int16_t code;
  };
  const Case cases[] = {{0, 0},    {2, 53},  {18, 53}, {3, 76},  {4, 78},   {5, 75},   {16, 75},
                        {6, 52},   {15, 77}, {17, 74}, {7, 127}, {14, 127}, {33, 127}, {80, 127},
                        {83, 127}, {19, 70}, {21, 71}, {32, 86}, {1, 127}};
  for (const Case& c : cases) EXPECT_EQ(TranslateDosError(c.dos), c.code) << "DOS error " << c.dos;
}

TEST(TranslateCriticalErrorTest, Table) {
  const int16_t expected[] = {70, 68, 71, 57, 57, 57, 57, 72, 57, 27, 25, 57, 57, 127, 127};
  for (uint16_t number = 0; number < std::size(expected); ++number) {
    EXPECT_EQ(TranslateCriticalError(number), expected[number]) << "critical error " << number;
  }
  // Numbers past the fifteen table entries fall back to 127.
  EXPECT_EQ(TranslateCriticalError(200), 127);
}

class CriticalErrorTest : public MachineFixture {
 protected:
  CriticalErrorTest() { pc.dosControls().MapDrive('A', {.removable = true}); }
};

TEST_F(CriticalErrorTest, EmptyDriveIsNotReadyWithoutPrompt) {
  // Vector 24h is the DOS critical error handler, noted here so that the test can tell whether the
  // call puts back what it found.
  const machine::FarPtr before = pc.GetVector(0x24);
  EXPECT_EQ(CheckDriveReady(prog, "A"), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 71);
  EXPECT_EQ(DosErrorOccurred(prog), -1);
  EXPECT_FALSE(prog.criticalErrorFlag);
  EXPECT_EQ(pc.GetVector(0x24), before) << "the old handler is back after the call";
}

TEST_F(CriticalErrorTest, EveryKindOfCallReportsTheCriticalError) {
  std::string buffer(512, ' ');
  int16_t status = 0;
  EXPECT_EQ(CheckFileExists(prog, "A:\\X.DAT"), 0);
  EXPECT_EQ(ReadDosErrorCode(prog), 71);
  EXPECT_EQ(CountFileLines(prog, "A:X.DAT", buffer), -1);
  EXPECT_EQ(ReadDosErrorCode(prog), 71);
  EXPECT_EQ(ReadCurrentDirectory(prog, "a"), "");
  EXPECT_EQ(ReadDosErrorCode(prog), 71);
  EXPECT_EQ(ReadVolumeLabel(prog, "A"), "");
  EXPECT_EQ(ReadDosErrorCode(prog), 71);
  // The source has to exist, so that the copy fails at the destination drive and not at its first
  // file.
  WriteHostFile("SRC.DAT", "data");
  CopyFileKeepStamp(prog, "SRC.DAT", "A:\\SRC.DAT", buffer, status);
  EXPECT_EQ(ReadDosErrorCode(prog), 71);
  EXPECT_EQ(status, 2);
}

TEST_F(CriticalErrorTest, WriteProtectedDiskette) {
  const std::filesystem::path diskette = root / "DISK";
  std::filesystem::create_directories(diskette);
  // Replaces the empty drive from the constructor with one that has a folder, so the failure is
  // write protection (70) and not an absent disk (71).
  pc.dosControls().MapDrive('A', {.folder = diskette, .removable = true, .writeProtected = true});
  MakeDirectory(prog, "A:\\NEW");
  EXPECT_EQ(ReadDosErrorCode(prog), 70);
}

TEST_F(CriticalErrorTest, NextCallClearsTheCode) {
  CheckDriveReady(prog, "A");
  // Without a code stored first, the 0 read after the C: call would prove nothing.
  ASSERT_EQ(ReadDosErrorCode(prog), 71);
  EXPECT_EQ(CheckDriveReady(prog, "C"), -1);
  EXPECT_EQ(ReadDosErrorCode(prog), 0);
}

TEST(ErrorCodeTest, SetAndRead) {
  machine::Pc pc;
  Program prog(pc, test_profile::FileManager());
  EXPECT_EQ(DosErrorOccurred(prog), 0);
  SetDosErrorCode(prog, 61);
  EXPECT_EQ(ReadDosErrorCode(prog), 61);
  EXPECT_EQ(DosErrorOccurred(prog), -1);
}

}  // namespace
