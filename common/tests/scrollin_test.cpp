/*
 * Runs EditField on a simulated machine and checks the text, key code, cursor and colours it hands
 * back, then tests KeyCodeOf and the two text printing functions on their own. A test first queues
 * its keys and clicks in FeedingHost, then calls Edit, which blocks until the field ends. While
 * EditField polls, the machine calls Poll, and Poll releases the queued events into the keyboard
 * and mouse. The queue must therefore be complete, with something that ends the field, before Edit
 * is called.
 */
#include "common/scrollin.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "common/devices.h"
#include "common/tests/machine_fixture.h"
#include "common/tests/screen_helpers.h"
#include "machine/bios/keys.h"

namespace {

// Hands the test's events over one at a time, each when the program polls an empty keyboard buffer, and
// lets a pressed mouse button go after a number of mouse polls. Ends a runaway edit.
class FeedingHost : public machine::Host {
 public:
  // Counts down a held button on mouse polls and hands out events on keyboard polls. With
  // releaseAfter at 2, the first mouse poll makes it 1 and the second makes it 0 and lets the
  // button go. The test for > 0 comes first so that 0 keeps meaning that no release is pending.
  void Poll(machine::Pc& pc, machine::PollKind kind) override {
    if (++polls > 100000) throw machine::ScriptExhausted{};
    if (kind == machine::PollKind::kMouse && releaseAfter > 0 && --releaseAfter == 0) {
      pc.mouse().HostButton(heldButton, false);
    }
    // Waiting for an empty buffer means the program has taken the previous key before the next
    // event happens, so clicks and keys keep their queued order.
    if (kind == machine::PollKind::kKeyboard && pc.keyboard().BufferEmpty() && !events.empty()) {
      // The event is copied out before pop_front, which destroys the element that front refers to.
      const auto event = events.front();
      events.pop_front();
      event(pc);
    }
  }

  std::deque<std::function<void(machine::Pc&)>> events;
  // Mouse polls left until the button is let go; 0 when none is held by the script.
  int releaseAfter = 0;
  int heldButton = 0;
  // Counts polls of every kind and is not reset between edits, so the limit covers all the Edit
  // calls of one test together.
  long polls = 0;
};

// Text cell where the field starts, counted from 1: its top left pixel is (80, 64).
constexpr int16_t kRow = 5, kLeft = 11;

class EditFieldTest : public MachineFixture {
 protected:
  EditFieldTest() {
    pc.SetHost(&host);
    pc.video().SetMode(0x12);
    screen_test::InstallTestFont(prog);
    int16_t present = 0;
    ResetMouse(prog, present);
  }

  // The name is looked up when the key is queued, not when it is delivered. It must be one that
  // KeyFromName knows, since the result is dereferenced without a test.
  void Key(const char* name) {
    const uint16_t key = *machine::KeyFromName(name);
    host.events.push_back([key](machine::Pc& machinePc) { machinePc.keyboard().Push(key); });
  }
  // Queues one event per character, so the field handles a character before the next one arrives.
  void Type(const std::string& text) {
    for (char c : text) {
      const uint16_t key = machine::KeyFromCharacter(c);
      host.events.push_back([key](machine::Pc& machinePc) { machinePc.keyboard().Push(key); });
    }
  }
  // A click at a pixel, held for `mousePolls` mouse reads.
  void Click(int x, int y, int button = 0, int mousePolls = 2) {
    // Press and countdown are set in the same event, so the polls are counted from the moment the
    // button goes down. Button 0 is the left one and 1 the right one.
    host.events.push_back([this, x, y, button, mousePolls](machine::Pc& machinePc) {
      machinePc.mouse().HostMove(x, y);
      machinePc.mouse().HostButton(button, true);
      host.heldButton = button;
      host.releaseAfter = mousePolls;
    });
  }
  // Passes of the edit loop in which nothing happens.
  void Idle(int passes) {
    // An empty event still uses up one keyboard poll without giving a key, which holds back the
    // events queued behind it.
    for (int i = 0; i < passes; ++i) host.events.push_back([](machine::Pc&) {});
  }
  // Turns a column counted from 1 into a pixel near the middle of its 8 pixel cell: column 11
  // covers 80 to 87 and gives 83. CellY does the same for 16 pixel rows: row 5 covers 64 to 79 and
  // gives 71.
  static int CellX(int column) { return (column - 1) * 8 + 3; }
  static int CellY(int row) { return (row - 1) * 16 + 7; }

  // The values EditField leaves in the variables it was given, so a test can see what it changed.
  struct Result {
    std::string text;
    int16_t key, offset, column, foreground, background;
  };

  // Starts the field at kRow, kLeft in colours 14 on 1, with 15 on 8 as the colours after. The
  // offset counts from 1 at the left edge of the field.
  Result Edit(const std::string& text, int16_t width, int16_t maxLen, int16_t filter, int16_t offset = 1) {
    Result r{text, 0, offset, kLeft, 14, 1};
    EditField(prog, r.text, r.offset, width, maxLen, filter, r.key, kRow, r.column, r.foreground,
              r.background, 15, 8);
    // Events left over would run in the next Edit of the same test, and they show that something
    // ended the field too soon.
    EXPECT_TRUE(host.events.empty()) << "the edit ended before every event was taken";
    return r;
  }

  // The last text the field drew: the window onto the working copy.
  std::string Shown() { return pc.graphics().DrawnTexts().back().text; }

  FeedingHost host;
};

// One run of keys on a field. The expected text is always maxLen characters long, because the
// field returns its working copy padded with blanks or cut to that length.
struct KeyCase {
  const char* name;
  const char* text;
  // width is the number of cells on screen and maxLen the length of the working copy; when maxLen
  // is larger, the window scrolls.
  int16_t width, maxLen, filter;
  std::vector<std::string> keys;  // a key name, or "=" followed by characters to type
  const char* expected;
  int16_t column;  // the cursor's screen column on return
};

class EditFieldKeyTest : public EditFieldTest, public testing::WithParamInterface<KeyCase> {};

// Enter is queued after the case's own keys, so they all act on the copy before the field ends.
TEST_P(EditFieldKeyTest, EditsTheWorkingCopy) {
  const KeyCase& c = GetParam();
  for (const std::string& k : c.keys) {
    if (k[0] == '=') {
      Type(k.substr(1));
    } else {
      Key(k.c_str());
    }
  }
  Key("Enter");
  const Result r = Edit(c.text, c.width, c.maxLen, c.filter);
  EXPECT_EQ(r.text, c.expected);
  EXPECT_EQ(r.key, key_code::kEnter);
  EXPECT_EQ(r.column, c.column);
  // The offset is a place in the window, not in the text. After seven characters in a field five
  // wide the column is 15 and the offset 5, although the cursor stands on position 8 of the text.
  EXPECT_EQ(r.offset, c.column - kLeft + 1);
}

// The cases fix the rules at the edges. In a copy of 6, typing abcdefgh gives abcdeh: the cursor
// cannot pass position 6, so f, g and h overwrite one another there. On a full copy End stops on
// the last character, while after "hi" it stops on the blank behind it. Alt+R and Alt+C change the
// text but leave the cursor where it was. The names become test names, so they must be unique and
// hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditFieldKeyTest,
    testing::Values(
        KeyCase{"NothingTypedComesBackPadded", "hello", 10, 12, 0, {}, "hello       ", kLeft},
        KeyCase{"LongerTextIsCut", "abcdefghijklmn", 10, 8, 0, {}, "abcdefgh", kLeft},
        KeyCase{"TypingOverwrites", "hello", 10, 10, 0, {"=AB"}, "ABllo     ", kLeft + 2},
        KeyCase{"InsertModePushesTheRestRight", "hello", 10, 10, 0, {"Ins", "=X"}, "Xhello    ", kLeft + 1},
        KeyCase{"InsertIntoAFullCopyDropsTheLast",
                "abcdefghij",
                10,
                10,
                0,
                {"Ins", "=X"},
                "Xabcdefghi",
                kLeft + 1},
        KeyCase{
            "InsTwiceIsOverwriteAgain", "hello", 10, 10, 0, {"Ins", "Ins", "=X"}, "Xello     ", kLeft + 1},
        KeyCase{
            "BackspaceAtTheFirstPositionDoesNothing", "hello", 10, 10, 0, {"Backspace"}, "hello     ", kLeft},
        KeyCase{"BackspaceOverwriteBlanksTheCharacterBefore",
                "hello",
                10,
                10,
                0,
                {"Right", "Right", "Backspace"},
                "h llo     ",
                kLeft + 1},
        KeyCase{"BackspaceInsertPullsTheRestLeft",
                "hello",
                10,
                10,
                0,
                {"Ins", "Right", "Right", "Backspace"},
                "hllo      ",
                kLeft + 1},
        KeyCase{"DelPullsTheRestLeft", "hello", 10, 10, 0, {"Right", "Del"}, "hllo      ", kLeft + 1},
        KeyCase{"DelAtTheLastPositionPutsABlank",
                "abcdefghij",
                10,
                10,
                0,
                {"End", "Del"},
                "abcdefghi ",
                kLeft + 9},
        KeyCase{"LeftAndRight",
                "hello",
                10,
                10,
                0,
                {"Right", "Right", "Right", "Left", "=L"},
                "heLlo     ",
                kLeft + 3},
        KeyCase{"HomeGoesToTheStart",
                "hello",
                10,
                10,
                0,
                {"Right", "Right", "Home", "=J"},
                "Jello     ",
                kLeft + 1},
        KeyCase{"EndGoesAfterTheLastCharacter", "hi", 10, 10, 0, {"End", "=!"}, "hi!       ", kLeft + 3},
        KeyCase{"AltRestoresTheTextOfEntry", "hello", 10, 10, 0, {"=XYZ", "Alt+R"}, "hello     ", kLeft + 3},
        KeyCase{"AltCClearsTheField", "hello", 10, 10, 0, {"Right", "Alt+C"}, "          ", kLeft + 1},
        KeyCase{"Filter1RefusesLetters", "", 10, 10, 1, {"=a1b-2 x9"}, "1-2 9     ", kLeft + 5},
        KeyCase{"Filter2TakesNumberCharactersInEitherCase",
                "",
                12,
                12,
                2,
                {"=1.5e+3D/x^E"},
                "1.5e+3D/^E  ",
                kLeft + 10},
        KeyCase{"Filter3TakesNoCharacterButTheEditingKeys",
                "keep",
                10,
                10,
                3,
                {"=xyz", "Right", "Del"},
                "kep       ",
                kLeft + 1},
        KeyCase{"Filter4UpperCases", "", 10, 10, 4, {"=ab1-z"}, "AB1-Z     ", kLeft + 5},
        KeyCase{"OtherFiltersTakeEveryCharacter", "", 10, 10, 7, {"=a,\xE9!"}, "a,\xE9!      ", kLeft + 4},
        KeyCase{"DoubleQuoteIsNeverTyped", "", 10, 10, 0, {"=a\"b\""}, "ab        ", kLeft + 2},
        KeyCase{"DoubleQuoteRefusedWithFilter4", "", 10, 10, 4, {"=\"q"}, "Q         ", kLeft + 1},
        KeyCase{"ScrollingPastTheWidth", "", 5, 20, 0, {"=abcdefg"}, "abcdefg             ", kLeft + 4},
        KeyCase{"TypingStopsAtTheEndOfTheCopy", "", 5, 6, 0, {"=abcdefgh"}, "abcdeh", kLeft + 4}),
    [](const auto& tested) { return std::string(tested.param.name); });

// After seven characters the cursor is on position 8, still blank, and the window covers positions
// 4 to 8. That is why the text shown ends in a blank.
TEST_F(EditFieldTest, WindowFollowsTheCursorPastTheWidth) {
  Type("abcdefg");
  Key("Enter");
  const Result r = Edit("", 5, 20, 0);
  EXPECT_EQ(Shown(), "defg ");
  EXPECT_EQ(r.offset, 5);
}

// The window covers positions 16 to 25, so the last character is in the tenth column. The five
// blanks that pad the copy to 30 do not count as text for End.
TEST_F(EditFieldTest, EndOnALongTextShowsItsLastCharactersWithTheCursorOnTheLast) {
  Key("End");
  Key("Enter");
  const Result r = Edit("abcdefghijklmnopqrstuvwxy", 10, 30, 0);  // 25 characters
  EXPECT_EQ(Shown(), "pqrstuvwxy");
  EXPECT_EQ(r.column, kLeft + 9);
}

// End has to come first: it moves the window to position 16, so the test shows that Home moves the
// window back and not just the cursor.
TEST_F(EditFieldTest, HomeShowsTheStartAgain) {
  Key("End");
  Key("Home");
  Key("Enter");
  Edit("abcdefghijklmnopqrstuvwxy", 10, 30, 0);
  EXPECT_EQ(Shown(), "abcdefghij");
}

// The step is 9 for a width of 10. From position 1 it reaches 10, where 1 replaces j and the
// cursor moves on to 11. The next step reaches 20, where 2 replaces t. The cursor ends on 21 with
// the window on 12 to 21.
TEST_F(EditFieldTest, CtrlRightMovesByTheWidthLessOne) {
  Key("Ctrl+Right");
  Type("1");
  Key("Ctrl+Right");
  Type("2");
  Key("Enter");
  const Result r = Edit("abcdefghijklmnopqrstuvwxy", 10, 30, 0);
  EXPECT_EQ(r.text, "abcdefghi1klmnopqrs2uvwxy     ");
  EXPECT_EQ(Shown(), "lmnopqrs2u");  // each character typed on the last column moves the window on by one
}

// The first step goes from position 25 to 16, the first column of the window. The second has no
// room left there, so the window itself moves and the cursor stays in its first column, on
// position 5. The # replaces e and moves the cursor one column on.
TEST_F(EditFieldTest, CtrlLeftPastTheStartMovesTheWindowBack) {
  Key("End");        // offset 16, cursor on the 25th character
  Key("Ctrl+Left");  // still in the window
  Key("Ctrl+Left");  // past L: offset 16 - 11 = 5
  Type("#");
  Key("Enter");
  const Result r = Edit("abcdefghijklmnopqrstuvwxy", 10, 30, 0);
  EXPECT_EQ(r.text, "abcd#fghijklmnopqrstuvwxy     ");
  EXPECT_EQ(r.column, kLeft + 1);
}

// One key pressed in a field of one program. A code of kEnter beside another key means that this
// program's field ignores the key.
struct EndingCase {
  const char* key;
  ProgramProfile program;
  int16_t code;
};

class EditFieldEndingTest : public EditFieldTest, public testing::WithParamInterface<EndingCase> {};

TEST_P(EditFieldEndingTest, EndsOnItsKeysAndGivesTheEditedText) {
  prog.profile = GetParam().program;
  Type("X");
  Key(GetParam().key);
  // An ignored key leaves the field open, so Enter must follow to end it. Had the key ended the
  // field after all, the code would differ and Enter would be left in the queue, which Edit
  // reports.
  if (GetParam().code == key_code::kEnter && std::string(GetParam().key) != "Enter") Key("Enter");
  const Result r = Edit("hello", 10, 10, 0);
  EXPECT_EQ(r.key, GetParam().code);
  EXPECT_EQ(r.text, "Xello     ");
  // The field writes the colours after into the caller's variables, replacing the 14 and 1 passed
  // in.
  EXPECT_EQ(r.foreground, 15);
  EXPECT_EQ(r.background, 8);
}

// PhoneBook has 3 field-ending function keys, so F1 to F3 give their own codes; FolderEditor has
// 1, so only F1 does; FileManager and Calendar set none. The cases go unnamed because F1 to F3
// occur more than once and could not serve as unique names.
INSTANTIATE_TEST_SUITE_P(Endings, EditFieldEndingTest,
                         testing::Values(EndingCase{"Enter", test_profile::FileManager(), key_code::kEnter},
                                         EndingCase{"Tab", test_profile::FileManager(), key_code::kTab},
                                         EndingCase{"Esc", test_profile::FileManager(), key_code::kEsc},
                                         EndingCase{"Up", test_profile::FileManager(), key_code::kUp},
                                         EndingCase{"Down", test_profile::FileManager(), key_code::kDown},
                                         EndingCase{"PgUp", test_profile::FileManager(), key_code::kPgUp},
                                         EndingCase{"PgDn", test_profile::FileManager(), key_code::kPgDn},
                                         EndingCase{"F1", test_profile::FileManager(), key_code::kEnter},
                                         EndingCase{"F1", test_profile::PhoneBook(), key_code::kF1},
                                         EndingCase{"F2", test_profile::PhoneBook(), key_code::kF2},
                                         EndingCase{"F3", test_profile::PhoneBook(), key_code::kF3},
                                         EndingCase{"F1", test_profile::FolderEditor(), key_code::kF1},
                                         EndingCase{"F2", test_profile::FolderEditor(), key_code::kEnter},
                                         EndingCase{"F3", test_profile::FolderEditor(), key_code::kEnter},
                                         EndingCase{"F1", test_profile::Calendar(), key_code::kEnter}));

TEST_F(EditFieldTest, RedrawsTheFieldInTheColoursAfter) {
  Key("Enter");
  Edit("hello", 10, 10, 0);
  const machine::DrawnText& last = pc.graphics().DrawnTexts().back();
  EXPECT_EQ(last.colour, 15);
  EXPECT_EQ(last.x, (kLeft - 1) * 8);
  EXPECT_EQ(last.y, (kRow - 1) * 16);
  EXPECT_EQ(pc.vga().Pixel((kLeft - 1) * 8, (kRow - 1) * 16), 8);  // background after, text blank there
  // The ten cells cover x 80 to 159, so x 160 is one pixel beyond them: the redraw paints its
  // background one pixel wider than the text.
  EXPECT_EQ(pc.vga().Pixel((kLeft - 1 + 10) * 8, (kRow - 1) * 16 + 15), 8);
}

// The edit must not return while the button is down, or the next code to read the mouse would meet
// the same press again.
TEST_F(EditFieldTest, LeftClickOutsideEndsWithCode1000AndKeepsTheText) {
  Type("X");
  Click(CellX(kLeft - 1), CellY(kRow));  // on the row, left of the field
  const Result r = Edit("hello", 10, 10, 0);
  EXPECT_EQ(r.key, key_code::kClickOutside);
  EXPECT_EQ(r.text, "Xello     ");
  EXPECT_EQ(pc.mouse().Buttons(), 0);  // it waited for the release
}

TEST_F(EditFieldTest, AKeyTypedJustBeforeAClickOutsideIsKept) {
  // The last letter and the click on a dialog's Enter button reach the machine in one pass.
  host.events.push_back([this](machine::Pc& machinePc) {
    // The key is in the buffer before the button goes down, so the field has to take waiting keys
    // before it acts on the click, or the X would be lost.
    machinePc.keyboard().Push(machine::KeyFromCharacter('X'));
    machinePc.mouse().HostMove(CellX(kLeft - 1), CellY(kRow));
    machinePc.mouse().HostButton(0, true);
    // heldButton still has its initial 0, the button pressed above.
    host.releaseAfter = 2;
  });
  const Result r = Edit("hello", 10, 10, 0);
  EXPECT_EQ(r.text, "Xello     ");
  EXPECT_EQ(r.key, key_code::kClickOutside);
}

// The column lies inside the field, so only the row can make this a click outside.
TEST_F(EditFieldTest, ClickOnAnotherRowEndsToo) {
  Click(CellX(kLeft + 2), CellY(kRow + 1));
  EXPECT_EQ(Edit("hello", 10, 10, 0).key, key_code::kClickOutside);
}

// The same spot ends the field when the left button is used, so the Enter code proves that the
// button is checked.
TEST_F(EditFieldTest, RightButtonClickIsIgnored) {
  Click(CellX(kLeft - 1), CellY(kRow), 1);
  Key("Enter");
  EXPECT_EQ(Edit("hello", 10, 10, 0).key, key_code::kEnter);
}

// The fourth column holds position 4 while the window is unscrolled, so Z replaces the second l.
TEST_F(EditFieldTest, ClickInsidePutsTheCursorOnThatColumn) {
  Click(CellX(kLeft + 3), CellY(kRow));
  Type("Z");
  Key("Enter");
  const Result r = Edit("hello", 10, 10, 0);
  EXPECT_EQ(r.text, "helZo     ");
  EXPECT_EQ(r.key, key_code::kEnter);
}

// The click puts the cursor on position 5, and 15 steps bring the window to positions 16 to 20,
// where stepping stops although the button is still held. The idle events keep the # back during
// this; typed earlier, it would land in the middle of the text.
TEST_F(EditFieldTest, HoldingTheButtonOnTheLastColumnStepsTheWindow) {
  Click(CellX(kLeft + 4), CellY(kRow), 0, 40);  // held for 40 passes of two ticks
  Idle(45);
  Type("#");
  Key("Enter");
  const Result r = Edit("abcdefghijklmnopqrst", 5, 20, 0);
  EXPECT_EQ(r.text, "abcdefghijklmnopqrs#");  // stepped to the end of the copy
  EXPECT_EQ(Shown(), "pqrs#");
}

// The pointer is shown first, as otherwise it might be hidden simply because nothing had turned it
// on.
TEST_F(EditFieldTest, HidesTheMousePointerOnReturn) {
  ShowMouseCursor(prog);
  Key("Enter");
  Edit("hello", 10, 10, 0);
  EXPECT_FALSE(pc.mouse().PointerVisible());
}

// The time text last seen outlives a call of EditField: a second edit in the same second does not
// call the hook again. Moving the clock to 11:00:00 changes the text and brings the second call.
TEST_F(EditFieldTest, CallsTheClockHookWhenTheTimeTextChanges) {
  int calls = 0;
  prog.UpdateClock = [&calls](Program&) { ++calls; };
  Key("Enter");
  Edit("", 5, 5, 0);
  EXPECT_EQ(calls, 1);  // the first pass of the first call
  Key("Enter");
  Edit("", 5, 5, 0);
  EXPECT_EQ(calls, 1);  // the same second
  ASSERT_TRUE(pc.clock().SetTime(11, 0, 0, 0));
  Key("Enter");
  Edit("", 5, 5, 0);
  EXPECT_EQ(calls, 2);
}

// Both profiles set fieldKeepsClock to false, so even the first pass, which calls the hook in the
// test above, leaves the count at 0.
TEST_F(EditFieldTest, FieldsOfOrba04AndOrba07KeepNoClock) {
  int calls = 0;
  prog.UpdateClock = [&calls](Program&) { ++calls; };
  for (ProgramProfile profile : {test_profile::Calendar(), test_profile::BatchEditor()}) {
    prog.profile = profile;
    Key("Enter");
    Edit("", 5, 5, 0);
  }
  EXPECT_EQ(calls, 0);
}

// A low byte other than 0 is the character code and the high byte is dropped, so 0x1C0D gives 13.
// With a low byte of 0 the high byte selects an extended code. 0xE9 must come back positive, not
// sign-extended.
TEST(KeyCodeOf, CharactersAndExtendedKeys) {
  EXPECT_EQ(KeyCodeOf(0x1C0D), 13);
  EXPECT_EQ(KeyCodeOf(0x4800), key_code::kUp);
  EXPECT_EQ(KeyCodeOf(0x7400), key_code::kCtrlRight);
  EXPECT_EQ(KeyCodeOf(0x00E9), 0xE9);
  EXPECT_EQ(KeyCodeOf(0x0000), key_code::kNone);
}

class PrintTextTest : public MachineFixture {
 protected:
  PrintTextTest() {
    pc.video().SetMode(0x12);
    // Colour 2 is used by neither text nor box, so a pixel outside the box shows whether it was
    // painted over.
    pc.graphics().Clear(2);
    screen_test::InstallTestFont(prog);
  }
};

// Row 3 and column 5 put the corner at (32, 32). The solid # covers x 32 to 39, and the background
// runs from 40 to 48, one pixel past the two cells. The probes in colour 2 check one pixel beyond
// each side.
TEST_F(PrintTextTest, CellTextFillsOneCellWidePastTheText) {
  PrintCellText(prog, "# ", 3, 5, 14, 1);  // the box (32, 32)-(48, 47)
  screen_test::ExpectProbes(pc, {{32, 32, 14},
                                 {39, 47, 14},
                                 {40, 32, 1},
                                 {48, 47, 1},
                                 {49, 32, 2},
                                 {32, 48, 2},
                                 {31, 40, 2},
                                 {32, 31, 2}});
}

// Here the arguments are x and y in pixels. The glyph covers x 13 to 20 and the extra background
// column is x 21.
TEST_F(PrintTextTest, PixelTextAtAnyPosition) {
  PrintPixelText(prog, "#", 13, 7, 4, 9);  // the box (13, 7)-(21, 22)
  screen_test::ExpectProbes(pc, {{13, 7, 4}, {20, 22, 4}, {21, 7, 9}, {21, 22, 9}, {22, 7, 2}, {13, 23, 2}});
}

}  // namespace
