// The disk utilities' library routines: the trim, the typematic rate, the mouse driver call and the
// directory test with its own critical-error handler.
#include "common/disk_routines.h"

#include <gtest/gtest.h>

#include "common/tests/machine_fixture.h"

namespace {

TEST(TrimBothEnds, RemovesBlanksAndNulsAtBothEndsOnly) {
  struct Case {
    std::string text;
    std::string trimmed;
  };
  // The explicit lengths keep the NULs in the texts, since a plain literal would end at the first
  // one. A tab is not trimmed, and a NUL or blank between other characters stays.
  const Case cases[] = {
      {std::string(" \0 \0 ", 5), ""},
      {" A B ", "A B"},
      {std::string("\0AB\0", 4), "AB"},
      {"", ""},
      {"\tA\t", "\tA\t"},
      {std::string("A\0 B", 4), std::string("A\0 B", 4)},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimBothEnds(c.text), c.trimmed) << c.text;
}

using DiskRoutines = MachineFixture;

TEST_F(DiskRoutines, SetTypematicRatePassesLowBytesToKeyboardBios) {
  SetTypematicRate(prog, 2, 12);
  EXPECT_EQ(pc.keyboard().TypematicDelay(), 2);
  EXPECT_EQ(pc.keyboard().TypematicRate(), 12);
  // Only the low byte of each argument counts: 0x0101 gives 1, and 0x021F gives 0x1F, which is 31.
  SetTypematicRate(prog, 0x0101, 0x021F);
  EXPECT_EQ(pc.keyboard().TypematicDelay(), 1);
  EXPECT_EQ(pc.keyboard().TypematicRate(), 31);
}

TEST_F(DiskRoutines, CallMouseDriverPassesAndReturnsRegisters) {
  // The flag is set by hand because no ResetMouse call comes before the driver call here.
  prog.MousePresent = -1;
  int16_t function = 26, bx = 30, cx = 40, dx = 60;
  CallMouseDriver(prog, function, bx, cx, dx);
  function = 27;
  // Function 26 stored the sensitivity and function 27 reads it. Clearing the variables in between
  // proves that the values come back from the driver.
  bx = cx = dx = 0;
  CallMouseDriver(prog, function, bx, cx, dx);
  EXPECT_EQ(bx, 30);
  EXPECT_EQ(cx, 40);
  EXPECT_EQ(dx, 60);
}

TEST_F(DiskRoutines, CallMouseDriverWithoutMouseGivesZerosAndCallsNothing) {
  // The driver's sensitivity is noted beforehand. Had function 26 reached the driver, it would
  // have become 99, 98 and 97, so the comparison at the end shows that no call was made.
  uint16_t h = 0, v = 0, threshold = 0;
  pc.mouse().GetSensitivity(h, v, threshold);
  prog.MousePresent = 0;
  int16_t function = 26, bx = 99, cx = 98, dx = 97;
  CallMouseDriver(prog, function, bx, cx, dx);
  EXPECT_EQ(function, 0);
  EXPECT_EQ(bx, 0);
  EXPECT_EQ(cx, 0);
  EXPECT_EQ(dx, 0);
  uint16_t h2 = 0, v2 = 0, threshold2 = 0;
  pc.mouse().GetSensitivity(h2, v2, threshold2);
  EXPECT_EQ(h2, h);
  EXPECT_EQ(v2, v);
  EXPECT_EQ(threshold2, threshold);
}

// Starts in C:\WORK, so that relative paths have a known base and a changed current directory is
// noticed.
class DirectoryTest : public MachineFixture {
 protected:
  DirectoryTest() {
    WriteHostFile("DOS/README.TXT", "x");
    WriteHostFile("WORK/NOTES.TXT", "x");
    pc.dos().ChangeDirectory("C:\\WORK");
  }
  // DOS counts drives from 1 here, so 3 is C and 4 is D, while CurrentDrive counts from 0 and
  // gives 2 for C.
  std::string CurrentDirectory(uint8_t drive) {
    std::string path;
    pc.dos().GetCurrentDirectory(drive, path);
    return path;
  }
};

TEST_F(DirectoryTest, TellsDirectoriesFromFilesAndMissingPaths) {
  struct Case {
    std::string path;
    int16_t result;
  };
  const Case cases[] = {
      {"C:\\", -1},    {"C:\\DOS", -1},
      {"c:\\dos", -1}, {"\\DOS", -1},
      {"..\\DOS", -1}, {"C:\\DOS\\README.TXT", 0},
      {"C:\\NONE", 0}, {"", 0},
      {"Q:\\", 0},     {std::string("C:\\DOS\0\\NONE", 12), -1},  // the path ends at its NUL
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsExistingDirectory(prog, c.path), c.result) << c.path;
    // The current directory and drive are checked after each path, failed ones included, because
    // the test for a directory must leave both as they were.
    EXPECT_EQ(CurrentDirectory(3), "WORK") << c.path;
    EXPECT_EQ(pc.dos().CurrentDrive(), 2) << c.path;
  }
  // The second form hands the same answer back through its last argument.
  int16_t result = 0;
  IsExistingDirectory(prog, "C:\\DOS", result);
  EXPECT_EQ(result, -1);
}

TEST_F(DirectoryTest, OtherDriveKeepsCurrentDriveAndItsDirectory) {
  std::filesystem::create_directories(root / "D" / "GAMES" / "CHESS");
  pc.dosControls().MapDrive('D', {.folder = root / "D"});
  pc.dos().ChangeDirectory("D:\\GAMES");
  EXPECT_EQ(IsExistingDirectory(prog, "D:\\GAMES\\CHESS"), -1);
  // A path without "\" after the drive starts from that drive's own current directory, so this
  // means D:\GAMES\CHESS.
  EXPECT_EQ(IsExistingDirectory(prog, "d:CHESS"), -1);
  EXPECT_EQ(CurrentDirectory(4), "GAMES");
  EXPECT_EQ(pc.dos().CurrentDrive(), 2);
}

TEST_F(DirectoryTest, EmptyDisketteGivesZeroWithoutPromptAndRestoresVector) {
  // A removable drive with no folder stands for an empty drive, so access to it raises a critical
  // error.
  pc.dosControls().MapDrive('A', {.removable = true});
  int prompts = 0;
  // This handler counts the critical errors that reach it. The count must stay 0, because the
  // routine has its own handler on interrupt 24h while it tests, and the vector must point here
  // again afterwards.
  const machine::FarPtr before = pc.AddHandler([&prompts](machine::Regs& regs) {
    ++prompts;
    regs.set_al(machine::critical_answer::kRetry);
  });
  pc.SetVector(0x24, before);
  EXPECT_EQ(IsExistingDirectory(prog, "A:\\"), 0);
  EXPECT_EQ(IsExistingDirectory(prog, "A:\\DATA"), 0);
  EXPECT_EQ(prompts, 0);
  EXPECT_EQ(pc.GetVector(0x24), before);
  EXPECT_FALSE(prog.directoryTestHandlerInstalled);
  EXPECT_EQ(IsExistingDirectory(prog, "C:\\DOS"), -1) << "the handler is put back after a failure too";
  EXPECT_EQ(pc.GetVector(0x24), before);
}

}  // namespace
