// ORBA07 run headless on a suite drive: files loaded from every form of command line, typed text saved
// byte for byte, the size limit, failed saves and the way back to the start directory.
#include "batchedit/orba07.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "batchedit/profile.h"
#include "common/tests/suite_fixture.h"
#include "machine/host/headless.h"
#include "machine/tests/unprivileged.h"

namespace {

// Runs the whole editor from a key script. Tests write files, call Run, then check the files left
// behind and the texts that were drawn.
class Orba07Scenario : public SuiteFixture {
 protected:
  Orba07Scenario() : SuiteFixture(BatchEditorProfile()) { RegisterOrba07(pc.loader()); }

  // Runs ORBA07 with the command tail on script.
  void Run(const std::string& script, const std::string& tail = "") {
    host = std::make_unique<machine::HeadlessHost>(machine::ParseScript("wait 3\n" + script), 400);
    // The machine gets a bare pointer, so the host is kept in a member: it has to outlive Run,
    // because tests go on using pc afterwards.
    pc.SetHost(host.get());
    // True unless the script runs out while the editor still waits for input, which throws
    // ScriptExhausted. Tests assert it to prove that the program left by itself.
    ended = true;
    try {
      pc.loader().RunTop(tail.empty() ? "ORBA07.EXE" : "ORBA07.EXE " + tail);
    } catch (const machine::ScriptExhausted&) {
      ended = false;
    }
  }

  // Drive 0 is the current drive. DOS gives the path without drive letter and leading backslash,
  // so the start directory reads "ORBA".
  std::string CurrentDirectory() {
    std::string path;
    pc.dos().GetCurrentDirectory(0, path);
    return path;
  }

  std::unique_ptr<machine::HeadlessHost> host;
  bool ended = false;
};

// End puts the cursor one blank after the last word.
// Esc, Yes to saving, and Enter on the name offered.
const std::string kSave = "key Esc\nwait 3\nkey Y\nwait 3\nkey Enter\nwait 3\n";

std::string Lines(int count, const std::string& end) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + end;
  return text;
}

// One run and the file it must leave. name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct SaveCase {
  std::string name;
  std::vector<std::pair<std::string, std::string>> files;  // suite files written before the run
  std::string tail, script;
  std::string saved, expected;  // the suite file afterwards
};

class SaveTest : public Orba07Scenario, public ::testing::WithParamInterface<SaveCase> {};

// The last check holds for the cases that work in SUB as well: the editor moves there to load and
// save, and has to come back before it ends.
TEST_P(SaveTest, SavesWhatWasTypedByteForByte) {
  for (const auto& [name, bytes] : GetParam().files) WriteSuiteFile(name, bytes);
  Run(GetParam().script, GetParam().tail);
  ASSERT_TRUE(ended);
  ASSERT_TRUE(SuiteFileExists(GetParam().saved));
  EXPECT_EQ(ReadSuiteFile(GetParam().saved), GetParam().expected);
  EXPECT_EQ(CurrentDirectory(), "ORBA");
}

// 64 characters (5 + 50 + 9), far over the margin of 20 that two cases put in MARGIN.DAT, so a
// wrap would show in the saved bytes.
const std::string kSixty = "echo " + std::string(50, 'x') + " and more";

// Line feeds are kept only when every line end read was one: "one\ntwo\n" has 2 of 2 and stays,
// "one\ntwo\r\n" has 1 of 2 and is saved with CR LF throughout. A last line without an end gets
// one, and a new text, where no line end was read, uses CR LF. A blank at the end of a type
// command is typed too, as in "new ". 666 lines are the most that load; TooLargeTest tries one
// more.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveTest,
    ::testing::Values(SaveCase{"TypedLineInACrLfFile",
                               {{"X.TXT", "old\r\nnext\r\n"}},
                               "X.TXT",
                               "type new \n" + kSave,
                               "X.TXT",
                               "new old\r\nnext\r\n"},
                      SaveCase{"LinuxFileKeepsItsLineFeeds",
                               {{"X.TXT", "one\ntwo\n"}},
                               "X.TXT",
                               "type A\n" + kSave,
                               "X.TXT",
                               "Aone\ntwo\n"},
                      SaveCase{"MixedLineEndsBecomeCrLf",
                               {{"X.TXT", "one\ntwo\r\n"}},
                               "X.TXT",
                               "type A\n" + kSave,
                               "X.TXT",
                               "Aone\r\ntwo\r\n"},
                      SaveCase{"LastLineWithoutLineEnd",
                               {{"X.TXT", "one\r\ntwo"}},
                               "X.TXT",
                               "type A\n" + kSave,
                               "X.TXT",
                               "Aone\r\ntwo\r\n"},
                      SaveCase{"FullPathIntoASubdirectory",
                               {{"SUB/RUN.BAT", "@echo off\r\n"}},
                               "C:\\ORBA\\SUB\\RUN.BAT",
                               "key End\ntype X\n" + kSave,
                               "SUB/RUN.BAT",
                               "@echo off X\r\n"},
                      SaveCase{"LowerCaseLinuxNames",
                               {{"sub/readme.txt", "hello\n"}},
                               "c:\\orba\\sub\\readme.txt",
                               "type A\n" + kSave,
                               "sub/readme.txt",
                               "Ahello\n"},
                      SaveCase{"BatchFileKeepsWordWrapOff",
                               {{"MARGIN.DAT", "20\r\n"}, {"X.BAT", kSixty + "\r\n"}},
                               "X.BAT",
                               "key End\ntype again and again\n" + kSave,
                               "X.BAT",
                               kSixty + " again and again\r\n"},
                      SaveCase{"ALoadedTextIsNotRewrapped",
                               {{"MARGIN.DAT", "20\r\n"}, {"X.TXT", kSixty + "\r\nb\r\n"}},
                               "X.TXT",
                               "key Down\ntype a\n" + kSave,
                               "X.TXT",
                               kSixty + "\r\nab\r\n"},
                      SaveCase{"NewTextNamedAtSave",
                               {},
                               "",
                               "type hi\nkey Esc\nwait 3\nkey Y\nwait 3\ntype NEW.TXT\nkey Enter\n",
                               "NEW.TXT",
                               "hi\r\n"},
                      SaveCase{"FinalDotDropped",
                               {},
                               "",
                               "type hi\nkey Esc\nwait 3\nkey Y\nwait 3\ntype NEW.\nkey Enter\n",
                               "NEW",
                               "hi\r\n"},
                      SaveCase{"DirectoryPathOpensEmptyThere",
                               {{"SUB/KEEP.TXT", ""}},
                               "C:\\ORBA\\SUB\\",
                               "type hi\nkey Esc\nwait 3\nkey Y\nwait 3\ntype N.TXT\nkey Enter\n",
                               "SUB/N.TXT",
                               "hi\r\n"},
                      SaveCase{"MissingFileGivesAnEmptyTextUnderItsName",
                               {},
                               "NEW.BAT",
                               "type dir\n" + kSave,
                               "NEW.BAT",
                               "dir\r\n"},
                      SaveCase{"SixHundredSixtySixLinesLoad",
                               {{"X.TXT", Lines(666, "\n")}},
                               "X.TXT",
                               "wait 20\ntype A\n" + kSave,
                               "X.TXT",
                               "A" + Lines(666, "\n")}),
    [](const auto& param) { return param.param.name; });

// Moving the cursor does not mark the text as changed, so Esc leaves without a question and the
// script holds no answer for one.
TEST_F(Orba07Scenario, EscWithoutChangesLeavesTheFileAndItsTime) {
  WriteSuiteFile("X.BAT", "echo hi\r\n");
  // Two days back, so that a save writing the very same bytes would still show by its new time.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
  std::filesystem::last_write_time(HostFile("ORBA/X.BAT"), old);
  Run("key Down\nkey End\nkey Esc\nwait 3\n", "X.BAT");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("X.BAT"), "echo hi\r\n");
  EXPECT_EQ(std::filesystem::last_write_time(HostFile("ORBA/X.BAT")), old);
}

struct TooLargeCase {
  std::string name, lineEnd;
};

class TooLargeTest : public Orba07Scenario, public ::testing::WithParamInterface<TooLargeCase> {};

TEST_P(TooLargeTest, SixHundredSixtySevenLinesAreRefused) {
  const std::string text = Lines(667, GetParam().lineEnd);
  WriteSuiteFile("BIG.TXT", text);
  // The text is empty and has no name: a save offers an empty name, which goes back to editing.
  Run("wait 60\ntype x\n" + kSave + "key Esc\nwait 3\nkey Y\nwait 3\ntype OUT.TXT\nkey Enter\nwait 3\n",
      "BIG.TXT");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("BIG.TXT"), text);
  // CR LF in the Lf case too: ReadLines returns before it sets lineFeedsOnly, which LoadTextFile
  // had cleared at its start.
  EXPECT_EQ(ReadSuiteFile("OUT.TXT"), "x\r\n");
}

INSTANTIATE_TEST_SUITE_P(LineEnds, TooLargeTest,
                         ::testing::Values(TooLargeCase{"CrLf", "\r\n"}, TooLargeCase{"Lf", "\n"}),
                         [](const auto& param) { return param.param.name; });

// The first save fails on the protected disk and leads back to editing, with the x and the name
// X.TXT still there. Once the protection is off, the same keys save the text.
TEST_F(Orba07Scenario, AFailedSaveKeepsTheOldFileAndTheEdits) {
  WriteSuiteFile("X.TXT", "old\r\n");
  Run("protect C on\ntype x\n" + kSave + "wait 60\nprotect C off\n" + kSave, "X.TXT");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("X.TXT"), "xold\r\n");
}

// The protection stays on here, so the only way out is N at the second question. The text looked
// for is the one GetErrorText puts in place of the general "Cannot save" message.
TEST_F(Orba07Scenario, AFailedSaveShowsWhyAndChangesNothing) {
  WriteSuiteFile("X.TXT", "old\r\n");
  Run("protect C on\ntype x\n" + kSave + "wait 60\nkey Esc\nwait 3\nkey N\nwait 3\n", "X.TXT");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("X.TXT"), "old\r\n");
  EXPECT_TRUE(Drawn("Disk write-protected."));
}

// The name is refused before anything is written, and the message shows it in capitals although it
// was typed as a*b. The text is still marked as changed, so the second Esc asks again and N
// leaves.
TEST_F(Orba07Scenario, AnInvalidNameIsRefusedAndEditingGoesOn) {
  Run("type hi\nkey Esc\nwait 3\nkey Y\nwait 3\ntype a*b\nkey Enter\nwait 60\nkey Esc\nwait 3\nkey N\nwait "
      "3\n");
  ASSERT_TRUE(ended);
  EXPECT_TRUE(Drawn("A*B is not a valid filename !!"));
}

// F1 and a menu letter, with waits.
std::string Menu(const std::string& letter) {
  return "key F1\nwait 3\nkey " + letter + "\nwait 3\n";
}

// The tab or margin dialog: its field cleared, typed into, left with Enter.
std::string Dialog(const std::string& letter, const std::string& typed) {
  // Three Del keys empty the longest value shown, the margin's 255. With typed empty there is no
  // type command at all, and Enter meets an empty field.
  return Menu(letter) + "key Del\nkey Del\nkey Del\n" + (typed.empty() ? "" : "type " + typed + "\n") +
         "key Enter\nwait 3\n";
}

struct SettingCase {
  std::string name, script, file, expected;  // expected empty: the file is not written
};

class SettingTest : public Orba07Scenario, public ::testing::WithParamInterface<SettingCase> {};

// X.TXT does not exist, so the editor starts with an empty text. Nothing is typed into it, and the
// closing Esc therefore ends the program without a question.
TEST_P(SettingTest, WritesOnlyValuesInRange) {
  Run(GetParam().script + "key Esc\nwait 3\n", "X.TXT");
  ASSERT_TRUE(ended);
  if (GetParam().expected.empty()) {
    EXPECT_FALSE(SuiteFileExists(GetParam().file));
  } else {
    EXPECT_EQ(ReadSuiteFile(GetParam().file), GetParam().expected);
  }
}

// For the tab, 39 is stored and 40 is not, and 0, a negative number and an empty field are
// refused. For the margin, 256 and -1 are refused, while Enter on the 255 shown stores 0, the
// value that ApplyTabAndMargin uses for batch files.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, SettingTest,
    ::testing::Values(SettingCase{"TabEight", Dialog("A", "8"), "TAB.DAT", "8\r\n"},
                      SettingCase{"TabThirtyNine", Dialog("A", "39"), "TAB.DAT", "39\r\n"},
                      SettingCase{"TabZeroRefused", Dialog("A", "0"), "TAB.DAT", ""},
                      SettingCase{"TabFortyRefused", Dialog("A", "40"), "TAB.DAT", ""},
                      SettingCase{"TabNegativeRefused", Dialog("A", "-1"), "TAB.DAT", ""},
                      SettingCase{"TabClearedRefused", Dialog("A", ""), "TAB.DAT", ""},
                      SettingCase{"MarginShownAs255IsZero", Menu("B") + "key Enter\nwait 3\n", "MARGIN.DAT",
                                  "0\r\n"},
                      SettingCase{"MarginFive", Dialog("B", "5"), "MARGIN.DAT", "5\r\n"},
                      SettingCase{"Margin256Refused", Dialog("B", "256"), "MARGIN.DAT", ""},
                      SettingCase{"MarginNegativeRefused", Dialog("B", "-1"), "MARGIN.DAT", ""}),
    [](const auto& param) { return param.param.name; });

// No MARGIN.DAT is written beforehand, so the margin is still the 0 from SetUpEditState, and the
// menu draws it as 255.
TEST_F(Orba07Scenario, TheMenuShowsMargin255ForWordWrapOff) {
  Run(Menu("B") + "key Enter\nwait 3\nkey Esc\nwait 3\n", "X.TXT");
  ASSERT_TRUE(ended);
  EXPECT_TRUE(Drawn("B>-Margin   (255)"));
}

// The dialog stores 20, but ApplyTabAndMargin runs after the menu, sees a name ending in BAT and
// sets the margin back to 0. The 36 characters typed thus stay on one line.
TEST_F(Orba07Scenario, AMarginSetOnABatchFileIsStoredButWordWrapStaysOff) {
  const std::string typed = "echo this line is longer than twenty";
  Run(Dialog("B", "20") + "type " + typed + "\n" + kSave, "NEW.BAT");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("MARGIN.DAT"), "20\r\n");
  EXPECT_EQ(ReadSuiteFile("NEW.BAT"), typed + "\r\n");
}

// The first line has 39 characters and stays whole because it was only loaded. On the empty second
// line "one two three four" takes 18 characters; " five" would make 23, over the margin of 20, so
// the text goes on in a new line.
TEST_F(Orba07Scenario, AMarginSetFromTheMenuWrapsWhatIsTypedAfterwards) {
  WriteSuiteFile("X.TXT", "kept as it was read, longer than twenty\r\n\r\n");
  Run(Dialog("B", "20") + "key Down\ntype one two three four five six\n" + kSave, "X.TXT");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("X.TXT"),
            "kept as it was read, longer than twenty\r\none two three four\r\nfive six\r\n");
}

struct CommandCase {
  std::string name, before, script, after;
};

class CommandTest : public Orba07Scenario, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTest, ActsOnTheText) {
  WriteSuiteFile("X.TXT", GetParam().before);
  // A successful save already ends the program. The Esc and N behind it are for a save that leads
  // back to editing: the run still ends, and the failure shows in the file's bytes instead of as a
  // script that ran out.
  Run(GetParam().script + kSave + "key Esc\nwait 3\nkey N\nwait 3\n", "X.TXT");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("X.TXT"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Items, CommandTest,
    ::testing::Values(
        CommandCase{"DeleteLine", "a\r\nb\r\n", Menu("E") + "type x\n", "xb\r\n"},
        CommandCase{"InsertLine", "a\r\nb\r\n", Menu("F") + "type x\n", "x\r\na\r\nb\r\n"},
        // Paste and print buffer are not offered before a block was copied: the menu stays open for E.
        CommandCase{"UnavailableItemsAreIgnored", "a\r\nb\r\n",
                    Menu("I") + "key J\nkey H\nkey G\nkey E\nwait 3\ntype x\n", "xb\r\n"},
        CommandCase{"ClearEditorThenType", "a\r\nb\r\n", Menu("D") + "type z\n", "z\r\n"}),
    [](const auto& param) { return param.param.name; });

// The file has bare line feeds, yet the printer gets CR LF: printing does not follow the line ends
// that a save would keep.
TEST_F(Orba07Scenario, PrintFileSendsEveryLineWithCrLf) {
  WriteSuiteFile("X.TXT", "first\nsecond\n");
  Run(Menu("C") + "wait 10\nkey Esc\nwait 3\n", "X.TXT");
  ASSERT_TRUE(ended);
  // Flushed before the output file is read, so that nothing still held back is missing from it.
  pc.printers().Flush();
  // The ready test sends a blank and a backspace first.
  EXPECT_EQ(ReadSuiteFile("LPT1.OUT"), " \bfirst\r\nsecond\r\n");
}

TEST_F(Orba07Scenario, PrintingStopsWhenThePrinterDoes) {
  WriteSuiteFile("X.TXT", "first\r\nsecond\r\nthird\r\n");
  // Room for 12 characters, the ready test included: blank and backspace 2, "first" 5, CR LF 2,
  // which leaves 3 for "sec". The third line is not sent.
  pc.printers().SetPaperLeft(0, 12);
  Run(Menu("C") + "wait 80\nkey Esc\nwait 3\n", "X.TXT");
  ASSERT_TRUE(ended);
  pc.printers().Flush();
  EXPECT_EQ(ReadSuiteFile("LPT1.OUT"), " \bfirst\r\nsec");
  EXPECT_TRUE(Drawn("Printer is not ready. Please correct !"));
}

// After the run the editor stays in the directory the batch changed to. The file name carries no
// path, so the save goes to SUB, and only leaving the editor brings ORBA back.
TEST_F(Orba07Scenario, ABatchRunThatChangesDirectoryMovesTheSave) {
  // Only there to create the directory SUB.
  WriteSuiteFile("SUB/KEEP.TXT", "");
  Run("type CD \\ORBA\\SUB\nkey F1\nwait 3\nkey F10\nwait 10\n" + kSave, "GO.BAT");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("SUB/GO.BAT"), "CD \\ORBA\\SUB\r\n");
  EXPECT_FALSE(SuiteFileExists("GO.BAT"));
  EXPECT_FALSE(SuiteFileExists("BATCHDOS.BAT"));
  EXPECT_EQ(CurrentDirectory(), "ORBA");
}

// If the CD had run, the later save would land in SUB. GO.BAT in the start directory proves that
// it did not, and that the text outlived the failure.
TEST_F(Orba07Scenario, ABatchFileThatCannotBeWrittenRunsNothing) {
  WriteSuiteFile("SUB/KEEP.TXT", "");
  Run("protect C on\ntype CD \\ORBA\\SUB\nkey F1\nwait 3\nkey F10\nwait 60\nprotect C off\n" + kSave,
      "GO.BAT");
  ASSERT_TRUE(ended);
  EXPECT_TRUE(Drawn("Disk write-protected."));
  EXPECT_EQ(ReadSuiteFile("GO.BAT"), "CD \\ORBA\\SUB\r\n");
  EXPECT_FALSE(SuiteFileExists("SUB/GO.BAT"));
}

// ECHO writes its text and CR LF; the batch runs in the start directory, and that directory is current
// again once the program has ended.
TEST_F(Orba07Scenario, ABatchRunRedirectsEchoIntoAFile) {
  Run("type ECHO HI>OUT.TXT\nkey F1\nwait 3\nkey F10\nwait 10\nkey Esc\nwait 3\nkey N\nwait 3\n", "GO.BAT");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ReadSuiteFile("OUT.TXT"), "HI\r\n");
  EXPECT_FALSE(SuiteFileExists("BATCHDOS.BAT"));
  // N was answered, so GO.BAT was not saved at any time: the batch ran from the text in the
  // editor, not from a file of that name.
  EXPECT_FALSE(SuiteFileExists("GO.BAT"));
  EXPECT_EQ(CurrentDirectory(), "ORBA");
}

// A file the user may not read is not taken for an empty one: it is not loaded, its name is dropped, and
// a save asked for afterwards cannot write over it. Run without root's rights, so it cannot be read; the
// texts on the screen while the message shows are kept in SAID.TXT.
TEST_F(Orba07Scenario, AFileThatCannotBeReadIsNeverWrittenOver) {
  WriteSuiteFile("X.TXT", "keep me\r\n");
  ASSERT_EQ(chmod(HostFile("ORBA/X.TXT").c_str(), 0200), 0);  // may be written, not read
  const std::string said = machine::testing::RunUnprivileged(root, [&] {
    // The file may be written, so only the dropped name protects it: Enter on the empty name goes
    // back to editing. The script can run out there, which is why ended is not asserted.
    Run("text " + HostFile("SAID.TXT").string() + "\nwait 60\ntype new\n" + kSave, "X.TXT");
    return std::string();
  });
  EXPECT_EQ(said, "");
  // The read right is given back first, since the test itself has to read the file and may not be
  // running as root.
  ASSERT_EQ(chmod(HostFile("ORBA/X.TXT").c_str(), 0644), 0);
  EXPECT_EQ(ReadSuiteFile("X.TXT"), "keep me\r\n");
  EXPECT_NE(ReadHostFile("SAID.TXT").find("Cannot read X.TXT !!"), std::string::npos)
      << ReadHostFile("SAID.TXT");
}

}  // namespace
