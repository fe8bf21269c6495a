/*
 * Plays scripted keystrokes into the editor and compares the resulting text, the cursor and the
 * status field with the expected ones. Apart from one check of the first call, the cases are rows
 * of three tables, for editing keys, wrapping at a margin and marked blocks, which share one
 * parameterized body. That body loads the text, plays the keys, closes with Esc and then compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/tests/edit_harness.h"

namespace {

using Lines = std::vector<std::string>;

class TypingTest : public EditHarness {};

TEST_F(TypingTest, FirstCallShowsLineOneColumnOneAtTheTopLeft) {
  Load({"hello"});
  // Start from values that differ from the expected 4 and 2, so the checks show that the call
  // itself sets the screen position.
  state.ScreenRow = 9;
  state.ScreenCol = 9;
  Edit("key Esc\n");
  EXPECT_EQ(state.ScreenRow, 4);
  EXPECT_EQ(state.ScreenCol, 2);
  EXPECT_EQ(state.CursorLine, 1);
  EXPECT_EQ(state.CursorCol, 1);
  EXPECT_EQ(state.InsertMode, -1) << "0 at the first call means insert";
  EXPECT_EQ(Status(), "   1:  1");
  EXPECT_EQ(state.Modified, 0);
}

struct KeyCase {
  // Becomes the last part of the test's name, so it must be unique within its table and hold only
  // letters, digits and underscores.
  const char* name;
  Lines before;
  // Every command needs its own closing newline, because the body appends the Esc line directly.
  std::string script;  // the keys before the final Esc
  Lines after;
  int16_t line, column;
  // 0 leaves long lines alone: TabFromSevenGoesToNine keeps 12 characters on one line, while a
  // margin of 5 counts as ten and would cut them.
  int16_t margin = 0;
};

class KeyCases : public EditHarness, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCases, ChangeTheTextAndMoveTheCursor) {
  const KeyCase& c = GetParam();
  Load(c.before);
  Edit(c.script + "key Esc\n", c.margin);
  EXPECT_EQ(Text(), c.after);
  EXPECT_EQ(state.CursorLine, c.line);
  EXPECT_EQ(state.CursorCol, c.column);
  char status[16];
  std::snprintf(status, sizeof status, "%4d:%3d", c.line, c.column);
  EXPECT_EQ(Status(), status);
}

// Tab stops lie at columns 1, 5 and 9, so Tab from column 7 inserts two blanks. End leaves room
// for the next word: "ab" gives column 4, and a closing full stop adds one more, so "Hello." gives
// 6 + 3 = 9. Past the end Backspace only moves back, which is why "abc" needs two of them to lose
// one letter. Ctrl+P makes the next key text, so Ctrl+Y is stored as code 25 instead of deleting
// the line.
const KeyCase kEditingKeys[] = {
    {"TypeInsertsAtTheCursor", {"hllo"}, "key Right\ntype e\n", {"hello"}, 1, 3},
    {"TypeAfterTheEndPadsWithBlanks", {"ab"}, "key End\nkey Right\ntype x\n", {"ab  x"}, 1, 6},
    {"OverwriteReplaces", {"abc"}, "key Ins\ntype XY\n", {"XYc"}, 1, 3},
    {"BackspaceJoinsWithOneBlank", {"hello", "x"}, "key Down\nkey Backspace\n", {"hello x"}, 1, 7},
    {"BackspaceJoinsASentenceWithTwo", {"end.", "y"}, "key Down\nkey Backspace\n", {"end.  y"}, 1, 7},
    {"BackspaceJoinsAfterABlankWithNone", {"end ", "y"}, "key Down\nkey Backspace\n", {"end y"}, 1, 5},
    {"BackspaceDeletesLeft", {"abc"}, "key End\nkey Backspace\nkey Backspace\n", {"ab"}, 1, 3},
    {"TabsOfFour", {"abcdefgh"}, "key Tab\nkey Tab\n", {"        abcdefgh"}, 1, 9},
    {"TabFromSevenGoesToNine",
     {"abcdefghij"},
     "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Tab\n",
     {"abcdef  ghij"},
     1,
     9},
    {"TabAfterTheEndOnlyMoves", {"ab"}, "key End\nkey Tab\n", {"ab"}, 1, 5},
    {"ShiftTabDeletesBackToTheStop",
     {"abcdefghij"},
     "key Right\nkey Right\nkey Shift+Tab\n",
     {"cdefghij"},
     1,
     1},
    {"ShiftTabFromNineToFive",
     {"abcdefghijkl"},
     "key End\nkey Home\n" + std::string("key Right\n") +
         "key Right\n"
         "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Shift+Tab\n",
     {"abcdijkl"},
     1,
     5},
    {"EnterSplitsWithTheIndent",
     {"    abc def"},
     "key End\nkey Left\nkey Left\nkey Left\nkey Left\nkey Enter\n",
     {"    abc", "    def"},
     2,
     5},
    {"EnterInOverwriteOnlyMoves", {"  abc", "x"}, "key Ins\nkey Enter\n", {"  abc", "x"}, 2, 3},
    {"DelAfterTheEndJoinsTheNextLine", {"ab", "  cd"}, "key End\nkey Right\nkey Del\n", {"ab  cd"}, 1, 5},
    {"DelDeletesAtTheCursor", {"abc"}, "key Right\nkey Del\n", {"ac"}, 1, 2},
    {"CtrlYDeletesTheLine", {"a", "b", "c"}, "key Down\nkey Ctrl+Y\n", {"a", "c"}, 2, 1},
    {"CtrlNInsertsAnEmptyLine", {"a", "b"}, "key Down\nkey Ctrl+N\n", {"a", "", "b"}, 2, 1},
    {"CtrlPTypesAControlCode", {""}, "key Ctrl+P\nkey Ctrl+Y\n", {"\x19"}, 1, 2},
    {"EndAfterASentenceLeavesTheGap", {"Hello."}, "key End\n", {"Hello."}, 1, 9},
    {"HomeGoesToTheIndentThenColumnOne", {"    abc"}, "key End\nkey Home\n", {"    abc"}, 1, 5},
    {"HomeTwice", {"    abc"}, "key End\nkey Home\nkey Home\n", {"    abc"}, 1, 1},
    {"CtrlRightToTheNextLine",
     {"one two", "three"},
     "key Ctrl+Right\nkey Ctrl+Right\n",
     {"one two", "three"},
     2,
     1},
    {"CtrlRightStaysOnTheLastLine", {"one two"}, "key Ctrl+Right\nkey Ctrl+Right\n", {"one two"}, 1, 8},
    {"CtrlLeftToThePreviousWord",
     {"one two three"},
     "key End\nkey Ctrl+Left\nkey Ctrl+Left\n",
     {"one two three"},
     1,
     5},
    {"TrailingBlanksGoWhenTheLineIsLeft", {"ab", "x"}, "key End\ntype   \nkey Down\n", {"ab", "x"}, 2, 6},
    {"CtrlPgDnToTheEndOfTheText", {"a", "b", "last"}, "key Ctrl+PgDn\n", {"a", "b", "last"}, 3, 5},
};
INSTANTIATE_TEST_SUITE_P(EditingKeys, KeyCases, ::testing::ValuesIn(kEditingKeys),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The character \xFF marks the end of a paragraph; text after it must not begin with a hexadecimal
// digit, which C++ would read as part of the escape. In RefillPullsAWordUp two deletions shorten
// 19 characters to 17, and a blank with "ee" fills exactly 20, so that word moves up while "ffff"
// stays. The indented line of the next case would fit as well but is left alone.
const KeyCase kWrapKeys[] = {
    {"TypingPastTheMarginJoinsTheNextLine",
     {"abcd efgh ijkl mnop ", "next"},
     "key End\ntype x\n",
     {"abcd efgh ijkl mnop", "x next"},
     2,
     2,
     20},
    {"TypingPastTheMarginStartsANewLine",
     {"abcd efgh ijkl mnop ", "", "  indented"},
     "key End\ntype x\n",
     {"abcd efgh ijkl mnop", "x", "", "  indented"},
     2,
     2,
     20},
    {"MarginBelowTenIsTenAndALongWordIsCut", {"abcdefghijklmno"}, "", {"abcdefghij", "klmno"}, 1, 1, 5},
    {"EnterLeavesTheParagraphMark", {"hello"}, "key End\nkey Enter\n", {"hello\xFF", ""}, 2, 1, 20},
    {"EnterAtColumnOneKeepsAMarkAbove", {"hello"}, "key Enter\n", {"\xFF", "hello"}, 2, 1, 20},
    {"DrawingAnewStripsTheMarkOfALineThatFits", {"hello\xFF", "world"}, "", {"hello", "world"}, 1, 1, 20},
    {"AMarkWithinTheMarginBreaksTheLine",
     {"one\xFFtwo three four five six"},
     "",
     {"one", "two three four five", "six"},
     1,
     1,
     20},
    {"RefillPullsAWordUp",
     {"aaaa bbbb cccc dddd", "ee ffff"},
     "key Del\nkey Del\n",
     {"aa bbbb cccc dddd ee", "ffff"},
     1,
     1,
     20},
    {"RefillLeavesAnIndentedLine",
     {"aaaa bbbb cccc dddd", "  ee"},
     "key Del\nkey Del\n",
     {"aa bbbb cccc dddd", "  ee"},
     1,
     1,
     20},
    {"LeftAtColumnOneGoesToTheMarginAbove",
     {"abc", "def"},
     "key Down\nkey Left\n",
     {"abc", "def"},
     1,
     20,
     20},
};
INSTANTIATE_TEST_SUITE_P(WrapKeys, KeyCases, ::testing::ValuesIn(kWrapKeys),
                         [](const auto& tested) { return std::string(tested.param.name); });

const KeyCase kBlockKeys[] = {
    {"ShiftRightMarksAndDelCutsTheColumns",
     {"abcdefghij"},
     "key Right\nkey Right\nkey Right\nkey Right\n"
     "key Shift+Right\nkey Shift+Right\nkey Shift+Right\nkey Del\n",
     {"abcdhij"},
     1,
     5},
    {"AOneRowPasteGoesIntoTheLine",
     {"abcdefghij"},
     "key Shift+Right\nkey Shift+Right\nkey End\nkey Shift+Ins\n",
     {"abcdefghij ab"},
     1,
     12},
    {"SeveralRowsGoOnEmptyLinesInsertedBeforeText",
     {"abc", "def", "ghi", "", "long text here"},
     "key Shift+Down\nkey Shift+Down\nkey Shift+Right\nkey Shift+Right\nkey Shift+Right\nkey Down\n"
     "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Shift+Ins\n",
     {"abc", "def", "ghi", "         abc", "         def", "         ghi", "long text here"},
     4,
     10},
    {"CtrlYThenShiftInsPutsTheLineBack",
     {"one", "two", "three"},
     "key Down\nkey Ctrl+Y\nkey Shift+Ins\n",
     {"one", "twothree"},
     2,
     1},
    {"EscCancelsMarkingWithoutCopying",
     {"abcdef"},
     "key Shift+Right\nkey Esc\nkey Shift+Ins\n",
     {"abcdef"},
     1,
     2},
};
INSTANTIATE_TEST_SUITE_P(BlockKeys, KeyCases, ::testing::ValuesIn(kBlockKeys),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
