// The single-pass copy run headless: a labelled diskette with a subdirectory copied to an empty one
// through C:, and a \ONE_PASS of the user's that stops the copy untouched.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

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

}  // namespace
