/*
 * Runs StartProgram under the profiles of the different programs and checks which files it opens,
 * in what order, and what state it leaves the machine in. StartupTest lays out a complete
 * directory and records file opens; Start then sets the profile and turns an ended program into a
 * return value. Tests remove or replace files before calling Start. The recorded names and the
 * machine's state carry over when one test starts two programs.
 */
#include "common/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/machine_fixture.h"

namespace {

// Holds everything any of the profiles reads or requires, so a test that removes one file knows
// that nothing else is absent.
const std::vector<std::string> kSuiteFiles = {"ORBAVER.DAT",  "COLORMOD.DAT", "FONTTYPE.DAT",
                                              "BACKGRND.DAT", "FONTCOLR.DAT", "USEREXIT.DAT",
                                              "NOTEPATH.DAT", "PHONPATH.DAT", "APP.DAT"};

// The suite's directory C:\ORBA, current, with every settings file and font 4; the files the program
// opens are recorded, and the font file with a note whether the mouse was reset before it.
class StartupTest : public MachineFixture {
 protected:
  StartupTest() {
    // Every file first gets the same text, then the lines below overwrite those that need a
    // version or numbers. The files left alone, such as COLORMOD.DAT, read as "value".
    for (const std::string& name : kSuiteFiles) WriteHostFile("ORBA/" + name, "\"value\"\r\n");
    WriteHostFile("ORBA/ORBAVER.DAT", "\"ORBA 3.0\"\r\n");
    WriteHostFile("ORBA/FONTTYPE.DAT", " 4 \r\n");
    WriteHostFile("ORBA/BACKGRND.DAT", " 1 \r\n 2 \r\n");
    WriteHostFile("ORBA/FONTCOLR.DAT", " 14 \r\n");
    // The length 7 is given because the header contains zero bytes, which would otherwise end the
    // string early. The 4096 bytes after it are 256 glyphs of 16 rows.
    WriteHostFile("ORBA/FONT4.FNT", std::string("\xFD\0\0\0\0\0\x10", 7) + std::string(4096, '\x55'));
    pc.dos().ChangeDirectory("C:\\ORBA");
    // MousePresent is 0 until the mouse is reset, so its value at the moment the font is opened
    // tells which of the two came first.
    pc.dosControls().WatchOpens([this](std::string_view path) {
      std::string name(path);
      if (name.find(".FNT") != std::string::npos)
        name += prog.MousePresent != 0 ? " after mouse" : " before mouse";
      opened.push_back(name);
    });
  }
  // The watcher refers to this object and its opened list, which are destroyed before the machine
  // in the base class, so it has to be removed here.
  ~StartupTest() override { pc.dosControls().WatchOpens(nullptr); }

  // Runs the start-up; true when it ended the program.
  bool Start(ProgramProfile profile) {
    // StartProgram ends a program by throwing ProgramEnded, which is caught here so that the test
    // can go on and look at the screen. The exit code must be 0 even when a file is absent.
    prog.profile = profile;
    try {
      StartProgram(prog);
    } catch (const machine::ProgramEnded& ended) {
      EXPECT_EQ(ended.code, 0);
      return true;
    }
    return false;
  }
  // Reads a row of the text screen, counted from 0, without its trailing blanks. On a blank row
  // find_last_not_of gives npos, and adding 1 wraps it to 0, so the result is empty.
  std::string TextRow(int row) {
    std::string text;
    for (int column = 0; column < 80; ++column) text += static_cast<char>(pc.video().TextChar(row, column));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // Paths as the program passed them, in the order of opening, with the mouse note added to font
  // files.
  std::vector<std::string> opened;
};

struct VariantCase {
  const char* name;
  ProgramProfile profile;
  std::vector<std::string> opened;
};

class StartupRulesTest : public StartupTest, public ::testing::WithParamInterface<VariantCase> {};

// Comparing the whole lists also catches a file opened twice or one that should not be opened at
// all.
TEST_P(StartupRulesTest, ReadsItsFilesInOrder) {
  ASSERT_FALSE(Start(GetParam().profile));
  EXPECT_EQ(opened, GetParam().opened);
}

const char* const kFontAfterMouse = "FONT4.FNT after mouse";
const char* const kFontBeforeMouse = "FONT4.FNT before mouse";

// The font is opened before the mouse reset in the three profiles with kFontThenMouse. Orba07
// opens it by full path because it takes its home directory. APP.DAT is not in the list of Orba01:
// a required file is looked for without being opened. Orba09 loads no font, and Orba10 opens
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Programs, StartupRulesTest,
    ::testing::Values(VariantCase{"Orba08",
                                  test_profile::FileManager(),
                                  {"ORBAVER.DAT", "COLORMOD.DAT", "FONTTYPE.DAT", "BACKGRND.DAT",
                                   "FONTCOLR.DAT", kFontAfterMouse}},
                      VariantCase{"Orba06",
                                  test_profile::DiskUtilities(),
                                  {"ORBAVER.DAT", "COLORMOD.DAT", "FONTTYPE.DAT", "BACKGRND.DAT",
                                   "FONTCOLR.DAT", kFontAfterMouse}},
                      VariantCase{"Orba02",
                                  test_profile::SetUp(),
                                  {"ORBAVER.DAT", "COLORMOD.DAT", "FONTTYPE.DAT", "USEREXIT.DAT",
                                   "BACKGRND.DAT", "FONTCOLR.DAT", kFontBeforeMouse}},
                      VariantCase{"Orba01",
                                  test_profile::FolderEditor(),
                                  {"ORBAVER.DAT", "COLORMOD.DAT", "USEREXIT.DAT", "FONTTYPE.DAT",
                                   "BACKGRND.DAT", "FONTCOLR.DAT", kFontBeforeMouse}},
                      VariantCase{"Orba05",
                                  test_profile::PhoneBook(),
                                  {"ORBAVER.DAT", "COLORMOD.DAT", "FONTTYPE.DAT", "PHONPATH.DAT",
                                   "BACKGRND.DAT", "FONTCOLR.DAT", kFontAfterMouse}},
                      VariantCase{"Orba04",
                                  test_profile::Calendar(),
                                  {"ORBAVER.DAT", "COLORMOD.DAT", "FONTTYPE.DAT", "BACKGRND.DAT",
                                   "FONTCOLR.DAT", "NOTEPATH.DAT", kFontAfterMouse}},
                      VariantCase{"Orba07",
                                  test_profile::BatchEditor(),
                                  {"ORBAVER.DAT", "COLORMOD.DAT", "BACKGRND.DAT", "FONTCOLR.DAT",
                                   "FONTTYPE.DAT", "C:\\ORBA\\FONT4.FNT before mouse"}},
                      VariantCase{"Orba09", test_profile::Viewer(), {"ORBAVER.DAT"}},
                      VariantCase{"Orba10", test_profile::Dialer(), {}}),
    [](const auto& test) { return std::string(test.param.name); });

// The colour mode is the fixture's filler text, which shows that the text is stored as it was
// read. MousePresent is -1 because the mouse driver's reset answers with all bits set when a mouse
// is there.
TEST_F(StartupTest, FillsTheSettingsAndOpensTheScreen) {
  ASSERT_FALSE(Start(test_profile::FileManager()));
  EXPECT_EQ(prog.settings.VersionText, "ORBA 3.0");
  EXPECT_EQ(prog.settings.ColourMode, "value");
  EXPECT_EQ(prog.settings.FontNumber, 4);
  EXPECT_EQ(prog.settings.BackgroundColour, 1);
  EXPECT_EQ(prog.settings.Tint, 2);
  EXPECT_EQ(prog.settings.FontColour, 14);
  EXPECT_EQ(pc.video().Mode(), 0x12);
  EXPECT_EQ(prog.MousePresent, -1);
  EXPECT_EQ(pc.mouse().ScreenMask(), 0x77FF);
  EXPECT_NE(prog.settings.FontBufferSegment, 0);
}

// NOTEPATH.DAT is rewritten to give a real path. Both texts come back with a closing backslash, so
// a file name can be appended directly.
TEST_F(StartupTest, ProgramTexts) {
  WriteHostFile("ORBA/NOTEPATH.DAT", "\"C:\\NOTES\"\r\n");
  ASSERT_FALSE(Start(test_profile::Calendar()));
  EXPECT_EQ(prog.settings.ProgramText, "C:\\NOTES\\");
  ASSERT_FALSE(Start(test_profile::BatchEditor()));
  EXPECT_EQ(prog.HomeDirectory, "C:\\ORBA\\");
}

// The root already ends in a backslash, so a second one must not be added. The files are written
// again because they are looked for in the current directory, which is no longer C:\ORBA.
TEST_F(StartupTest, HomeDirectoryAtTheRoot) {
  for (const std::string& name : kSuiteFiles) WriteHostFile(name, "\"x\"\r\n");
  WriteHostFile("FONT4.FNT", std::string(7 + 4096, '\0'));
  pc.dos().ChangeDirectory("C:\\");
  ASSERT_FALSE(Start(test_profile::BatchEditor()));
  EXPECT_EQ(prog.HomeDirectory, "C:\\");
}

// The viewer has to run first: the dialer switches to mode 0x12 and resets the mouse, and that
// state would remain. The font segment is still 0 at the end because neither profile loads a font.
TEST_F(StartupTest, TextModeViewerAndDialerTouchNoDevices) {
  ASSERT_FALSE(Start(test_profile::Viewer()));
  EXPECT_EQ(pc.video().Mode(), 0x03);
  EXPECT_EQ(prog.MousePresent, 0);
  EXPECT_EQ(prog.settings.FontBufferSegment, 0);
  std::filesystem::remove(HostFile("ORBA/ORBAVER.DAT"));
  ASSERT_FALSE(Start(test_profile::Dialer())) << "the dialer does not test ORBAVER.DAT";
  EXPECT_EQ(pc.video().Mode(), 0x12);
  EXPECT_EQ(prog.MousePresent, -1);
  EXPECT_EQ(prog.settings.FontBufferSegment, 0);
}

// A required file to remove and the message the program must end with.
struct MissingCase {
  const char* name;
  ProgramProfile profile;
  std::string missing;
  std::string message;
};

class StartupMissingTest : public StartupTest, public ::testing::WithParamInterface<MissingCase> {};

// The text written beforehand makes the blank rows meaningful: without it, they would be blank
// even if the screen had not been cleared. The mouse is still untouched, so the check comes before
// any device is set up.
TEST_P(StartupMissingTest, EndsWithTheMessageOnTheClearedTextScreen) {
  pc.video().WriteString("left over from before");
  std::filesystem::remove(HostFile("ORBA/" + GetParam().missing));
  ASSERT_TRUE(Start(GetParam().profile));
  EXPECT_TRUE(opened.empty()) << "no file is opened";
  EXPECT_EQ(pc.video().Mode(), 0x03);
  EXPECT_EQ(TextRow(0), GetParam().message);
  for (int row = 1; row < 25; ++row) EXPECT_EQ(TextRow(row), "") << "row " << row;
  EXPECT_EQ(prog.MousePresent, 0);
}

const std::string kMessage = "This application may only be run as part of tolvaren ORBA";

// Orba01 appears twice, once for each of its required files. Orba09 has its own message with a
// full stop at the end. Orba10 requires no file and so has no case.
INSTANTIATE_TEST_SUITE_P(
    Programs, StartupMissingTest,
    ::testing::Values(MissingCase{"Orba08", test_profile::FileManager(), "ORBAVER.DAT", kMessage},
                      MissingCase{"Orba06", test_profile::DiskUtilities(), "ORBAVER.DAT", kMessage},
                      MissingCase{"Orba02", test_profile::SetUp(), "ORBAVER.DAT", kMessage},
                      MissingCase{"Orba01", test_profile::FolderEditor(), "ORBAVER.DAT", kMessage},
                      MissingCase{"Orba01WithoutApp", test_profile::FolderEditor(), "APP.DAT", kMessage},
                      MissingCase{"Orba05", test_profile::PhoneBook(), "ORBAVER.DAT", kMessage},
                      MissingCase{"Orba04", test_profile::Calendar(), "ORBAVER.DAT", kMessage},
                      MissingCase{"Orba07", test_profile::BatchEditor(), "ORBAVER.DAT", kMessage},
                      MissingCase{"Orba09", test_profile::Viewer(), "ORBAVER.DAT", kMessage + "."}),
    [](const auto& test) { return std::string(test.param.name); });

// The start-up goes through without APP.DAT, because SetUp does not list it as required.
TEST_F(StartupTest, OnlyOrba01NeedsAppDat) {
  std::filesystem::remove(HostFile("ORBA/APP.DAT"));
  EXPECT_FALSE(Start(test_profile::SetUp()));
}

}  // namespace
