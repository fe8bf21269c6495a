/*
 * Checks how the editor and its caller work together: what goes in through mode, state and key,
 * and what comes back. Most tests run a script through the harness, which repeats mode 3 steps
 * until Esc; some call EditText themselves for other modes. Lines and state stay in the fixture
 * between runs, so a second Edit continues from the first. ErrorFlag is 2 when the array is full
 * and 1 when memory is short.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/edit_devices.h"
#include "editor/tests/edit_harness.h"

namespace {

using Lines = std::vector<std::string>;

class ProtocolTest : public EditHarness {};

// Out of range margins are moved to the nearest limit, but 0 stays 0 because it turns wrapping
// off.
TEST_F(ProtocolTest, MarginIsKeptWithinTenAnd255) {
  for (const auto& [given, kept] :
       std::vector<std::pair<int16_t, int16_t>>{{5, 10}, {300, 255}, {0, 0}, {60, 60}}) {
    Load({"text"});
    Edit("key Esc\n", given);
    EXPECT_EQ(state.Margin, kept) << given;
  }
}

TEST_F(ProtocolTest, ReleaseAsksForASetUpNext) {
  Load({"text"});
  Edit("key Esc\n");
  std::string key;
  // Mode 5 changes mode itself, so a caller that passes the variable on sets the window up again.
  int16_t mode = 5;
  EditText(prog, editor, lines, key, mode, state);
  EXPECT_EQ(mode, 1);
}

TEST_F(ProtocolTest, AFullArrayRefusesANewLineAndKeepsTheText) {
  struct Case {
    const char* name;
    Lines text;
    std::string keys;
    int16_t margin;
  };
  // In the wrap case the typed x makes 21 characters against a margin of 20. The line below is
  // empty and so starts a paragraph, which calls for an inserted line, and the full array refuses
  // it. The typed text is then given up.
  const Case cases[] = {
      {"CtrlN", {"a", "b", "c"}, "key Ctrl+N\n", 0},
      {"WrapIntoANewLine", {"abcd efgh ijkl mnop", "", "last"}, "key End\ntype xyz\n", 20},
      {"PasteOfSeveralRows",
       {"ab", "cd", "ef"},
       "key Shift+Down\nkey Shift+Right\nkey Home\nkey Shift+Ins\n",
       0},
  };
  for (const Case& c : cases) {
    // Upper bound 3 makes the three lines fill the array.
    Load(c.text, 3);
    const int beeps = 0;
    Edit(c.keys + "key Esc\n", c.margin);
    EXPECT_EQ(Text(), c.text) << c.name;
    EXPECT_EQ(state.ErrorFlag, 2) << c.name;
    EXPECT_GT(host->Beeps(), beeps) << c.name;
  }
}

TEST_F(ProtocolTest, EnterOnTheLastElementDoesNothing) {
  // No line can follow element 3, yet Enter here is not an error: ErrorFlag stays 0.
  Load({"a", "b", "c"}, 3);
  Edit("key Down\nkey Down\nkey Enter\nkey Esc\n");
  EXPECT_EQ(Text(), (Lines{"a", "b", "c"}));
  EXPECT_EQ(state.CursorLine, 3);
  EXPECT_EQ(state.ErrorFlag, 0);
}

TEST_F(ProtocolTest, WrapThatReachesTheLastElementLeavesTheLineLong) {
  Load({"a", "abcd efgh ijkl mnop"}, 2);
  // The first letter brings the line to 21 characters with no element below to take the overflow,
  // so it stays there and ErrorFlag becomes 2.
  Edit("key Down\nkey End\ntype x\nkey End\ntype y\nkey Esc\n", 20);
  EXPECT_EQ(state.ErrorFlag, 2);
  EXPECT_EQ(Text(), (Lines{"a", "abcd efgh ijkl mnop x"}))
      << "the last element takes no more once Margin long";
}

TEST_F(ProtocolTest, ShortTextMemoryIsReportedAfterTheKey) {
  editor.budgets.textBytes = 1284;
  Load({"abcd"});
  // Three typed letters give three beeps, and none of the letters is lost.
  Edit("type xyz\nkey Esc\n");
  EXPECT_EQ(Text(), (Lines{"xyzabcd"})) << "the key is acted on";
  EXPECT_EQ(state.ErrorFlag, 1);
  EXPECT_EQ(host->Beeps(), 3);
}

TEST_F(ProtocolTest, ABlockTooLargeForTheClipboardIsRefused) {
  editor.budgets.clipboardBytes = 50002;
  Load({"abcdef", "ghijkl"});
  // The refused copy leaves nothing in the clipboard for Shift+Ins to insert.
  Edit("key Shift+Right\nkey Shift+Right\nkey Shift+Right\nkey F3\nkey Shift+Ins\nkey Esc\n");
  EXPECT_EQ(state.ErrorFlag, 1);
  EXPECT_EQ(state.BlockTop, 0);
  EXPECT_EQ(state.BlockMarked, 0) << "marking ended";
  EXPECT_EQ(Text(), (Lines{"abcdef", "ghijkl"})) << "the later paste does nothing";
}

TEST_F(ProtocolTest, ABlockCopyLeavesItsCornersAndTheDialText) {
  editor.profile.keepsDialText = true;
  Load({"call 555 1234 now", "next"});
  Edit("key Ctrl+Right\nkey Shift+Right\nkey Shift+Right\nkey Shift+Down\nkey F3\nkey Esc\n");
  EXPECT_EQ(state.BlockTop, 1);
  EXPECT_EQ(state.BlockBottom, 2);
  EXPECT_EQ(state.BlockLeft, 6);
  EXPECT_EQ(state.BlockValid, -1);
  EXPECT_EQ(state.ClipboardFull, -1);
  EXPECT_EQ(state.BlockRight, 7);
  EXPECT_EQ(prog.settings.DialText, "55") << "the first line inside the block's columns";
  EXPECT_EQ(editor.clipboard.characters, 2) << "the second line has none in those columns";
  EXPECT_EQ(editor.clipboard.buffer, "55  ");
}

TEST_F(ProtocolTest, TheCallersRequestsDeleteAndPaste) {
  Load({"abcdef"});
  bool requested = false;
  // Each F1 comes back to the callback, which sets one request for the following step: first the
  // delete, then the paste. The editor clears each request after acting and reports it with
  // kBlockDone.
  Edit("key Shift+Right\nkey Shift+Right\nkey F1\nwait 3\nkey F1\nwait 3\nkey Esc\n", 0,
       [&](std::string& key) {
         if (key != std::string{'\0', 59}) return;
         if (!requested)
           state.DeleteBlockRequest = -1;
         else
           state.PasteRequest = -1;
         requested = true;
       });
  EXPECT_EQ(state.DeleteBlockRequest, 0);
  EXPECT_EQ(state.PasteRequest, 0);
  EXPECT_EQ(Text(), (Lines{"abcdef"})) << "cut, then pasted back";
  EXPECT_EQ(std::count(keys.begin(), keys.end(), edit_key::kBlockDone), 2);
  EXPECT_EQ(state.Modified, -1);
}

TEST_F(ProtocolTest, AKeyStuffedByTheCallerIsReadNext) {
  Load({"one", "two"});
  Edit("key F2\nkey Esc\n", 0, [&](std::string& key) {
    // The callback runs between two steps, so the stuffed key comes before the script's Esc.
    if (key == std::string{'\0', 60}) StuffKeyboardBuffer(prog, "\x19");
  });
  EXPECT_EQ(Text(), (Lines{"two"})) << "the stuffed Ctrl+Y deleted the cursor line";
}

TEST_F(ProtocolTest, ALongLineScrollsSideways) {
  const std::string line = std::string(99, 'a') + "Z";
  Load({line});
  // LeftCol becomes 102 - 78 + 1 = 25, which puts the cursor in the last visible column.
  Edit("key End\nkey Esc\n");
  EXPECT_EQ(state.CursorCol, 102);
  EXPECT_EQ(state.LeftCol, 25);
  std::string shown;
  for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
    // Position and colour pick out the first text row; the last match is kept because later
    // drawing covers earlier.
    if (drawn.x == 8 && drawn.y == 3 * 16 && drawn.colour == 7) shown = drawn.text;
  }
  EXPECT_EQ(shown, line.substr(24) + std::string(2, ' '));
  Edit("key Home\nkey Esc\n");
  EXPECT_EQ(state.LeftCol, 1);
}

TEST_F(ProtocolTest, TheInsertStateCarriesOver) {
  Load({"abc"});
  Edit("key Ins\nkey Esc\n");
  // 1 means overwriting: in the second run X replaces "a" instead of moving it.
  EXPECT_EQ(state.InsertMode, 1);
  Edit("type X\nkey Esc\n");
  EXPECT_EQ(Text(), (Lines{"Xbc"}));
}

TEST_F(ProtocolTest, ModeZeroEditsByItselfUntilEsc) {
  Load({"text"});
  // The two letters leave the cursor in column 3, so on the empty second line "c" is put after two
  // blanks. The window is set up by hand because Edit is not used.
  Script("type ab\nkey Down\ntype c\nkey Esc\n");
  state.Rows = 25;
  state.Cols = 78;
  state.Framed = 1;
  std::string key;
  int16_t mode = 0;
  EditText(prog, editor, lines, key, mode, state);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(key, "\x1B");
  EXPECT_EQ(Text(), (Lines{"abtext", "  c"}));
  EXPECT_TRUE(host->Finished());
}

TEST_F(ProtocolTest, MarkingAcrossALineEndLeavesABlockWithoutWidth) {
  Load({"abc", " def"});
  // From column 1, Shift+Left crosses to the line above, and the block this marks is not valid.
  Edit("key Down\nkey Shift+Left\nkey Del\nkey Esc\n", 20);
  EXPECT_EQ(state.BlockValid, 0);
  EXPECT_EQ(Text(), (Lines{"abc", " def"})) << "Del removes nothing";
  EXPECT_EQ(state.BlockMarked, 0);
}

TEST_F(ProtocolTest, KeysWithoutMeaningAreReportedBack) {
  Load({"text"});
  std::vector<int16_t> notHandled;
  // The callback runs after each step, so the last value collected belongs to Esc.
  Edit("key F5\nkey Esc\n", 0, [&](std::string&) { notHandled.push_back(state.KeyNotHandled); });
  EXPECT_EQ(notHandled.back(), -1) << "Esc in mode 3 means nothing to the editor";
  EXPECT_EQ(state.Modified, 0);
}

TEST_F(ProtocolTest, WordsOutsideTheArrayAreBroughtBackIntoIt) {
  Load({"a", "b", "c"}, 3);
  state.CursorLine = 999;
  state.TopLine = -5;
  Edit("click 100 300\ntype x\nkey Esc\n");
  EXPECT_EQ(state.CursorLine, 3) << "a click below the last element";
  EXPECT_EQ(Text(), (Lines{"a", "b", std::string("c") + std::string(10, ' ') + "x"}));
}

TEST_F(ProtocolTest, PageKeysMoveTheViewAndTheCursorTogether) {
  struct Case {
    const char* keys;
    int16_t top, line;
  };
  // With 25 rows, PgDn moves the top line and the cursor line by 25 each. Ctrl+PgDn shows the last
  // full window, 60 - 25 + 1 = 36.
  const Case cases[] = {
      {"key Down\nkey PgDn\n", 26, 27},      {"key PgDn\nkey PgDn\nkey PgUp\n", 26, 26},
      {"key PgDn\nkey Ctrl+PgUp\n", 1, 1},   {"key Ctrl+End\n", 1, 25},
      {"key PgDn\nkey Ctrl+Home\n", 26, 26}, {"key Ctrl+PgDn\n", 36, 60},
  };
  Lines text;
  for (int i = 1; i <= 60; ++i) text.push_back("line " + std::to_string(i));
  for (const Case& c : cases) {
    Load(text, 100);
    // The state would otherwise carry the last case's cursor and top line into this one.
    state = {};
    Edit(std::string(c.keys) + "key Esc\n");
    EXPECT_EQ(state.TopLine, c.top) << c.keys;
    EXPECT_EQ(state.CursorLine, c.line) << c.keys;
  }
}

TEST_F(ProtocolTest, ModeFourRewrapsOnlyTheCursorsParagraph) {
  Load({"aaaa bbbb cccc", "", "dddd eeee ffff"});
  Edit("key Esc\n");
  // The margin is set after a run without one, so both long lines are still unwrapped. At 10 the
  // first breaks after "bbbb", and "cccc" gets a new line because the empty one below starts a
  // paragraph.
  state.Margin = 10;
  state.CursorLine = 1;
  Script("key Esc\n");
  std::string key;
  int16_t mode = 4;
  EditText(prog, editor, lines, key, mode, state);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(Text(), (Lines{"aaaa bbbb", "cccc", "", "dddd eeee ffff"}))
      << "the paragraph below is left as it was";
}

}  // namespace
