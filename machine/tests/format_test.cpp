// The FORMAT stand-in on the machine's diskettes: the command lines of the disk utilities' format page,
// what it refuses, and the question before it starts.
#include "machine/tools/format.h"

#include <gtest/gtest.h>

#include "machine/host/headless.h"
#include "machine/tests/dos_fixture.h"

namespace machine::testing {
namespace {

// Runs FORMAT command lines through the machine's loader against a host folder that stands for the
// diskette in A:. A scripted host supplies the keys, and the tests then look at the text screen,
// the exit code, the folder's files and the drive's size and label. Parameterized suites cover
// accepted and refused command lines; single tests cover cancelling, drive faults, redirected
// output, links and a second diskette.
class FormatTest : public DosTest {
 protected:
  FormatTest() {
    Map('C', "c");
    floppy_ = Map('A', "floppy", {.removable = true, .type = DisketteType::k1440K});
    // One file in a subfolder and one in the root, so a format has to remove folders as well as
    // plain files.
    Touch(floppy_ / "OLD" / "OLD.TXT", "old");
    Touch(floppy_ / "notes.txt", "kept?");
    RegisterFormat(pc_.loader());
  }

  // Runs the command line with `keys` and returns the text screen afterwards.
  std::string Run(const std::string& commandLine, const std::string& keys) {
    // The host lives on this stack frame, so the machine must let go of it before Run returns.
    HeadlessHost host(ParseScript(keys));
    pc_.SetHost(&host);
    // Each run starts on a fresh text screen; the redirection test relies on this, as it expects
    // blank rows right after a run that wrote text.
    pc_.video().SetMode(video_mode::kText);
    try {
      code_ = pc_.loader().Exec(commandLine);
    } catch (const ScriptExhausted&) {
      // The program waited for a key the script doesn't have; -1 makes checks for exit code 0 fail
      // instead of leaving the test waiting.
      code_ = -1;
    }
    pc_.SetHost(nullptr);
    std::string screen;
    for (int row = 0; row < 25; ++row) {
      // Each row gives 80 characters and a line end, so trailing blanks are kept and a message can
      // be searched for within its row.
      for (int column = 0; column < 80; ++column)
        screen += static_cast<char>(pc_.video().TextChar(row, column));
      screen += '\n';
    }
    return screen;
  }

  uint64_t Total() {
    uint64_t total = 0, free = 0;
    // Drive numbers count from 1 here, so 1 is A:.
    dos_.GetDiskSpace(1, total, free);
    return total;
  }

  fs::path floppy_;
  int code_ = 0;
};

// `keys` is a script for the headless host, `total` the size in bytes DOS must report afterwards,
// and `system` whether the system files must be there.
struct FormatCase {
  std::string name, commandLine, keys;
  uint64_t total;
  bool system;
  std::string label;
};

class FormatLineTest : public FormatTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatLineTest, EmptiesTheDisketteAndGivesItTheSize) {
  const FormatCase& c = GetParam();
  const std::string screen = Run(c.commandLine, c.keys);
  EXPECT_EQ(code_, 0) << screen;
  EXPECT_NE(screen.find("Insert new diskette for drive A:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Format complete"), std::string::npos) << screen;
  EXPECT_EQ(Total(), c.total);
  EXPECT_FALSE(fs::exists(floppy_ / "OLD"));
  EXPECT_FALSE(fs::exists(floppy_ / "notes.txt"));
  // Checked in both directions: without /S none of the three may appear.
  for (const char* name : {"IO.SYS", "MSDOS.SYS", "COMMAND.COM"}) {
    EXPECT_EQ(fs::exists(floppy_ / name), c.system) << name;
  }
  if (c.system) {
    uint16_t bits = 0;
    ASSERT_EQ(dos_.GetAttributes("A:\\IO.SYS", bits), 0);
    // Both bits must be set; other bits are masked out and do not matter.
    EXPECT_EQ(bits & (attr::kHidden | attr::kSystem), attr::kHidden | attr::kSystem);
  }
  // A label is stored in capitals and padded to 11 characters, so "work" becomes "WORK" and seven
  // blanks; without /V it stays empty.
  EXPECT_EQ(controls_.Drive('A')->volumeLabel, c.label);
}

// The totals are the room left for files: 9 sectors x 80 tracks x 2 sides x 512 bytes is 737,280,
// of which 730,112 remain. LabelAsked needs extra keys because /V without a name asks for one.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, FormatLineTest,
    ::testing::Values(
        FormatCase{"SevenTwentySystem", "FORMAT A:/N:9/T:80/S", "key Enter\nkey n\n", 730112, true, ""},
        FormatCase{"Standard", "FORMAT A:", "key Enter\nkey n\n", 1457664, false, ""},
        FormatCase{"StandardUnconditional", "FORMAT A:/U/S", "key Enter\nkey n\n", 1457664, true, ""},
        FormatCase{"FSwitchApart", "FORMAT a: /f:720 /u", "key Enter\nkey n\n", 730112, false, ""},
        FormatCase{"LabelGiven", "FORMAT A:/V:work", "key Enter\nkey n\n", 1457664, false, "WORK       "},
        FormatCase{"LabelAsked", "FORMAT A: /V", "key Enter\ntype Disk 2\nkey Enter\nkey n\n", 1457664, false,
                   "DISK 2     "}),
    [](const auto& param) { return param.param.name; });

struct RefusedCase {
  std::string name, commandLine, message;
};

class FormatRefusedTest : public FormatTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FormatRefusedTest, SaysWhyAndChangesNothing) {
  // The 720K drive is there for the case of a 1.44M format that is too large for it.
  Map('B', "b720", {.removable = true, .type = DisketteType::k720K});
  // With no keys in the script, a FORMAT that got as far as its question would leave that question
  // on the screen, which the check below rules out.
  const std::string screen = Run(GetParam().commandLine, "");
  EXPECT_NE(code_, 0);
  EXPECT_NE(screen.find(GetParam().message), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Insert new diskette"), std::string::npos) << screen;
  EXPECT_TRUE(fs::exists(floppy_ / "OLD" / "OLD.TXT"));
  EXPECT_EQ(Total(), 1457664u);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, FormatRefusedTest,
    ::testing::Values(RefusedCase{"FixedDisk", "FORMAT C:", "FORMAT works on diskettes only"},
                      RefusedCase{"NoSuchDrive", "FORMAT D:/S", "Invalid drive D:"},
                      RefusedCase{"UnknownSwitch", "FORMAT A:/X", "Invalid switch - /X"},
                      RefusedCase{"NoDrive", "FORMAT /S", "Required parameter missing"},
                      RefusedCase{"HalfALayout", "FORMAT A:/N:9", "Both /N and /T must be specified"},
                      RefusedCase{"SizesDisagree", "FORMAT A:/4/F:720", "Parameters not compatible"},
                      RefusedCase{"TooSmallForTheDrive", "FORMAT A:/4", "Parameters not supported by drive"},
                      RefusedCase{"TooLargeForTheDrive", "FORMAT B:/F:1.44",
                                  "Parameters not supported by drive"}),
    [](const auto& param) { return param.param.name; });

TEST_F(FormatTest, EscAtTheQuestionChangesNothing) {
  const std::string screen = Run("FORMAT A:/S", "key Esc\n");
  EXPECT_NE(screen.find("Format cancelled"), std::string::npos) << screen;
  EXPECT_TRUE(fs::exists(floppy_ / "notes.txt"));
  EXPECT_FALSE(fs::exists(floppy_ / "IO.SYS"));
}

TEST_F(FormatTest, AMissingOrProtectedDisketteIsNotTouched) {
  controls_.Drive('A')->writeProtected = true;
  // Enter is given, so the refusal comes from the state of the drive and not from a cancelled
  // question.
  std::string screen = Run("FORMAT A:", "key Enter\nkey n\n");
  EXPECT_NE(screen.find("Write protected diskette"), std::string::npos) << screen;
  EXPECT_TRUE(fs::exists(floppy_ / "notes.txt"));
  controls_.EjectDiskette('A');
  screen = Run("FORMAT A:", "key Enter\nkey n\n");
  EXPECT_NE(screen.find("Not ready - no diskette in drive A:"), std::string::npos) << screen;
}

// What FORMAT says goes to standard output: redirected, none of it reaches the screen, and it is the text
// the screen shows otherwise.
TEST_F(FormatTest, ItsTextGoesToStandardOutput) {
  // The typed answer is not part of the text: after the last question comes just the line end.
  const std::string text =
      "Insert new diskette for drive A:\r\nand press ENTER when ready (Esc to cancel)...\r\n"
      "Formatting 1,423K\r\nFormat complete\r\n\r\n    1,457,664 bytes total disk space\r\n"
      "    1,457,664 bytes available on disk\r\n\r\nFormat another (Y/N)? \r\n";
  std::string shown;  // the same as rows of the screen
  for (char c : text) {
    // Screen rows are padded to 80 columns, so blanks before a line end can't be told from
    // padding; both sides drop them. On an empty string find_last_not_of gives npos, and npos + 1
    // wraps to 0, which is harmless.
    if (c == '\n') shown.erase(shown.find_last_not_of(' ') + 1);
    if (c != '\r') shown += c;
  }
  std::string screen;  // the rows without their trailing blanks
  for (char c : Run("FORMAT A:/V:work", "key Enter\nkey n\n")) {
    if (c == '\n') screen.erase(screen.find_last_not_of(' ') + 1);
    screen += c;
  }
  // Only the start is compared, as the rest of the 25 rows is empty.
  EXPECT_EQ(screen.substr(0, shown.size()), shown);

  uint16_t pipe = 0, saved = 0, done = 0;
  ASSERT_EQ(dos_.OpenPipe(pipe), 0);
  // Keeps the real standard output, so that handle 1 can be put back once FORMAT has run into the
  // pipe.
  ASSERT_EQ(dos_.DuplicateHandle(1, saved), 0);
  ASSERT_EQ(dos_.ForceDuplicate(pipe, 1), 0);
  const std::string redirected = Run("FORMAT A:/V:work", "key Enter\nkey n\n");
  ASSERT_EQ(dos_.ForceDuplicate(saved, 1), 0);
  EXPECT_EQ(code_, 0);
  EXPECT_EQ(redirected.find_first_not_of(" \n"), std::string::npos) << redirected;
  std::string piped(1024, '\0');
  // The buffer is larger than the text, and `done` tells how much of it was filled, so surplus
  // output would show in the comparison.
  ASSERT_EQ(dos_.Read(pipe, piped.data(), static_cast<uint16_t>(piped.size()), done), 0);
  EXPECT_EQ(piped.substr(0, done), text);
}

// A link on the diskette goes, what it points to stays; a second diskette is formatted on Y.
TEST_F(FormatTest, LinksGoButNotWhatTheyReachAndYFormatsAnother) {
  const fs::path outside = Folder("outside");
  Touch(outside / "KEEP.TXT", "keep");
  fs::create_directory_symlink(outside, floppy_ / "link");
  // Enter starts the first diskette, y asks for another, Enter starts that one and n ends.
  const std::string screen = Run("FORMAT A:", "key Enter\nkey y\nkey Enter\nkey n\n");
  EXPECT_EQ(code_, 0);
  EXPECT_TRUE(fs::exists(outside / "KEEP.TXT"));
  // Asks about the link itself; fs::exists would follow it to the folder outside.
  EXPECT_FALSE(fs::is_symlink(floppy_ / "link"));
  size_t first = screen.find("Format complete");
  ASSERT_NE(first, std::string::npos) << screen;
  EXPECT_NE(screen.find("Format complete", first + 1), std::string::npos) << screen;
}

}  // namespace
}  // namespace machine::testing
