// The application entry form run headless: an entry saved with its password, parameter mark and option
// letter; the save checks in their order; the password entry; moving between the fields by keys and
// clicks; the pick windows on PgDn; function-key mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "folders/tests/orba01_fixture.h"

namespace orba01_test {
namespace {

// A slot is stored as eight quoted fields, although the form has nine: the password and fast-load
// answers share the option letter (B here), and the parameter answer exists only as a mark before
// the commands.
const std::string kEditorLine = "\"Editor\",\"C:\",\"UTIL\",\"EDIT\",\"B\",\"qsfvlc\",\"\",\"\"\r\n";

// Each test starts from a folder titled Office whose slot 1 holds kEditorLine, so expected results
// can be given as differences from that line.
class EntryFormTest : public Orba01Scenario {
 protected:
  EntryFormTest() { WriteSuiteFile("FOLDER01.DAT", FolderText("Office", kEditorLine, 1)); }

  // Line n of FOLDER01.DAT (1 is the title, slot k is line k + 1), without its CR LF.
  std::string FolderLine(int n) {
    const std::string text = ReadSuiteFile("FOLDER01.DAT");
    size_t start = 0;
    // Each round steps over one CR LF, so slot 1 (n = 2) takes one round. Line n must exist: npos
    // + 2 wraps around to 1, and the search would go on from there.
    for (int k = 1; k < n; ++k) start = text.find("\r\n", start) + 2;
    return text.substr(start, text.find("\r\n", start) - start);
  }

  // The texts drawn that are among candidates, in the order they were first drawn.
  std::vector<std::string> DrawnAmong(const std::vector<std::string>& candidates) {
    std::vector<std::string> order;
    for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
      const bool candidate = std::find(candidates.begin(), candidates.end(), drawn.text) != candidates.end();
      // Only repeats in direct succession are merged, as when a label is drawn together with its
      // shadow copies. A text that returns after another one is listed again, so a message shown
      // out of turn makes the comparison fail.
      if (candidate && (order.empty() || order.back() != drawn.text)) order.push_back(drawn.text);
    }
    return order;
  }
};

TEST_F(EntryFormTest, SavesPasswordParameterMarkAndOptionLetter) {
  Request("FOLDER01.DAT", 3);
  // Slot 3 starts blank. The answers y, n, y give option Y and the parameter mark, the drive d is
  // saved as "D:", and the blanks around Ready? are trimmed. Since a password is wanted, saving
  // asks for it twice: abc is stored as c+3, b+2, a+1, which is "fdb".
  Run("type Editor\nkey Enter\ntype d\nkey Enter\ntype UTIL\nkey Enter\ntype EDIT+\nkey Enter\n"
      "type y\nkey Enter\ntype n\nkey Enter\ntype y\nkey Enter\ntype  Ready? \nkey Enter\n"
      "key Esc\nkey y\ntype abc\nkey Enter\ntype abc\nkey Enter\n");
  const std::string saved =
      "\"Editor\",\"D:\",\"UTIL\",\"\xFE"
      "EDIT+\",\"Y\",\"fdb\",\"Ready?\",\"\"\r\n";
  EXPECT_EQ(ReadSuiteFile("FOLDER01.DAT"),
            "\"Office\"\r\n" + kEditorLine + kBlankSlotLine + saved + Repeat(kBlankSlotLine, 17));
}

// Loading takes the line apart into form values and saving puts it together again; with nothing
// typed the two must cancel out byte for byte. Option B wants no password, so no entry is asked
// for.
TEST_F(EntryFormTest, UnchangedEntryIsWrittenBackAsItWas) {
  Request("FOLDER01.DAT", 1);
  Run("key Esc\nkey Y\n");
  EXPECT_EQ(ReadSuiteFile("FOLDER01.DAT"), FolderText("Office", kEditorLine, 1));
}

TEST_F(EntryFormTest, SaveChecksTitleThenDriveThenCommandsAndWritesNothing) {
  Request("FOLDER01.DAT", 2);
  // Each failed save leaves the form open with the cursor on the title again, which is why one
  // Enter before typing C reaches the drive. The waits of 45 let each message run out before the
  // next keys, and the final Esc with N leaves without saving.
  Run("key Esc\nkey Y\nwait 45\n"                                     // no title
      "type Editor\nkey Enter\nkey Space\nkey Esc\nkey Y\nwait 45\n"  // drive cleared
      "key Enter\ntype C\nkey Esc\nkey Y\nwait 45\n"                  // no commands
      "key Esc\nkey N\n");
  const std::vector<std::string> messages = {
      "You must supply a Title entry.", "You must supply a Drive entry.", "You must supply a Command entry."};
  EXPECT_EQ(DrawnAmong(messages), messages);
  EXPECT_EQ(ReadSuiteFile("FOLDER01.DAT"), FolderText("Office", kEditorLine, 1));
}

TEST_F(EntryFormTest, SaveThatCannotBeWrittenIsReportedAndTheFormStays) {
  pc.dosControls().Drive('C')->writeProtected = true;
  Request("FOLDER01.DAT", 1);
  // The failed write does not end the form, so the script needs a second Esc, answered with N, to
  // get out.
  Run("type Other\nkey Esc\nkey Y\nwait 45\nkey Esc\nkey N\n");
  EXPECT_TRUE(Drawn("Disk write-protected."));
  EXPECT_EQ(ReadSuiteFile("FOLDER01.DAT"), FolderText("Office", kEditorLine, 1));
}

TEST_F(EntryFormTest, MismatchedPasswordsAreAskedForAgain) {
  Request("FOLDER01.DAT", 1);
  // Five times Up leads from the title backwards to field 5, the password answer. The fast-load
  // answer stays Y, so the option becomes A. After abc and abd disagree, xyz is stored as z+3,
  // y+2, x+1, which is "}{y".
  Run("key Up\nkey Up\nkey Up\nkey Up\nkey Up\ntype Y\nkey Esc\nkey Y\n"
      "type abc\nkey Enter\ntype abd\nkey Enter\nwait 45\ntype xyz\nkey Enter\ntype xyz\nkey Enter\n");
  EXPECT_TRUE(Drawn("Passwords did not match.   Try Again !!"));
  EXPECT_EQ(FolderLine(2), "\"Editor\",\"C:\",\"UTIL\",\"EDIT\",\"A\",\"}{y\",\"\",\"\"");
  // No text drawn during the run may contain the typed characters; "ab" catches both halves of the
  // mismatched pair. The stars checked below show that the entry was still echoed.
  for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
    EXPECT_EQ(drawn.text.find("xyz"), std::string::npos) << "typed password drawn: " << drawn.text;
    EXPECT_EQ(drawn.text.find("ab"), std::string::npos) << "typed password drawn: " << drawn.text;
  }
  EXPECT_TRUE(Drawn("***"));
}

TEST_F(EntryFormTest, PasswordEntryRefusesALeadingBangWithAMessageThenPromptsAgain) {
  Request("FOLDER01.DAT", 1);
  Run("key Up\nkey Up\nkey Up\nkey Up\nkey Up\ntype Y\nkey Esc\nkey Y\n"
      "type !ab\nkey Enter\ntype !ab\nkey Enter\n");
  EXPECT_EQ(FolderLine(2), "\"Editor\",\"C:\",\"UTIL\",\"EDIT\",\"A\",\"db\",\"\",\"\"");
  EXPECT_EQ(host->Beeps(), 0);
  // Each entry: its prompt, the refusal, its prompt again (counted in their colours, without the black
  // copies under the labels).
  struct Shown {
    std::string text;
    int colour;
  };
  for (const Shown& shown : {Shown{"A password cannot begin with !", 15},
                             Shown{"Enter Password (twenty characters or less):....................", 11},
                             Shown{"     Enter Password Again For Verification:....................", 11}}) {
    EXPECT_EQ(std::ranges::count_if(pc.graphics().DrawnTexts(),
                                    [&shown](const machine::DrawnText& drawn) {
                                      return drawn.text == shown.text && drawn.colour == shown.colour;
                                    }),
              2)
        << shown.text;
  }
}

TEST_F(EntryFormTest, PasswordEntryRefusesATwentyFirstCharacter) {
  Request("FOLDER01.DAT", 1);
  const std::string twentyOne(21, 'a');
  // The 21st character is refused with the one beep counted below, and Backspace then leaves 19.
  // The second entry types 21 - 2 = 19 characters, so the two agree only if the refused one was
  // really dropped. The stored codes run from a+19 = t down to a+1 = b.
  Run("key Up\nkey Up\nkey Up\nkey Up\nkey Up\ntype Y\nkey Esc\nkey Y\n"
      "type " +
      twentyOne + "\nkey Backspace\nkey Enter\ntype " + twentyOne.substr(2) + "\nkey Enter\n");
  EXPECT_EQ(FolderLine(2), "\"Editor\",\"C:\",\"UTIL\",\"EDIT\",\"A\",\"tsrqponmlkjihgfedcb\",\"\",\"\"");
  EXPECT_EQ(host->Beeps(), 1);
}

TEST_F(EntryFormTest, AnswerFieldsTakeOnlyYOrN) {
  Request("FOLDER01.DAT", 1);
  // Field 5 through Up from field 1 (9, 8, 7, 6, 5): X and a cleared field keep the user there.
  Run("key Up\nkey Up\nkey Up\nkey Up\nkey Up\ntype X\nkey Enter\nkey Alt+C\nkey Enter\ntype y\nkey Enter\n"
      "type N\nkey Esc\nkey Y\ntype q\nkey Enter\ntype q\nkey Enter\n");
  // The refused X and the cleared field leave no trace. The final y and N give option Y, and the
  // one-letter password q is stored as q+1 = r.
  EXPECT_EQ(FolderLine(2), "\"Editor\",\"C:\",\"UTIL\",\"EDIT\",\"Y\",\"r\",\"\",\"\"");
}

TEST_F(EntryFormTest, UpFromTheTitleGoesToTheLastFieldAndEnterThereToTheFirst) {
  Request("FOLDER01.DAT", 1);
  // Typing overwrites in place, so Ed over the start of Editor leaves the title as it was. That
  // makes it a harmless sign that Enter wrapped from the last field to the first; PgDn then moves
  // on to the drive.
  Run("key Up\ntype Done\nkey Enter\ntype Ed\nkey PgDn\ntype D\nkey Esc\nkey Y\n");
  EXPECT_EQ(FolderLine(2), "\"Editor\",\"D:\",\"UTIL\",\"EDIT\",\"B\",\"qsfvlc\",\"\",\"Done\"");
}

TEST_F(EntryFormTest, ClicksChooseFieldsAndButtons) {
  Request("FOLDER01.DAT", 1);
  // A click in the before prompt's box, typing, then a click on the Esc button.
  Run("click 300 344\ntype Hello\nwait 3\nclick 50 80\nkey Y\n");
  // Hello stands in the seventh stored field, which shows that the click chose the before prompt
  // and not a neighbouring field.
  EXPECT_EQ(FolderLine(2), "\"Editor\",\"C:\",\"UTIL\",\"EDIT\",\"B\",\"qsfvlc\",\"Hello\",\"\"");
}

TEST_F(EntryFormTest, EscThenNoFromTheMenuReturnsToItWithTheSlotAsSaved) {
  Request("FOLDER01.DAT", 0);
  // Entry number 0 opens the menu instead of the form. Operation A offers the titles, Enter takes
  // the first, and after the discarded change the last Esc ends the program from the menu.
  Run("key a\nkey Enter\ntype Changed\nkey Esc\nkey N\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("FOLDER01.DAT"), FolderText("Office", kEditorLine, 1));
  EXPECT_TRUE(Drawn("Select Title"));
}

TEST_F(EntryFormTest, DirectoryPickAddsThePickedPathAfterABlank) {
  WriteSuiteFile("CDIRTREE.001", "C:\\DOS\r\nC:\\UTIL\r\n");
  WriteSuiteFile(
      "FOLDER01.DAT",
      FolderText("Office", "\"Editor\",\"C:\",\"DOS\",\"EDIT\",\"B\",\"qsfvlc\",\"\",\"\"\r\n", 1));
  Request("FOLDER01.DAT", 1);
  // Two Enters reach the directory field, where PgDn opens the list read from CDIRTREE.001. Down
  // selects the second line, and its path arrives without drive and backslash behind the DOS
  // already there.
  Run("key Enter\nkey Enter\nkey PgDn\nkey Down\nkey Enter\nkey Esc\nkey Y\n");
  EXPECT_EQ(FolderLine(2), "\"Editor\",\"C:\",\"DOS UTIL\",\"EDIT\",\"B\",\"qsfvlc\",\"\",\"\"");
}

TEST_F(EntryFormTest, FilePickListsTheDriveRootWhenNoDirectoryIsGiven) {
  WriteHostFile("GO.BAT", "echo\r\n");
  Request("FOLDER01.DAT", 2);
  // The third Enter passes the directory without filling it, so PgDn on the commands field has
  // only the drive to go by.
  Run("type Go\nkey Enter\nkey Enter\nkey Enter\nkey PgDn\nkey Enter\nkey Esc\nkey Y\n");
  EXPECT_EQ(FolderLine(3), "\"Go\",\"C:\",\"\",\"GO.BAT\",\"B\",\"qsfvlc\",\"\",\"\"");
}

// A directory with more files than a 16-bit count holds lists them all: End reaches the last one.
TEST_F(EntryFormTest, FilePickListsEveryFileOfAHugeDirectory) {
  // Adding 100000 and cutting off the first digit pads the number to five places: 7 gives
  // F00007.EXE. The order by name is then also the order by number, and the last file is
  // F32999.EXE.
  for (int i = 0; i < 33000; ++i) WriteHostFile("BIG/F" + std::to_string(100000 + i).substr(1) + ".EXE", "");
  Request("FOLDER01.DAT", 2);
  Run("type Go\nkey Enter\nkey Enter\ntype BIG\nkey Enter\nkey PgDn\nkey End\nkey Enter\nkey Esc\nkey Y\n");
  EXPECT_EQ(FolderLine(3), "\"Go\",\"C:\",\"BIG\",\"F32999.EXE\",\"B\",\"qsfvlc\",\"\",\"\"");
}

class FunctionKeyModeTest : public Orba01Scenario {};

TEST_F(FunctionKeyModeTest, NewFunctionKeyIsSavedAsOneLineWithItsShortTitle) {
  Request("F1.DAT", 0);
  // The title field holds 21 characters: the 22nd typed takes the place of the 21st.
  Run("type Twenty-five characters\nkey Enter\nkey Enter\nkey Enter\ntype CLS\nkey Esc\nkey Y\n");
  // F1.DAT did not exist, so the drive, option and password come from a blank slot. No folder
  // title line stands before the entry.
  EXPECT_EQ(ReadSuiteFile("F1.DAT"),
            "\"Twenty-five charactes\",\"C:\",\"\",\"CLS\",\"B\",\"qsfvlc\",\"\",\"\"\r\n");
  EXPECT_TRUE(Drawn("Folder Title:  F1.DAT Function Key Title"));
  EXPECT_TRUE(Drawn("F1=Delete"));
}

TEST_F(FunctionKeyModeTest, TitleAreaReachesPastTheShortBox) {
  WriteSuiteFile("F4.DAT", kEditorLine);
  Request("F4.DAT", 0);
  // Enter first moves to the drive, so Viewer can land in the title only if the click was taken as
  // one on the title field.
  Run("key Enter\nclick 300 120\ntype Viewer\nkey Esc\nkey Y\n");
  EXPECT_EQ(ReadSuiteFile("F4.DAT"), "\"Viewer\",\"C:\",\"UTIL\",\"EDIT\",\"B\",\"qsfvlc\",\"\",\"\"\r\n");
}

TEST_F(FunctionKeyModeTest, F1DeletesTheFileAfterYes) {
  WriteSuiteFile("F2.DAT", kEditorLine);
  Request("F2.DAT", 0);
  // One request serves all three runs. The file is written again before the last run because the
  // second one deleted it, and the mouse has to delete it once more.
  Run("key F1\nkey N\n");
  EXPECT_TRUE(SuiteFileExists("F2.DAT"));
  Run("key F1\nkey Y\n");
  EXPECT_FALSE(SuiteFileExists("F2.DAT"));
  WriteSuiteFile("F2.DAT", kEditorLine);
  Run("click 100 80\nwait 3\nclick 340 240\n");  // the F1=Delete button, then Yes
  EXPECT_FALSE(SuiteFileExists("F2.DAT"));
}

}  // namespace
}  // namespace orba01_test
