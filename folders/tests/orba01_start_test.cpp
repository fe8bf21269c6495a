// ORBA01's start and its operations menu: a new folder titled and written (or the failed write reported),
// APP.DAT naming a file outside the suite's directory, the menu's keys and clicks, Esc and the log-off.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "folders/tests/orba01_fixture.h"

namespace orba01_test {
namespace {

// Follows the program from the request in APP.DAT to its end. A request is first judged by its
// file name, then an unknown folder is titled and written, and only after that does the menu
// appear. Tests tell how far a run got by the texts drawn, the video mode and the files left
// behind. END.DAT separates a log-off from a plain end. A script without a final Esc demands that
// the program end by itself.
class Orba01Start : public Orba01Scenario {};

// The two leading blanks typed here are dropped from a new folder's title, whereas the menu's
// title operation keeps them.
TEST_F(Orba01Start, NewFolderIsTitledAndWrittenWithTwentyBlankSlots) {
  Request("FOLDER07.DAT", 0);
  Run("type   My Tools  \nkey Enter\nwait 5\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("FOLDER07.DAT"), "\"My Tools\"\r\n" + Repeat(kBlankSlotLine, 20));
  EXPECT_TRUE(Drawn("Folder Title:  My Tools"));
  EXPECT_TRUE(Drawn(">- Password Protection For This Folder  "));
}

TEST_F(Orba01Start, NewFolderThatCannotBeWrittenIsReportedAndTheProgramEnds) {
  struct Case {
    const char* name;
    bool writeProtected;
    std::optional<uint64_t> sizeLimit;  // bytes: room for the files there but not for the folder
    const char* message;
  };
  // The 100 spare bytes hold the 19 bytes of APP.DAT but not the folder, whose twenty blank slots
  // of 34 bytes and 9-byte title line need 689.
  const uint64_t used = ReadSuiteFile("FONT4.FNT").size() + ReadSuiteFile("ORBAVER.DAT").size() + 100;
  for (const Case& c : {Case{"write-protected", true, std::nullopt, "Disk write-protected."},
                        Case{"full", false, used, "Disk full. Insert another Disk !!"}}) {
    // Both settings are assigned in each case, so the second case lifts the write protection of
    // the first and fails only for lack of room.
    pc.dosControls().Drive('C')->writeProtected = c.writeProtected;
    pc.dosControls().Drive('C')->sizeLimit = c.sizeLimit;
    Request("FOLDER07.DAT", 0);
    Run("type Tools\nkey Enter\n");  // the program must end by itself, without showing the menu
    EXPECT_TRUE(Drawn(c.message)) << c.name;
    EXPECT_FALSE(Drawn("Folder Title:  Tools")) << c.name;
    // A failed write must leave no file, not even a partly written one on the full disk, or the
    // next start would take it for an existing folder.
    EXPECT_FALSE(SuiteFileExists("FOLDER07.DAT")) << c.name;
  }
}

TEST_F(Orba01Start, RequestForAFileOutsideTheSuiteDirectoryIsTakenAsNoRequest) {
  // This folder lies in the root of the drive, where several of the names below would really find
  // it. A program that followed them would open it instead of refusing.
  WriteHostFile("FOLDER01.DAT", FolderText("Elsewhere"));
  for (const char* name : {"..\\FOLDER01.DAT", "C:FOLDER01.DAT", "\\FOLDER01.DAT", "C:\\FOLDER01.DAT",
                           "SUB\\F1.DAT", "FOLDER*.DAT", "\"\""}) {
    Request(name, 0);
    // The empty script means that the program must show its message and end without waiting for a
    // key.
    Run("");
    EXPECT_EQ(pc.video().Mode(), 0x03) << name;
    std::string row;
    // The message is 57 characters long and is read back from the top row of text memory, since it
    // appears in text mode and not as drawn graphics text.
    for (int column = 0; column < 57; ++column) row += static_cast<char>(pc.video().TextChar(0, column));
    EXPECT_EQ(row, "This application may only be run as part of tolvaren ORBA") << name;
  }
  EXPECT_EQ(ReadHostFile("FOLDER01.DAT"), FolderText("Elsewhere"));
}

// The request is judged before the screen changes, as a missing APP.DAT is: even without the font the
// user sees the same message.
TEST_F(Orba01Start, RequestOutsideTheSuiteDirectoryIsRefusedBeforeTheFontIsLoaded) {
  std::filesystem::remove(HostFile("ORBA/FONT4.FNT"));
  Request("..\\FOLDER01.DAT", 0);
  Run("");
  EXPECT_EQ(pc.video().Mode(), 0x03);
  std::string row;
  for (int column = 0; column < 57; ++column) row += static_cast<char>(pc.video().TextChar(0, column));
  EXPECT_EQ(row, "This application may only be run as part of tolvaren ORBA");
}

// An extension is not required and lower case is accepted. Drive letters, backslashes, blanks,
// wildcards and leading dots are refused, even in "..F1", which is no path.
TEST(IsSuiteFileName, AcceptsOnlyPlainNamesOfTheSuiteDirectory) {
  for (const char* name : {"FOLDER01.DAT", "F1.DAT", "TOOLS", "folder01.dat"}) {
    EXPECT_TRUE(IsSuiteFileName(name)) << name;
  }
  for (const char* name : {"", "A:F1.DAT", "..", "..F1", "\\F1.DAT", "DOS\\F1.DAT", "F 1.DAT", "F?.DAT"}) {
    EXPECT_FALSE(IsSuiteFileName(name)) << name;
  }
}

TEST_F(Orba01Start, EscEndsTheProgramWithoutLoggingOff) {
  WriteSuiteFile("FOLDER01.DAT", FolderText("Office"));
  Request("FOLDER01.DAT", 0);
  // The letter h belongs to no operation, so the menu has to ignore it and go on waiting for the
  // Esc.
  Run("key h\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("END.DAT"));
}

TEST_F(Orba01Start, TabOrAClickOnTheTabButtonLogsOff) {
  WriteSuiteFile("FOLDER01.DAT", FolderText("Office"));
  Request("FOLDER01.DAT", 0);
  for (const char* script : {"key Tab\n", "click 600 30\n"}) {
    // The old content is put back before each script, so the second one cannot pass on the file
    // left by the first. It also shows that the file is replaced and not appended to.
    WriteSuiteFile("END.DAT", "old");
    Run(script);
    EXPECT_EQ(ReadSuiteFile("END.DAT"), "LogOff\r\n") << script;
  }
}

// The last key each script supplies is the menu's Esc, so the host's last note of the pointer is
// taken in the menu after the operation. The empty operation checks the menu on its own.
TEST_F(Orba01Start, MenuShowsThePointerAgainAfterEachOperation) {
  WriteSuiteFile("FOLDER01.DAT", FolderText("Office"));
  Request("FOLDER01.DAT", 0);
  for (const char* operation :
       {"", "key A\nkey Esc\n", "key A\nkey Enter\nkey Esc\nkey N\n", "key B\nkey Esc\n",
        "key B\nkey Enter\nkey N\n", "key C\nkey Esc\n", "key D\nkey Esc\n", "key D\nkey C\nwait 100\n",
        "key E\nkey N\n", "key G\nkey N\n", "key G\nkey Y\nkey Enter\nkey Enter\n"}) {
    Run(std::string(operation) + "key Esc\n");
    EXPECT_TRUE(host->PointerShownAtLastKey()) << operation;
  }
}

// The missing END.DAT shows that this click acts as Esc and not as the log-off button.
TEST_F(Orba01Start, ClickOnTheFramesEscButtonEnds) {
  WriteSuiteFile("FOLDER01.DAT", FolderText("Office"));
  Request("FOLDER01.DAT", 0);
  Run("click 140 140\n");
  EXPECT_FALSE(SuiteFileExists("END.DAT"));
}

}  // namespace
}  // namespace orba01_test
