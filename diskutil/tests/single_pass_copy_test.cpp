// The single-pass copy run headless: a labelled diskette with a subdirectory copied to an empty one
// through C:, a \ONE_PASS of the user's that stops the copy untouched, free space at its bounds, a work
// diskette in B:, and Esc during either half of the copy.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "common/dos_services.h"
#include "diskutil/diskutil.h"
#include "diskutil/profile.h"
#include "diskutil/tests/orba06_fixture.h"
#include "machine/dos/dos_controls.h"
#include "machine/host/headless.h"
#include "machine/tools/standins.h"

namespace {

class SinglePassCopy : public Orba06Run {
 protected:
  SinglePassCopy() {
    machine::RegisterStandIns(pc.loader());
    Register();
    pc.dosControls().MapDrive('A', {.folder = HostFile("source"), .removable = true});
    pc.dosControls().MapDrive('B', {.folder = HostFile("target"), .removable = true});
    WriteHostFile("source/SUB/SUB2/F.TXT", "deep");
    WriteHostFile("source/TOP.TXT", "top");
    WriteHostFile("source/COMMAND.COM", "shell");
    pc.dosControls().Drive('A')->volumeLabel = "MYDISK     ";
    std::filesystem::create_directories(HostFile("target"));
  }
};

// Source A:, destination B: (the second entry of each list), work C: (the only one left).
constexpr char kPicks[] =
    "key B\nwait 3\nkey Enter\nwait 3\nkey Down\nkey Enter\nwait 3\nkey Enter\nwait 3\n";

TEST_F(SinglePassCopy, CopiesTreeAndLabelButNotTheSystemAndLeavesNoWorkFolder) {
  Run(std::string(kPicks) + "key Enter\nwait 5\nkey Enter\nwait 5\nkey Esc\nwait 5\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadHostFile("target/SUB/SUB2/F.TXT"), "deep");
  EXPECT_EQ(ReadHostFile("target/TOP.TXT"), "top");
  EXPECT_FALSE(HostFileExists("target/COMMAND.COM"));
  // DOS keeps times to two seconds.
  const auto drift = std::filesystem::last_write_time(HostFile("target/SUB/SUB2/F.TXT")) -
                     std::filesystem::last_write_time(HostFile("source/SUB/SUB2/F.TXT"));
  EXPECT_LT(std::chrono::abs(drift), std::chrono::seconds(2));
  EXPECT_EQ(pc.dosControls().Drive('B')->volumeLabel, "MYDISK     ");
  EXPECT_FALSE(std::filesystem::exists(HostFile("ONE_PASS")));
}

TEST_F(SinglePassCopy, AWorkFolderThatExistsStopsTheCopyUntouched) {
  WriteHostFile("ONE_PASS/KEEP.TXT", "mine");
  Run(std::string(kPicks) + "key Enter\nwait 60\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_TRUE(Drawn("Work Directory \\ONE_PASS Already Exists !!"));
  EXPECT_EQ(ReadHostFile("ONE_PASS/KEEP.TXT"), "mine");
  EXPECT_FALSE(HostFileExists("target/TOP.TXT"));
}

TEST_F(SinglePassCopy, TheDestinationListHasNoFixedDisk) {
  Run("key B\nwait 3\nkey Enter\nwait 3\nkey Esc\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  int cEntries = 0;
  for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
    if (drawn.text.find("C Drive") != std::string::npos) ++cEntries;
  }
  EXPECT_EQ(cEntries, 1);  // in the source list only
}

// The bytes the source diskette uses, as the copy reckons them.
int64_t UsedOnA(Program& prog) {
  return ReadFullDiskSize(prog, "A:") - ReadFullDiskFree(prog, "A:");
}

// Source A:, destination B:, work D: (the second of C: and D:), a fixed disk of `size` bytes.
class WorkOnD : public SinglePassCopy {
 protected:
  void MapWorkDrive(int64_t size) {
    pc.dosControls().MapDrive('D', {.folder = HostFile("work"), .sizeLimit = static_cast<uint64_t>(size)});
    std::filesystem::create_directories(HostFile("work"));
  }
  static constexpr char kPicksWorkOnD[] =
      "key B\nwait 3\nkey Enter\nwait 3\nkey Down\nkey Enter\nwait 3\nkey Down\nkey Enter\nwait 3\n";
};

// A destination as large as what the source uses takes the copy; one byte less is refused and the next
// diskette asked for; a work drive with no more free bytes than that is refused before anything is made.
struct SpaceCase {
  std::string name;
  int64_t workSpare, destinationSpare;  // free bytes beyond what the source uses
  bool copied;
  std::string message;
};

class FreeSpaceTest : public WorkOnD, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(FreeSpaceTest, IsCheckedAgainstWhatTheSourceUses) {
  const SpaceCase& c = GetParam();
  const int64_t used = UsedOnA(prog);
  ASSERT_GT(used, 0);
  pc.dosControls().Drive('B')->sizeLimit = static_cast<uint64_t>(used + c.destinationSpare);
  MapWorkDrive(used + c.workSpare);
  Run(std::string(kPicksWorkOnD) + "key Enter\nwait 5\nkey Enter\nwait 50\nkey Esc\nwait 5\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(HostFileExists("target/TOP.TXT"), c.copied);
  EXPECT_EQ(HostFileExists("target/SUB/SUB2/F.TXT"), c.copied);
  if (!c.message.empty()) {
    EXPECT_TRUE(Drawn(c.message)) << c.message;
  }
  EXPECT_EQ(Drawn("Insert Destination Disk Into Drive B:"), c.workSpare > 0);
  EXPECT_EQ(Drawn("       Make Another Copy ?"), c.workSpare > 0);
  EXPECT_TRUE(std::filesystem::is_empty(HostFile("work")));
}

INSTANTIATE_TEST_SUITE_P(Bounds, FreeSpaceTest,
                         ::testing::Values(SpaceCase{"DestinationJustLargeEnough", 1, 0, true, ""},
                                           SpaceCase{"DestinationOneByteShort", 1, -1, false,
                                                     "Not Enough Free Space on Destination Disk"},
                                           SpaceCase{"WorkDriveNoLargerThanTheSource", 0, 0, false,
                                                     "Not Enough Free Space on Work Disk"}),
                         [](const auto& param) { return param.param.name; });

// When the scanner leaves no list of the source's directories (here the current drive has no room for
// it), the copy stops before anything is made instead of copying the root alone as if it were all.
TEST_F(WorkOnD, NoListOfTheSourcesDirectoriesStopsTheCopy) {
  MapWorkDrive(int64_t{1} << 20);
  machine::DriveConfig& current = *pc.dosControls().Drive('C');
  current.sizeLimit = uint64_t{1} << 40;
  current.sizeLimit = static_cast<uint64_t>((int64_t{1} << 40) - ReadFullDiskFree(prog, "C:"));
  Run(std::string(kPicksWorkOnD) + "key Enter\nwait 50\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_TRUE(Drawn("Cannot List The Directories of A:"));
  EXPECT_FALSE(Drawn("Insert Destination Disk Into Drive B:"));
  EXPECT_TRUE(std::filesystem::is_empty(HostFile("work")));
  EXPECT_TRUE(std::filesystem::is_empty(HostFile("target")));
}

// A write that fails on the way to the work drive stops with the severe-error message, one on the way to
// a destination with the library's text; both clean up and ask for no further diskette.
TEST_F(WorkOnD, AFailingWriteStopsTheCopyAndCleansUp) {
  for (const char drive : {'D', 'B'}) {
    MapWorkDrive(int64_t{1} << 20);
    pc.dosControls().Drive(drive)->faultAfterBytes = 0;
    pc.graphics().Clear();  // a fresh log of drawn texts
    Run(std::string(kPicksWorkOnD) + "key Enter\nwait 5\nkey Enter\nwait 60\nkey Esc\n");
    ASSERT_TRUE(ended) << drive;
    EXPECT_EQ(Drawn("A Severe Error Occurred !!"), drive == 'D') << drive;
    EXPECT_EQ(Drawn("Disk write error."), drive == 'B') << drive;
    EXPECT_EQ(Drawn("Insert Destination Disk Into Drive B:"), drive == 'B') << drive;
    EXPECT_FALSE(Drawn("       Make Another Copy ?")) << drive;
    EXPECT_TRUE(std::filesystem::is_empty(HostFile("work"))) << drive;
    EXPECT_FALSE(HostFileExists("target/TOP.TXT")) << drive;
  }
}

// Work drive B: is asked for as a disk of its own; the copy goes A: to B:\ONE_PASS to D:, and B: is left
// as it was.
TEST_F(SinglePassCopy, AWorkDisketteInBIsAskedForAndLeftEmpty) {
  pc.dosControls().MapDrive('D', {.folder = HostFile("target"), .removable = true});
  std::filesystem::create_directories(HostFile("work"));
  pc.dosControls().InsertDiskette('B', HostFile("work"));
  // Source A: (first), destination D: (third of A:, B:, D:), work B: (first of B:, C:).
  Run("key B\nwait 3\nkey Enter\nwait 3\nkey Down\nkey Down\nkey Enter\nwait 3\nkey Enter\nwait 3\n"
      "key Enter\nwait 5\nkey Enter\nwait 5\nkey Enter\nwait 5\nkey Esc\nwait 5\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_TRUE(Drawn("Insert Work Disk Into Drive B:"));
  EXPECT_EQ(ReadHostFile("target/TOP.TXT"), "top");
  EXPECT_EQ(ReadHostFile("target/SUB/SUB2/F.TXT"), "deep");
  EXPECT_TRUE(std::filesystem::is_empty(HostFile("work")));
  EXPECT_FALSE(std::filesystem::exists(HostFile("ONE_PASS")));
}

// Esc read after a file stops the copy; either way out removes the work copy, and a copy stopped on the
// way to the work drive asks for no destination.
TEST_F(SinglePassCopy, EscDuringTheCopyToTheWorkDriveStopsAndCleansUp) {
  Run(std::string(kPicks) + "key Enter\nkey Esc\nwait 5\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_FALSE(Drawn("Insert Destination Disk Into Drive B:"));
  EXPECT_TRUE(std::filesystem::is_empty(HostFile("target")));
  EXPECT_FALSE(std::filesystem::exists(HostFile("ONE_PASS")));
}

TEST_F(SinglePassCopy, EscDuringTheCopyToTheDestinationStopsAfterThatFileAndCleansUp) {
  Run(std::string(kPicks) + "key Enter\nwait 5\nkey Enter\nkey Esc\nwait 5\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadHostFile("target/TOP.TXT"), "top");  // the root's one file, copied first
  EXPECT_FALSE(HostFileExists("target/SUB/SUB2/F.TXT"));
  EXPECT_FALSE(Drawn("       Make Another Copy ?"));
  EXPECT_FALSE(std::filesystem::exists(HostFile("ONE_PASS")));
}

}  // namespace
