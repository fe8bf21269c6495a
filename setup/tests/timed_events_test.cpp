// The timed events: TIMED.FOL and the event files written by the list and the form, and the checks a
// saved event passes.
#include <gtest/gtest.h>

#include "setup/tests/orba02_fixture.h"
#include "setup/timed_event_file.h"

namespace orba02_test {
namespace {

class TimedEvents : public Orba02Scenario {
 protected:
  // The expected TIMED.FOL: ten lines, each with its row's file name, where only row 1 can have a
  // title.
  static std::string Index(const std::string& firstTitle) {
    std::string index;
    for (int k = 1; k <= 10; ++k) {
      index += "\"TIMED" + std::to_string(k) + ".DAT\",\"" + (k == 1 ? firstTitle : "") + "\"\r\n";
    }
    return index;
  }
  // The expected event file has twelve lines: time, blank date, drive, blank directory, command
  // and seven days. Day 1 counted from Sunday as 0 is Monday, the one that EditEvent switches off.
  static std::string EventFile(const std::string& time) {
    std::string file = time + "\r\n\r\nC:\r\n\r\nGO.BAT\r\n";
    for (int d = 0; d < 7; ++d) file += d == 1 ? "\"No \"\r\n" : "\"Yes\"\r\n";
    return file;
  }
  // Item B, row A, Edit, then the time, AM/PM, date, drive and directory as typed (each ended with Enter),
  // the command GO.BAT, Monday switched off, and Save.
  static std::string EditEvent(const std::string& time, const std::string& ampm, const std::string& date) {
    // Empty text gives no type command at all, so the Enter that follows leaves the field as the
    // form filled it.
    auto typed = [](const std::string& text) { return text.empty() ? "" : "type " + text + "\n"; };
    // The Enter after GO.BAT moves on to the weekdays with the cursor on Sunday. Down reaches
    // Monday, Space switches it, Esc returns to the button row and S saves.
    return "key B\nkey A\nkey E\n" + typed(time) + "key Enter\n" + typed(ampm) + "key Enter\n" + typed(date) +
           "key Enter\nkey Enter\nkey Enter\ntype GO.BAT\nkey Enter\nkey Down\nkey Space\nkey Esc\nkey S\n";
  }
};

TEST_F(TimedEvents, AFirstEntryWritesTheIndexEvenOnNo) {
  // No gives an empty title, but the index is written all the same. The two Escs then leave the
  // list and the menu.
  Run("key B\nkey N\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("TIMED.FOL"), Index(""));
}

TEST_F(TimedEvents, ANewTitleGoesToTheIndexOnly) {
  // Naming an event returns to the list without opening its form, so no event file may appear yet.
  // The blanks around the title must be trimmed.
  Run("key B\nkey Y\ntype  Backup \nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("TIMED.FOL"), Index("Backup"));
  EXPECT_FALSE(SuiteFileExists("TIMED1.DAT"));
}

TEST_F(TimedEvents, SavedEventAndRefusedOnes) {
  WriteSuiteFile("TIMED.FOL", Index("Backup"));
  // The lower-case "am" also tests the upper-casing of that field. A successful save returns to
  // the list, so two Escs are enough.
  Run(EditEvent("12:30:00", "am", "") + "key Esc\nkey Esc\n");
  EXPECT_EQ(SuiteFileOrNone("TIMED1.DAT"), EventFile("12:30:00 AM"));

  // A refused save goes back to edit mode: Esc there, Esc on the form, Esc on the list, Esc on the menu.
  const struct {
    const char* time;
    const char* ampm;
    const char* date;
  } refused[] = {{"13:00:00", "PM", ""}, {"12:30:00", "MP", ""}, {"12:30:00", "PM", "13-01-95"}};
  for (const auto& c : refused) {
    // An event file left from a save would be loaded into the form and would also make the check
    // below fail.
    std::filesystem::remove(HostFile("ORBA/TIMED1.DAT"));
    Run(EditEvent(c.time, c.ampm, c.date) + "key Esc\nkey Esc\nkey Esc\nkey Esc\n");
    EXPECT_FALSE(SuiteFileExists("TIMED1.DAT")) << c.time << " " << c.ampm << " " << c.date;
  }
  // A new event saved without editing fails on 00:00:00.
  Run("key B\nkey A\nkey S\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("TIMED1.DAT"));
}

TEST_F(TimedEvents, DeleteEmptiesTheTitleAndRemovesTheFile) {
  WriteSuiteFile("TIMED.FOL", Index("Backup"));
  WriteSuiteFile("TIMED1.DAT", EventFile("12:30:00 AM"));
  // Delete goes back to the list by itself, so the two Escs are for the list and the menu.
  Run("key B\nkey A\nkey D\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("TIMED.FOL"), Index(""));
  EXPECT_FALSE(SuiteFileExists("TIMED1.DAT"));
}

TEST_F(TimedEvents, OtherFileNamesInTheIndexAreNeverTouched) {
  std::string index = Index("Backup");
  // Both names are ten characters long, so only the name in row 1 changes. Deleting that row must
  // go by the row number, leave CONFIG.DAT alone and write TIMED1.DAT back into the index.
  index.replace(index.find("TIMED1.DAT"), 10, "CONFIG.DAT");
  WriteSuiteFile("TIMED.FOL", index);
  WriteSuiteFile("CONFIG.DAT", "keep");
  Run("key B\nkey A\nkey D\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("CONFIG.DAT"), "keep");
  EXPECT_EQ(ReadSuiteFile("TIMED.FOL"), Index(""));
}

// This calls CheckTimedEvent directly, without running the program. Hour 00 passes as long as the
// whole time is not 00:00:00, "1:30:00 " fails because its colon is out of place, and 02/29/96
// shows that the date separators are free.
TEST(TimedEventChecks, TimeAmPmDateAndDrive) {
  const struct {
    const char* time;
    const char* ampm;
    const char* date;
    const char* drive;
    EventFault fault;
  } cases[] = {
      {"12:30:00", "AM", "", "C", EventFault::kNone},
      {"00:15:00", "PM", "", "C", EventFault::kNone},
      {"00:00:00", "AM", "", "C", EventFault::kTime},
      {"13:00:00", "AM", "", "C", EventFault::kTime},
      {"12:60:00", "AM", "", "C", EventFault::kTime},
      {"12:30:61", "AM", "", "C", EventFault::kTime},
      {"12:30   ", "AM", "", "C", EventFault::kTime},
      {"1:30:00 ", "AM", "", "C", EventFault::kTime},
      {"12:30:00", "MP", "", "C", EventFault::kAmPm},
      {"12:30:00", "A ", "", "C", EventFault::kAmPm},
      {"12:30:00", "PM", "12-25-94", "C", EventFault::kNone},
      {"12:30:00", "PM", "12-25-05", "C", EventFault::kNone},
      {"12:30:00", "PM", "02/29/96", "C", EventFault::kNone},
      {"12:30:00", "PM", "13-01-95", "C", EventFault::kDate},
      {"12:30:00", "PM", "02-30-95", "C", EventFault::kDate},
      {"12:30:00", "PM", "04-31-95", "C", EventFault::kDate},
      {"12:30:00", "PM", "00-10-95", "C", EventFault::kDate},
      {"12:30:00", "PM", "12-25", "C", EventFault::kDate},
      {"12:30:00", "PM", "", " ", EventFault::kDrive},
  };
  for (const auto& c : cases) {
    TimedEvent event;
    event.time = c.time;
    event.ampm = c.ampm;
    event.date = c.date;
    event.drive = c.drive;
    EXPECT_EQ(CheckTimedEvent(event), c.fault) << c.time << " " << c.ampm << " " << c.date;
  }
}

}  // namespace
}  // namespace orba02_test
