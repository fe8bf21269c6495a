// The format page run headless: which drives it offers, the FORMAT command line each choice makes, and
// the FORMAT stand-in formatting a diskette folder from it.
#include <gtest/gtest.h>

#include <memory>

#include "diskutil/diskutil.h"
#include "diskutil/profile.h"
#include "diskutil/tests/orba06_fixture.h"
#include "machine/dos/dos_controls.h"
#include "machine/host/headless.h"
#include "machine/tools/format.h"

namespace {

class FormatPage : public Orba06Run {
 protected:
  FormatPage() {
    Register();
    pc.dosControls().MapDrive('A', {.folder = HostFile("floppy"), .removable = true});
    pc.dosControls().MapDrive('B', {.folder = HostFile("fixed")});
    // Gives the diskette a file whose absence later shows that formatting cleared the folder.
    WriteHostFile("floppy/OLD.TXT", "old");
  }

  // Records the FORMAT command lines instead of running them.
  void RecordFormat() {
    // The tail is appended as it arrives, so the blank in "FORMAT A:" is the tail's own and the
    // cases can check exact spacing.
    pc.loader().Register("FORMAT.COM", [this](machine::Pc&, const std::string& tail) {
      formats.push_back("FORMAT" + tail);
      return 0;
    });
  }

  // A match anywhere in a drawn text counts, not just at its beginning.
  bool DrawnStart(const std::string& start) {
    for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
      if (drawn.text.find(start) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> formats;
};

TEST_F(FormatPage, OffersOnlyDisketteDrives) {
  RecordFormat();
  Run("key A\nwait 3\nkey Esc\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_TRUE(DrawnStart("A Drive       "));
  EXPECT_FALSE(DrawnStart("B Drive"));
  EXPECT_FALSE(DrawnStart("C Drive"));
  EXPECT_TRUE(formats.empty());
}

// A list opens on entry 1, so entry n takes n - 1 presses; Downs(0) is empty and leaves the first
// entry chosen.
std::string Downs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "key Down\n";
  return keys;
}

// Type 2 is the choice that adds /S, and size 1 is the entry whose switches are typed, so
// switchKeys stays empty for the other sizes. An empty formats means FORMAT must not run at all.
struct LineCase {
  std::string name;
  int type, size;  // entry numbers from 1
  std::string switchKeys;
  std::vector<std::string> formats;
};

class CommandLineTest : public FormatPage, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CommandLineTest, RunsTheLineOfTheChoices) {
  const LineCase& c = GetParam();
  RecordFormat();
  // Type 2 with size 4 becomes Down, Enter, three Downs, Enter. The closing Esc leaves the
  // program, without which the script would run out and ended would be false.
  Run("key A\nwait 3\nkey Enter\nwait 3\n" + Downs(c.type - 1) + "key Enter\nwait 3\n" + Downs(c.size - 1) +
      "key Enter\nwait 3\n" + c.switchKeys + "wait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(formats, c.formats);
}

// Space, /V, Space arrives as " /V": the leading blank is kept and the trailing one dropped.
INSTANTIATE_TEST_SUITE_P(
    Choices, CommandLineTest,
    ::testing::Values(LineCase{"Standard", 1, 2, "", {"FORMAT A:"}},
                      LineCase{"SevenTwentySystem", 2, 4, "", {"FORMAT A:/N:9/T:80/S"}},
                      LineCase{"ThreeSixtySystem", 2, 3, "", {"FORMAT A:/4/S"}},
                      LineCase{"StandardUnconditional", 1, 5, "", {"FORMAT A:/U"}},
                      LineCase{"SevenTwentyUnconditional", 1, 7, "", {"FORMAT A:/F:720/U"}},
                      LineCase{"TypedKeepsTheLeadingBlank",
                               1,
                               1,
                               "key Space\ntype /V\nkey Space\nkey Enter\n",
                               {"FORMAT A: /V"}},
                      LineCase{"TypedAfterTheSystemSwitch", 2, 1, "type /U\nkey Enter\n", {"FORMAT A:/S/U"}},
                      LineCase{"EscInTheSwitches", 1, 1, "type /U\nkey Esc\n", {}}),
    [](const auto& param) { return param.param.name; });

TEST_F(FormatPage, TheFirstSizeEntryIsAsLongWithOrWithoutTheSystemSwitch) {
  RecordFormat();
  Run("key A\nwait 3\nkey Enter\nwait 3\nkey Enter\nwait 3\nkey Esc\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_TRUE(DrawnStart("FORMAT A:   [type in switches]         "));
}

TEST_F(FormatPage, FormatsASevenTwentySystemDiskette) {
  machine::RegisterFormat(pc.loader());
  // These choices give FORMAT A:/N:9/T:80/S. The Enter and n that follow are for FORMAT itself, as
  // the recorded runs need neither.
  Run("key A\nwait 3\nkey Enter\nwait 3\nkey Down\nkey Enter\nwait 3\n" + Downs(3) +
      "key Enter\nwait 3\nkey Enter\nkey n\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  uint64_t total = 0, free = 0;
  pc.dos().GetDiskSpace(1, total, free);
  // A 720K diskette has 1440 sectors; less 14 for the boot sector, two FATs and root directory,
  // 1426 * 512 = 730112.
  EXPECT_EQ(total, 730112u);
  EXPECT_FALSE(HostFileExists("floppy/OLD.TXT"));
  for (const char* name : {"IO.SYS", "MSDOS.SYS", "COMMAND.COM"})
    EXPECT_TRUE(HostFileExists(std::string("floppy/") + name)) << name;
}

}  // namespace
