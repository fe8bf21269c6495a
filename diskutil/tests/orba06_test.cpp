// ORBA06 run headless on a suite drive: the menu's hand-overs, the drive sizes and the two rate dialogs
// with their files.
#include <gtest/gtest.h>

#include "diskutil/tests/orba06_fixture.h"
#include "machine/dos/dos_controls.h"

namespace {

// The main menu and the file manager are stand-ins that note which of them was started.
class Orba06Scenario : public Orba06Run {
 protected:
  Orba06Scenario() {
    RegisterOrba06(pc.loader());
    for (const char* name : {"ORBA.EXE", "ORBA08.EXE"}) {
      pc.loader().Register(name, [this, name](machine::Pc&, const std::string&) {
        started = name;
        return 0;
      });
    }
  }

  std::string started;
};

struct HandOverCase {
  std::string name, keys, started, endFile;
};

class HandOverTest : public Orba06Scenario, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, StartsTheNextProgramInItsPlace) {
  Run(GetParam().keys);
  ASSERT_TRUE(ended);
  EXPECT_EQ(started, GetParam().started);
  EXPECT_EQ(ReadSuiteFile("END.DAT"), GetParam().endFile);
}

// Both Esc and Tab lead to ORBA.EXE, so only the text in END.DAT tells them apart.
INSTANTIATE_TEST_SUITE_P(Keys, HandOverTest,
                         ::testing::Values(HandOverCase{"Esc", "key H\nkey Esc\n", "ORBA.EXE", ""},
                                           HandOverCase{"Tab", "key Tab\n", "ORBA.EXE", "LogOff\r\n"},
                                           HandOverCase{"FileManager", "key c\n", "ORBA08.EXE", ""}),
                         [](const auto& param) { return param.param.name; });

TEST_F(Orba06Scenario, ListsEverySelectableDriveWithItsSizes) {
  pc.dosControls().MapDrive('A', {.folder = HostFile("floppy"), .removable = true});
  WriteHostFile("floppy/F.TXT", std::string(1000, 'x'));
  Run("key G\nwait 10\nkey Esc\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_TRUE(Drawn("Reading Drive Status.  Please Wait !!"));
  bool driveA = false, driveC = false, driveB = false;
  for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
    // Capacity is padded to nine digits. A 1.44M diskette has 2880 sectors, less 33 for the boot
    // sector, FATs and root directory: 2847 * 512 = 1457664. The match ends before the free space
    // figure, which is therefore not checked.
    driveA |= drawn.text.starts_with("Drive A Capacity: 001457664   Free Space: ");
    driveB |= drawn.text.starts_with("Drive B");
    driveC |= drawn.text.starts_with("Drive C Capacity: ");
  }
  EXPECT_TRUE(driveA);
  EXPECT_TRUE(driveC);
  EXPECT_FALSE(driveB);
}

TEST_F(Orba06Scenario, SavesTheKeyboardRateAndDefaultDeletesIt) {
  Run("key F\nwait 5\nkey Right\nkey Right\nkey Down\nkey S\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  // The numbers of a line add up to a constant, 61 in the first and 34 in the second. The one Down
  // shows in the second line, which is 33,1 when only Right is pressed.
  EXPECT_EQ(ReadSuiteFile("KEYBOARD.DAT"), "52,9\r\n32,2\r\n");
  // Relies on the file saved by the first run, so the two runs cannot change places.
  Run("key F\nwait 5\nkey D\nwait 3\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("KEYBOARD.DAT"));
}

TEST_F(Orba06Scenario, TheRepeatMarkerStopsAtTheFastEnd) {
  std::string rights;
  // Twenty presses are more than the scale has room for, so the marker must stop at 61,0 rather
  // than run past it.
  for (int i = 0; i < 20; ++i) rights += "key Right\n";
  Run("key F\nwait 5\n" + rights + "key S\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("KEYBOARD.DAT"), "61,0\r\n33,1\r\n");
}

TEST_F(Orba06Scenario, KeyboardValuesOutOfRangeComeToTheNearestEnd) {
  // 99 lies above the first line's top of 61, and 5 below the second line's bottom of 31. The
  // second number is worked out again on saving: 5,0 comes back as 31,3.
  WriteSuiteFile("KEYBOARD.DAT", "99,0\r\n5,0\r\n");
  Run("key F\nwait 5\nkey S\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("KEYBOARD.DAT"), "61,0\r\n31,3\r\n");
}

TEST_F(Orba06Scenario, MouseSensitivitySavedAsTheDriverTakesIt) {
  Run("key E\nwait 5\nkey S\nwait 3\nkey Esc\n");
  ASSERT_TRUE(ended);
  // The blanks around the number are part of the expected file content.
  EXPECT_EQ(ReadSuiteFile("MOUSE.DAT"), " 49 \r\n");
  Run("key E\nwait 5\nkey D\nwait 3\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("MOUSE.DAT"));
}

}  // namespace
