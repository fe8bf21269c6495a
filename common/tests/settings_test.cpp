/*
 * Checks how ReadSettingsFile turns the small settings files into fields of prog.settings. A test
 * writes a file, or leaves it absent, then reads it by its SettingsFile value and looks at the
 * field it fills. Texts, paths and numbers follow different rules, and an absent file is treated
 * differently from an empty one.
 */
#include "common/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "common/tests/machine_fixture.h"

namespace {

using SettingsTest = MachineFixture;

// The fields are filled with junk first, so the defaults can only come from the reads. An absent
// file must also leave lastError at 0.
TEST_F(SettingsTest, MissingFilesGiveTheDefaults) {
  prog.settings.ColourMode = "x";
  prog.settings.FontNumber = prog.settings.BackgroundColour = prog.settings.Tint = prog.settings.FontColour =
      99;
  prog.settings.ProgramText = "x";
  for (SettingsFile file : {SettingsFile::kColorMod, SettingsFile::kFontType, SettingsFile::kBackgrnd,
                            SettingsFile::kFontColr, SettingsFile::kUserExit}) {
    ReadSettingsFile(prog, file);
  }
  EXPECT_EQ(prog.settings.ColourMode, "1");
  EXPECT_EQ(prog.settings.FontNumber, 4);
  EXPECT_EQ(prog.settings.BackgroundColour, 8);
  EXPECT_EQ(prog.settings.Tint, 0);
  EXPECT_EQ(prog.settings.FontColour, 3);
  EXPECT_EQ(prog.settings.ProgramText, "");
  EXPECT_EQ(prog.lastError, 0);
}

// The exact bytes of a file, line end included, and the text expected from them.
struct TextCase {
  const char* name;
  SettingsFile file;
  std::string bytes;
  std::string value;
};

class SettingsTextTest : public SettingsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SettingsTextTest, ReadsTheText) {
  WriteHostFile(SettingsFileName(GetParam().file), GetParam().bytes);
  ReadSettingsFile(prog, GetParam().file);
  // Picks the field the file fills; the files other than these two share ProgramText. A case for a
  // file that fills another field needs its own branch here.
  const std::string& got = GetParam().file == SettingsFile::kOrbaVer    ? prog.settings.VersionText
                           : GetParam().file == SettingsFile::kColorMod ? prog.settings.ColourMode
                                                                        : prog.settings.ProgramText;
  EXPECT_EQ(got, GetParam().value);
}

// An unquoted text ends at a comma, while quotes keep the comma and are themselves removed.
// Leading blanks go, inner ones stay. An empty COLORMOD.DAT gives an empty text, not the default 1
// of an absent file. The two path files get a closing backslash unless they have one, so a quoted
// empty path becomes a lone backslash.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsTextTest,
    ::testing::Values(
        TextCase{"VersionWithComma", SettingsFile::kOrbaVer, "Version 2.1, 1996\r\n", "Version 2.1"},
        TextCase{"VersionQuoted", SettingsFile::kOrbaVer, "\"Version 2.1, 1996\"\r\n", "Version 2.1, 1996"},
        TextCase{"ColourAfterBlanks", SettingsFile::kColorMod, "   1\r\n", "1"},
        TextCase{"ColourZeroOne", SettingsFile::kColorMod, "01\r\n", "01"},
        TextCase{"ColourWithMore", SettingsFile::kColorMod, "1 and more\r\n", "1 and more"},
        TextCase{"ColourEmpty", SettingsFile::kColorMod, "", ""},
        TextCase{"UserExit", SettingsFile::kUserExit, "C:\\MENU\\EXIT.BAT\r\n", "C:\\MENU\\EXIT.BAT"},
        TextCase{"NotePath", SettingsFile::kNotePath, "\"C:\\NOTES\"\r\n", "C:\\NOTES\\"},
        TextCase{"NotePathWithBackslash", SettingsFile::kNotePath, "C:\\NOTES\\\r\n", "C:\\NOTES\\"},
        TextCase{"NotePathEmpty", SettingsFile::kNotePath, "\"\"\r\n", "\\"},
        TextCase{"PhonePath", SettingsFile::kPhonPath, "\"D:\\WORK\\PHONE\"\r\n", "D:\\WORK\\PHONE\\"}),
    [](const auto& test) { return std::string(test.param.name); });

// No backslash is added when the file is absent: the text stays empty and so means the current
// directory, whereas a lone backslash would mean the root. The junk is put back before the second
// read, or that read would prove nothing.
TEST_F(SettingsTest, MissingPathFilesGiveTheCurrentDirectory) {
  prog.settings.ProgramText = "x";
  ReadSettingsFile(prog, SettingsFile::kNotePath);
  EXPECT_EQ(prog.settings.ProgramText, "");
  prog.settings.ProgramText = "x";
  ReadSettingsFile(prog, SettingsFile::kPhonPath);
  EXPECT_EQ(prog.settings.ProgramText, "");
}

// Blanks around a number are accepted. BACKGRND.DAT holds two numbers on separate lines, first the
// background colour and then the tint.
TEST_F(SettingsTest, Numbers) {
  WriteHostFile("FONTTYPE.DAT", " 13 \r\n");
  WriteHostFile("BACKGRND.DAT", " 2 \r\n 7 \r\n");
  WriteHostFile("FONTCOLR.DAT", " 15 \r\n");
  ReadSettingsFile(prog, SettingsFile::kFontType);
  ReadSettingsFile(prog, SettingsFile::kBackgrnd);
  ReadSettingsFile(prog, SettingsFile::kFontColr);
  EXPECT_EQ(prog.settings.FontNumber, 13) << "not refused here: LoadFont looks for the file";
  EXPECT_EQ(prog.settings.BackgroundColour, 2);
  EXPECT_EQ(prog.settings.Tint, 7);
  EXPECT_EQ(prog.settings.FontColour, 15);
}

// Values are judged one by one: BACKGRND.DAT with a single line still sets the colour to 5, and
// just the tint stays at 0. A word in place of a number and an empty file both give the default.
TEST_F(SettingsTest, ShortOrBadFilesKeepTheDefaults) {
  WriteHostFile("BACKGRND.DAT", " 5 \r\n");
  WriteHostFile("FONTTYPE.DAT", "large\r\n");
  WriteHostFile("FONTCOLR.DAT", "");
  ReadSettingsFile(prog, SettingsFile::kBackgrnd);
  ReadSettingsFile(prog, SettingsFile::kFontType);
  ReadSettingsFile(prog, SettingsFile::kFontColr);
  EXPECT_EQ(prog.settings.BackgroundColour, 5);
  EXPECT_EQ(prog.settings.Tint, 0);
  EXPECT_EQ(prog.settings.FontNumber, 4);
  EXPECT_EQ(prog.settings.FontColour, 3);
}

}  // namespace
