// The pick windows: which keys and buttons act for lists shorter than, as long as and longer than the
// window, the moves, the mouse, Tab, the screen beneath put back, and the lists of the four sources.
#include "common/pick_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/devices.h"
#include "common/frame.h"
#include "common/strings.h"
#include "common/tests/machine_fixture.h"
#include "common/tests/screen_helpers.h"
#include "common/vgamenu.h"
#include "common/vgapick.h"
#include "machine/host/headless.h"
#include "machine/host/script.h"
#include "machine/tools/tree_scanner.h"

namespace {

// The window of most tests: rows from text row 10 at column 31, at most 5 rows (bottom 15), 10 wide.
// X = 240, Y = 160; row i covers the pixel rows 144 + 16 (i - 1) to 159 + 16 (i - 1).
constexpr int16_t kTop = 10, kLeft = 30, kBottom = 15, kWidth = 10;

// Points inside the buttons of that window (X - 55 .. X - 15 and so on).
constexpr const char* kClickEsc = "click 205 130";
// X and Y are kLeft * 8 = 240 and kTop * 16 = 160, so this point lies in the button column, pixels
// 185 to 225, at the height of Down. The points are fixed pixels: moving kTop or kLeft means
// working them out again.
constexpr const char* kClickDown = "click 215 185";
constexpr const char* kClickPgDn = "click 205 240";
// Row 3 covers the pixel rows 144 + 32 = 176 to 191, and 184 is inside them. Which entry that is
// depends on how far the list has scrolled.
constexpr const char* kClickRow3 = "click 260 184";
// This point is outside the window, on the Tab button of the frame around it.
constexpr const char* kClickTab = "click 600 30";

class PickTest : public MachineFixture {
 protected:
  // Order matters here: the font file and the graphics mode come first, then the mouse, then the
  // pattern that the restore tests compare against. A derived fixture passes another profile to
  // run the same window as a different program.
  explicit PickTest(ProgramProfile profile = test_profile::FileManager()) : MachineFixture(profile) {
    // The bytes are given as a list because a string literal would end at the first zero byte.
    std::string font = {'\xFD', 0, 0, 0, 0, 0x00, 0x10};
    // Each glyph line is 0x5A, binary 01011010: its leftmost pixel is background and the next one
    // is text. The look probes rely on this, for example 4 at (240, 144) and 7 at (241, 144) in
    // the cursor row.
    font += std::string(4096, '\x5A');
    WriteHostFile("FONT4.FNT", font);
    pc.video().SetMode(0x12);
    int16_t present = 0;
    ResetMouse(prog, present);
    // A screen of all colours, so that any pixel the window does not put back shows.
    for (int y = 0; y < machine::Vga::kHeight; ++y) {
      // The colour changes every 3 pixels across and by 5 from line to line, so a block put back a
      // line too high or too low differs from the original as well.
      for (int x = 0; x < machine::Vga::kWidth; ++x) pc.graphics().PutPixel(x, y, (x / 3 + y * 5) % 16);
    }
    // An empty script gives a test that never calls Script a host of its own. A window opened by
    // mistake then ends the test with an exception instead of waiting for input.
    Script("");
  }

  // Input for the next window; once it is used up a window that still waits ends by ScriptExhausted.
  void Script(const std::string& lines) {
    // The assignment destroys the previous host while pc still points to it, so SetHost has to
    // follow before anything else uses pc. Input left over from an earlier script is dropped with
    // the old host.
    host = std::make_unique<machine::HeadlessHost>(machine::ParseScript(lines), 200);
    pc.SetHost(host.get());
  }

  // One byte per pixel holding its colour number, 640 * 480 in all, so two screens can be compared
  // as whole vectors.
  std::vector<uint8_t> Frame() {
    std::vector<uint8_t> frame;
    pc.vga().Frame(frame);
    return frame;
  }

  // The first drawing of a text that begins with prefix (in colour, unless it is -1), or nullptr.
  const machine::DrawnText* Drawn(const std::string& prefix, int colour = -1) {
    // The search runs over the log of drawn texts, not over the screen, so a text is still found
    // after its window has closed. A short prefix can match more than was meant: "Item 1" also
    // fits "Item 10".
    for (const machine::DrawnText& t : pc.graphics().DrawnTexts()) {
      if (t.text.starts_with(prefix) && (colour < 0 || t.colour == colour)) return &t;
    }
    return nullptr;
  }

  static std::vector<std::string> Numbered(int n) {
    // Element 0 is a blank filler because PickFromList counts its entries from 1. With one digit
    // an entry has 5 + 1 + 4 = 10 characters, exactly a row; from "Item 10" on it has 11.
    std::vector<std::string> items{""};
    for (int i = 1; i <= n; ++i) items.push_back("Item " + std::to_string(i) + std::string(kWidth - 6, ' '));
    return items;
  }

  // PickFromList over Numbered(n) in the usual window; the chosen number, 0 for none.
  int16_t PickNumbered(int n, const std::string& lines) {
    Script(lines);
    const std::vector<std::string> items = Numbered(n);
    // countIndex works both ways: it goes in as the number of entries and comes back as the chosen
    // number, or 0 after Esc.
    int16_t countIndex = static_cast<int16_t>(n), picked = 0;
    std::string result = "unchanged";
    PickFromList(prog, items, "Pick", countIndex, result, picked, kTop, kLeft, kBottom);
    // Checked in the helper so that each test using it also proves that picked agrees with the
    // returned number.
    EXPECT_EQ(picked, countIndex == 0 ? 0 : 1);
    return countIndex;
  }

  // pc gets only a plain pointer to this host, so the fixture must keep it alive while a window
  // runs.
  std::unique_ptr<machine::HeadlessHost> host;
};

// ---- Keys and buttons against the length of the list ----

struct LengthCase {
  // Also the last part of the test's name, so it must be unique within its suite and may hold only
  // letters, digits and underscores.
  const char* name;
  int entries;  // the window holds 5 rows
  std::string script;
  int16_t chosen;
  // Whether the four paging buttons are drawn. It says nothing about whether their areas take
  // clicks: a list of exactly 5 entries draws none and still reacts to them.
  bool pagingButtons;
};

// GoogleTest finds this by the argument's type and prints the name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const LengthCase& c, std::ostream* os) {
  *os << c.name;
}

class PickLengthTest : public PickTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PickLengthTest, TakesTheKeysAndButtonsOfItsLength) {
  const LengthCase& c = GetParam();
  // The pick has to run first, since the label checks below read what it drew.
  EXPECT_EQ(PickNumbered(c.entries, c.script), c.chosen);
  for (const char* label : {"PgUp", "PgDn", "Home", "End"})
    EXPECT_EQ(Drawn(label) != nullptr, c.pagingButtons) << label;
  // Input left over would mean that the window closed before the last step of the script, even if
  // the chosen number happened to be right.
  EXPECT_TRUE(host->Finished());
}

// The three lengths lie below, at and above the 5 rows. PgDn from entry 1 does nothing with 3
// entries, stops at 5 with 5 entries, and reaches 1 + 5 = 6 with 12. The click at (205, 300) is in
// the End area: it goes to 5, and Up then gives 4.
INSTANTIATE_TEST_SUITE_P(
    Lengths, PickLengthTest,
    ::testing::Values(LengthCase{"ShorterDown", 3, "key Down\nkey Enter", 2, false},
                      LengthCase{"ShorterEndIgnored", 3, "key End\nkey Enter", 1, false},
                      LengthCase{"ShorterPgDnIgnored", 3, "key PgDn\nkey Enter", 1, false},
                      LengthCase{"ShorterPgDnAreaDead", 3, std::string(kClickPgDn) + "\nkey Enter", 1, false},
                      LengthCase{"ShorterRightIgnored", 3, "key Right\nkey Enter", 1, false},
                      LengthCase{"EqualEndActs", 5, "key End\nkey Enter", 5, false},
                      LengthCase{"EqualPgDnActs", 5, "key PgDn\nkey Enter", 5, false},
                      LengthCase{"EqualHomeActs", 5, "key Down\nkey Down\nkey Home\nkey Enter", 1, false},
                      // The paging buttons of a list that just fits are not drawn but take clicks.
                      LengthCase{"EqualUndrawnPgDnAreaActs", 5, std::string(kClickPgDn) + "\nkey Enter", 5,
                                 false},
                      LengthCase{"EqualUndrawnEndAreaActs", 5, "click 205 300\nkey Up\nkey Enter", 4, false},
                      LengthCase{"LongerEnd", 12, "key End\nkey Enter", 12, true},
                      LengthCase{"LongerPgDnButton", 12, std::string(kClickPgDn) + "\nkey Enter", 6, true},
                      LengthCase{"LongerEsc", 12, "key Down\nkey Esc", 0, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ---- Moves over a list of 12 entries in 5 rows ----

struct MoveCase {
  const char* name;
  std::string script;
  // The number of the entry under the cursor when Enter comes, counted from 1 over the whole list
  // and not within the view; 0 after Esc.
  int16_t chosen;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

class PickMoveTest : public PickTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PickMoveTest, MovesTheCursorAndTheView) {
  EXPECT_EQ(PickNumbered(12, GetParam().script), GetParam().chosen);
}

// A page is 5 entries. The first PgDn goes from 1 to 6; the second ends on the last entry, 12, and
// not on 6 + 5 = 11. PgUp from 12 gives 7, and from 3 it stops at 1. Six Downs reach 7, two past
// the first view, so the list has to scroll.
INSTANTIATE_TEST_SUITE_P(
    Moves, PickMoveTest,
    ::testing::Values(
        MoveCase{"Enter", "key Enter", 1}, MoveCase{"DownDown", "key Down\nkey Down\nkey Enter", 3},
        MoveCase{"UpOnFirst", "key Up\nkey Enter", 1},
        MoveCase{"DownScrolls", "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter", 7},
        MoveCase{"DownOnLast", "key End\nkey Down\nkey Enter", 12},
        MoveCase{"UpAfterEnd", "key End\nkey Up\nkey Enter", 11}, MoveCase{"PgDn", "key PgDn\nkey Enter", 6},
        MoveCase{"PgDnToLastPage", "key PgDn\nkey PgDn\nkey Enter", 12},
        MoveCase{"PgDnOnLastPage", "key PgDn\nkey PgDn\nkey PgDn\nkey Enter", 12},
        MoveCase{"PgUpBelowStart", "key Down\nkey Down\nkey PgUp\nkey Enter", 1},
        MoveCase{"PgUpKeepsRow", "key End\nkey PgUp\nkey Enter", 7},
        MoveCase{"EndHome", "key End\nkey Home\nkey Enter", 1},
        MoveCase{"OtherKeysIgnored", "key x\nkey F1\nkey Left\nkey Enter", 1}, MoveCase{"Esc", "key Esc", 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ---- The mouse ----

TEST_F(PickTest, ClickOnARowChoosesIt) {
  // PgDn moves the view to entries 6 to 10, so the third row is entry 8. A result of 3 would mean
  // that the click ignored the scrolling.
  EXPECT_EQ(PickNumbered(12, std::string("key PgDn\nwait 1\n") + kClickRow3), 8);
  EXPECT_TRUE(host->Finished());
}

TEST_F(PickTest, ClickOnEscLeaves) {
  EXPECT_EQ(PickNumbered(12, kClickEsc), 0);
}

TEST_F(PickTest, ClickOnDownMovesOneStep) {
  EXPECT_EQ(PickNumbered(12, std::string(kClickDown) + "\nkey Enter"), 2);
}

TEST_F(PickTest, ShortPressStepsOnceAndHeldPressRepeats) {
  // Both presses are on Down and each call opens a fresh window at entry 1. The short one gives
  // one step to 2; the long one repeats through the 11 steps to the last entry and stays there.
  EXPECT_EQ(PickNumbered(12, "press 215 185\nwait 3\nrelease\nkey Enter"), 2);
  EXPECT_EQ(PickNumbered(12, "press 215 185\nwait 40\nrelease\nkey Enter"), 12);
}

TEST_F(PickTest, RightButtonIsIgnored) {
  // The click is on Down, so a right button that counted would make the result 2.
  EXPECT_EQ(PickNumbered(12, "click 215 185 right\nkey Enter"), 1);
}

// ---- Tab ----

TEST_F(PickTest, TabLogsOffThroughTheFramesHookByDefault) {
  for (const char* input : {"key Tab", kClickTab}) {
    // The file from the first round would otherwise satisfy the check for the second.
    std::filesystem::remove(HostFile("END.DAT"));
    // The exception passes straight through the window and PickNumbered, so the checks at the end
    // of that helper are not reached here.
    EXPECT_THROW(PickNumbered(3, input), machine::ProgramReplaced) << input;
    EXPECT_EQ(ReadHostFile("END.DAT"), "LogOff\r\n") << input;
  }
}

TEST_F(PickTest, TabWithoutHookIsNotTaken) {
  prog.LogOff = nullptr;
  // The keys after Tab prove that the window stayed open: Down still moves to entry 2 and Enter
  // takes it.
  EXPECT_EQ(PickNumbered(3, "key Tab\nkey Down\nkey Enter"), 2);
  EXPECT_FALSE(HostFileExists("END.DAT"));
}

TEST_F(PickTest, HookThatReturnsClosesAsEsc) {
  int calls = 0;
  prog.LogOff = [&calls](Program&) { ++calls; };
  // Taken before the window opens. A hook that returns must leave the screen as Esc does, with
  // nothing of the window on it.
  const std::vector<uint8_t> before = Frame();
  // Down puts the cursor on entry 2 first, so the 0 shows that Tab drops the choice instead of
  // taking the entry under the cursor.
  EXPECT_EQ(PickNumbered(3, "key Down\nkey Tab"), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Frame(), before);
}

// ---- The window's look ----

struct LookCase {
  const char* name;
  int entries;
  // Handed to the window as a number of its own; the entry texts themselves do not have to be that
  // long.
  int16_t entryLength;  // wider than the 10 characters of a row: the sideways buttons
  std::vector<screen_test::Probe> probes;
};

void PrintTo(const LookCase& c, std::ostream* os) {
  *os << c.name;
}

class PickLookTest : public PickTest, public ::testing::WithParamInterface<LookCase> {};

// The window as it first stands (X 240, Y 160, R 320), taken by a log-off hook that returns.
TEST_P(PickLookTest, DrawsItsPartsWhereTheGeometrySays) {
  const LookCase& c = GetParam();
  // With one plain colour below, a probe that expects 2 marks a pixel the window must leave alone,
  // such as (240, 232) just under the long list.
  pc.graphics().Clear(2);
  std::vector<uint8_t> shown;
  // The picture has to be taken while the window is open, because closing it puts the old screen
  // back. The hook runs at that moment, and since it returns, the window then closes with 0.
  prog.LogOff = [&shown](Program& p) { p.pc.vga().Frame(shown); };
  Script("key Tab");
  // RunPickWindow takes its entries from the first element on, unlike PickFromList, so the blank
  // filler is cut off in the call below.
  const std::vector<std::string> items = Numbered(c.entries);
  const PickWindowPlace place{kTop, kLeft, kBottom, kWidth, c.entryLength};
  EXPECT_EQ(RunPickWindow(prog, std::span(items).subspan(1), "Pick", place, {}), 0);
  // This stops the test before the loop indexes into an empty or short picture, for instance when
  // the hook was never called.
  ASSERT_EQ(shown.size(), size_t{640 * 480});
  for (const screen_test::Probe& p : c.probes) {
    // Pixels are stored line by line: (233, 110) is element 110 * 640 + 233 = 70633.
    EXPECT_EQ(int{shown[p.y * 640 + p.x]}, p.colour) << "at (" << p.x << ", " << p.y << ")";
  }
}

// Every window: the list panel from (233, 110), its title strip (241, 118)-(319, 141) in black with
// BackgroundColour lines from y 118, the black line at y 143, the button panel from (178, 110), the
// cursor row (240, 144)-(320, 159) in red with text 7, row 2 in grey with text 0, and the Esc, Enter, Up
// and Down buttons.
const std::vector<screen_test::Probe> kEveryWindow{
    {233, 110, 15}, {232, 109, 0},  {241, 118, 8},  {241, 119, 0},  {241, 141, 0}, {240, 143, 0},
    {320, 143, 0},  {238, 143, 7},  {178, 110, 15}, {177, 109, 0},  {231, 150, 8}, {240, 144, 4},
    {320, 159, 4},  {241, 144, 7},  {320, 160, 7},  {241, 160, 0},  {240, 160, 7}, {185, 117, 12},
    {225, 142, 0},  {224, 141, 8},  {188, 130, 4},  {185, 143, 10}, {224, 169, 8}, {185, 171, 11},
    {205, 199, 0},  {206, 171, 11}, {225, 199, 0},  {190, 190, 3}};

// The first list is taken by value, so the shared probes stay unchanged for the next look case.
std::vector<screen_test::Probe> Plus(std::vector<screen_test::Probe> probes,
                                     const std::vector<screen_test::Probe>& more) {
  probes.insert(probes.end(), more.begin(), more.end());
  return probes;
}

// 12 entries in 5 rows: B 15, K = Y + 162; the paging buttons below Up and Down.
const std::vector<screen_test::Probe> kLongWindow{
    {319, 141, 0},  {320, 141, 7},  {328, 150, 0}, {327, 150, 8},  {320, 223, 7},  {321, 224, 0},
    {233, 230, 15}, {328, 231, 0},  {240, 232, 2}, {232, 322, 0},  {231, 321, 8},  {178, 321, 15},
    {177, 323, 2},  {185, 200, 11}, {225, 228, 0}, {185, 229, 11}, {185, 258, 11}, {185, 287, 11},
    {225, 315, 0},  {224, 314, 8},  {190, 310, 3}};

// 3 entries: B 13, K = Y + 46, no paging buttons.
const std::vector<screen_test::Probe> kShortWindow{
    {319, 141, 0}, {320, 141, 7}, {320, 191, 7}, {321, 192, 0}, {233, 198, 15}, {233, 199, 0}, {328, 199, 0},
    {240, 200, 2}, {232, 206, 0}, {231, 205, 8}, {185, 200, 7}, {178, 207, 2},  {185, 229, 2}};

// Entries of 12 characters in rows of 10: the grey box (257, 117)-(320, 142) over the right of the title
// strip, the left button (259, 117)-(289, 143) and the right one (290, 117)-(321, 143).
const std::vector<screen_test::Probe> kSidewaysButtons{
    {256, 118, 8}, {256, 119, 0}, {257, 142, 7}, {258, 130, 0},  {259, 117, 13},
    {262, 138, 5}, {288, 142, 8}, {289, 130, 0}, {290, 117, 13}, {293, 138, 5},
    {320, 141, 8}, {321, 143, 0}, {320, 144, 4}, {322, 130, 7}};

// Long and Short pass an entry length equal to the row width and get no sideways buttons. Sideways
// uses the same 10-character entries as Short; only the length of 12 brings the buttons in.
INSTANTIATE_TEST_SUITE_P(Looks, PickLookTest,
                         ::testing::Values(LookCase{"Long", 12, kWidth, Plus(kEveryWindow, kLongWindow)},
                                           LookCase{"Short", 3, kWidth, Plus(kEveryWindow, kShortWindow)},
                                           LookCase{"Sideways", 3, 12, Plus(kEveryWindow, kSidewaysButtons)}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// ---- The screen beneath ----

struct RestoreCase {
  const char* name;
  ProgramProfile profile;
  int entries;
  // An entryLength above width makes the window scroll sideways, so those cases can send Right as
  // well.
  int16_t width, entryLength;
  std::string script;
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
  *os << c.name;
}

class PickRestoreTest : public PickTest, public ::testing::WithParamInterface<RestoreCase> {
 protected:
  // GetParam is static and its value is set before the fixture is built, so it can already be used
  // while the base class is being constructed.
  PickRestoreTest() : PickTest(GetParam().profile) {}
};

TEST_P(PickRestoreTest, PutsBackEveryPixelBeneath) {
  const RestoreCase& c = GetParam();
  std::vector<std::string> entries;
  // These texts have 21 or 22 characters, more than the 10 or 12 of a row. Text that ran past the
  // window's edge would show up as changed pixels in the comparison.
  for (int i = 1; i <= c.entries; ++i) entries.push_back("C:\\DIRECTORY\\NUMBER\\" + std::to_string(i));
  const std::vector<uint8_t> before = Frame();
  Script(c.script);
  const int16_t chosen =
      RunPickWindow(prog, entries, "Title", {kTop, kLeft, kBottom, c.width, c.entryLength}, {});
  // Each script ends on the first entry, whatever it moved through before, so one expected number
  // serves all the cases.
  EXPECT_EQ(chosen, 1);
  // Without this the comparison below would also pass if no window had opened at all.
  EXPECT_NE(Drawn("Title"), nullptr);
  EXPECT_EQ(Frame(), before);
}

// The same check runs under several profiles and covers scrolling in both directions and the
// undrawn paging area. In that last case the click goes to entry 5 and Home brings the cursor back
// to 1.
INSTANTIATE_TEST_SUITE_P(
    Windows, PickRestoreTest,
    ::testing::Values(
        RestoreCase{"Short", test_profile::FileManager(), 3, 10, 10, "key Down\nkey Up\nkey Enter"},
        RestoreCase{"Long", test_profile::FileManager(), 12, 10, 10, "key End\nkey Home\nkey Enter"},
        RestoreCase{"TwoRows", test_profile::FileManager(), 2, 10, 10, "key Enter"},
        RestoreCase{"JustFitsWithItsUndrawnPgDnClicked", test_profile::FileManager(), 5, 10, 10,
                    "click 205 240\nkey Home\nkey Enter"},
        RestoreCase{"Sideways", test_profile::FileManager(), 4, 12, 24, "key Right\nkey Right\nkey Enter"},
        RestoreCase{"Orba05Short", test_profile::PhoneBook(), 3, 10, 10, "key Enter"},
        RestoreCase{"Orba05Long", test_profile::PhoneBook(), 12, 10, 10, "key PgDn\nkey PgUp\nkey Enter"},
        RestoreCase{"Orba04Short", test_profile::Calendar(), 3, 12, 12, "key Enter"},
        RestoreCase{"Orba04Long", test_profile::Calendar(), 12, 12, 12, "key Enter"},
        RestoreCase{"Orba07Sideways", test_profile::BatchEditor(), 4, 12, 30, "key Right\nkey Enter"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ---- PickFromList's results ----

TEST_F(PickTest, PickFromListGivesTheEntryWithoutLeadingBlanks) {
  Script("key Down\nkey Enter");
  const std::vector<std::string> items{"", "  Alpha  ", " Beta    "};
  int16_t countIndex = 2, picked = 0;
  std::string result;
  PickFromList(prog, items, "Greek", countIndex, result, picked, kTop, kLeft, kBottom);
  // Only the blank in front goes; the four behind stay. A caller that needs the bare word has to
  // trim the end itself.
  EXPECT_EQ(result, "Beta    ");
  EXPECT_EQ(countIndex, 2);
  EXPECT_EQ(picked, 1);
  // The colour is part of the search so that the position is read from the drawing in FontColour.
  // With these constants the title stands at x 30 * 8 + 4 = 244 and y 160 - 37 = 123.
  const machine::DrawnText* title = Drawn("Greek", prog.settings.FontColour);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, kLeft * 8 + 4);
  EXPECT_EQ(title->y, kTop * 16 - 37);
}

TEST_F(PickTest, PickFromListEscKeepsTheResult) {
  Script("key Esc");
  const std::vector<std::string> items{"", "One", "Two"};
  // picked starts at 1 and countIndex at 2 so that setting both to 0 can be seen; only result may
  // keep its old value.
  int16_t countIndex = 2, picked = 1;
  std::string result = "kept";
  PickFromList(prog, items, "T", countIndex, result, picked, kTop, kLeft, kBottom);
  EXPECT_EQ(result, "kept");
  EXPECT_EQ(countIndex, 0);
  EXPECT_EQ(picked, 0);
}

TEST_F(PickTest, PickFromListWithoutEntriesOpensNoWindow) {
  const std::vector<std::string> items{"", "One"};
  // A negative count is treated like zero. The script is still the fixture's empty one, so an
  // opened window would end in an exception.
  for (int16_t count : {0, -3}) {
    int16_t countIndex = count, picked = 1;
    std::string result = "kept";
    PickFromList(prog, items, "T", countIndex, result, picked, kTop, kLeft, kBottom);
    EXPECT_EQ(countIndex, 0);
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(result, "kept");
  }
  EXPECT_TRUE(pc.graphics().DrawnTexts().empty());
}

TEST_F(PickTest, PickFromListCountBeyondTheArrayStopsAtItsEnd) {
  Script("key End\nkey Enter");
  const std::vector<std::string> items{"", "One", "Two"};
  // The count says 9, but the array has only entries 1 and 2. End must stop at the last real entry
  // and not read past the array.
  int16_t countIndex = 9, picked = 0;
  std::string result;
  // Bottom 11 leaves a single row, which makes two entries a list longer than the window. With the
  // usual 5 rows End would be ignored and the result would be entry 1.
  PickFromList(prog, items, "T", countIndex, result, picked, kTop, kLeft, 11);
  EXPECT_EQ(countIndex, 2);
  EXPECT_EQ(result, "Two");
}

// ---- PickFromSource, mode 0: folder titles ----

class FolderTitlePickTest : public PickTest {
 protected:
  void WriteFolder(int slots) {
    // The folder is found in two steps: APP.DAT names the folder file, and that file holds the
    // titles.
    WriteHostFile("APP.DAT", "FOLDER01.DAT\r\n 0 \r\n");
    std::string text = "\"Office\"\r\n";
    for (int slot = 1; slot <= slots; ++slot) {
      // Slots 1 and 12 get titles that begin with digits. A slot number read from the title would
      // come out as 23 or 3 instead.
      const std::string title = slot == 1    ? "23 Skidoo"
                                : slot == 12 ? "3D Studio"
                                             : "App " + std::to_string(slot);
      text += "\"" + title + "\",\"C:\",\"\",\"RUN\",\"B\",\"qsfvlc\",\"\",\"\"\r\n";
    }
    WriteHostFile("FOLDER01.DAT", text);
  }

  std::string Pick(const std::string& lines) {
    Script(lines);
    std::string result = "none";
    int16_t width = 33;
    // The source is empty because this mode reads its list from the folder files. The width of 33
    // is 3 characters for the slot and 30 for the title.
    PickFromSource(prog, "", result, pick_mode::kFolderTitles, 9, 35, 22, width);
    return result;
  }
};

TEST_F(FolderTitlePickTest, SlotComesFromThePickedRowNotFromTitleDigits) {
  WriteFolder(20);
  const std::string first = Pick("key Enter");
  // The result starts with the slot number padded to three characters, followed by the title
  // filled with dots to 30. Callers can cut it at position 3.
  EXPECT_EQ(first, "1  23 Skidoo.....................");
  EXPECT_EQ(ParseLongNumber(first.substr(0, 3)), 1);

  std::string down11;
  // Eleven steps from slot 1 lead to slot 12.
  for (int i = 0; i < 11; ++i) down11 += "key Down\n";
  const std::string twelfth = Pick(down11 + "key Enter");
  EXPECT_EQ(ParseLongNumber(twelfth.substr(0, 3)), 12);
  EXPECT_EQ(twelfth.substr(3), "3D Studio.....................");
}

TEST_F(FolderTitlePickTest, RowsShowTheSlotLetterAndTheTitle) {
  WriteFolder(20);
  Pick("key Esc");
  // The row shows the slot as a letter while the result carries a number: slot 1 is "A  " here and
  // "1  " there. The title follows three columns further right, at column 35 + 3 = 38.
  const machine::DrawnText* letter = Drawn("A  ");
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->x, 35 * 8);
  const machine::DrawnText* title = Drawn("23 Skidoo");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 38 * 8);
  EXPECT_EQ(title->text, "23 Skidoo.....................");  // 30 characters: the window is 33 wide
  EXPECT_NE(Drawn("Select Title"), nullptr);
}

TEST_F(FolderTitlePickTest, ShortFolderStillListsTwentySlots) {
  WriteFolder(3);
  // The file has only 3 titles, yet End reaches slot 20. An unused slot comes back as its number
  // and 30 dots, so a caller can still choose it.
  EXPECT_EQ(Pick("key End\nkey Enter"), "20 ..............................");
}

TEST_F(FolderTitlePickTest, MissingFilesShowNothing) {
  EXPECT_EQ(Pick(""), "none");  // no APP.DAT
  // Now APP.DAT exists but names a folder file that does not, so this pick fails one step later
  // than the one before.
  WriteHostFile("APP.DAT", "FOLDER09.DAT,0\r\n");
  EXPECT_EQ(Pick(""), "none");  // no folder file
  EXPECT_TRUE(pc.graphics().DrawnTexts().empty());
}

// ---- Mode 1: drives ----

TEST_F(PickTest, DrivesListTheValidOnesAndAnEmptyRowForTheOthers) {
  std::filesystem::create_directories(HostFile("d-drive"));
  pc.dosControls().MapDrive('E', {.folder = HostFile("d-drive")});
  const auto pick = [&](const std::string& lines) {
    Script(lines);
    std::string result = "none";
    int16_t width = 7;
    PickFromSource(prog, "", result, pick_mode::kDrives, kTop, kLeft, 23, width);
    return result;
  };
  // The row follows the letter: C is the third row, two Downs from A, and E the fifth. Invalid
  // drives keep their row, or E would move up.
  EXPECT_EQ(pick("key Down\nkey Down\nkey Enter"), "C");
  EXPECT_EQ(pick("key Down\nkey Down\nkey Down\nkey Down\nkey Enter"), "E");
  // An empty row can be chosen and gives an empty result, which differs from Esc, where the old
  // value stays.
  EXPECT_EQ(pick("key Down\nkey Enter"), "");  // B: is no drive
  EXPECT_EQ(pick("key Esc"), "none");
  EXPECT_NE(Drawn("C Drive"), nullptr);
  EXPECT_EQ(Drawn("D Drive"), nullptr);
}

// ---- Mode 2: directories ----

class DirectoryPickTest : public PickTest {
 protected:
  DirectoryPickTest() {
    std::filesystem::create_directories(HostFile("d-drive"));
    pc.dosControls().MapDrive('D', {.folder = HostFile("d-drive")});
    prog.pc.loader().Register("TOLVSCAN.EXE", [this](machine::Pc&, const std::string& tail) {
      scannerTails.push_back(tail);
      if (!scanOutput.empty()) WriteHostFile("DIRFILE1.DAT", scanOutput);
      return 0;
    });
  }

  // The width is passed by reference because the window sets it from the paths it lists; this form
  // lets a test read it back.
  std::string Pick(const std::string& source, const std::string& lines, int16_t& width) {
    Script(lines);
    std::string result = "none";
    PickFromSource(prog, source, result, pick_mode::kDirectories, kTop, kLeft, 23, width);
    return result;
  }
  std::string Pick(const std::string& source, const std::string& lines) {
    int16_t width = 12;
    return Pick(source, lines, width);
  }

  std::string scanOutput;  // what the scanner writes; empty: it fails and writes nothing
  std::vector<std::string> scannerTails;
};

TEST_F(DirectoryPickTest, DriveCComesFromTheTreeFile) {
  WriteHostFile("CDIRTREE.001", "C:\\DOS\r\nC:\\DOS\\TEMP\r\nC:\\UTIL\r\n");
  int16_t width = 20;
  // The choice comes back without its "C:\\" in front, although the row shows the full path.
  EXPECT_EQ(Pick("C", "key Down\nkey Enter", width), "DOS\\TEMP");
  // The width passed in, 20, is not kept: the longest path here has 11 characters and the width
  // comes back as 12.
  EXPECT_EQ(width, 12);
  EXPECT_TRUE(scannerTails.empty());
  EXPECT_NE(Drawn("Directory"), nullptr);
}

TEST_F(DirectoryPickTest, AnEmptyLineEndsTheList) {
  WriteHostFile("CDIRTREE.001", "C:\\A\r\n\r\nC:\\B\r\n");
  // Down finds no second entry, so the cursor stays on A and the line after the gap was never
  // listed. The source also shows that a lower-case letter with a colon is accepted.
  EXPECT_EQ(Pick("c:", "key Down\nkey Enter"), "A");
}

TEST_F(DirectoryPickTest, LongPathsScrollSidewaysToTheirEnd) {
  const std::string deep = "C:\\ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789A";  // 40 characters
  WriteHostFile("CDIRTREE.001", "C:\\DOS\r\n" + deep + "\r\n");
  std::string script;
  // Six steps are enough to bring the end of the path into view; the other four must do nothing.
  for (int i = 0; i < 10; ++i) script += "key Right\n";
  int16_t width = 12;
  // The whole path is returned, however far the view was moved sideways.
  EXPECT_EQ(Pick("C", script + "key Down\nkey Enter", width), deep.substr(3));
  // The window grows from 12 to 34 columns for a path of 40 characters. The last possible view
  // therefore starts at character 40 - 34 + 1 = 7, which is deep.substr(6).
  EXPECT_EQ(width, 34);
  EXPECT_NE(Drawn(std::string(1, '\x10')), nullptr);  // the right arrow button
  // Right stops at the last character: the view starts at character 7 of the 40.
  const auto& texts = pc.graphics().DrawnTexts();
  const bool shownFrom7 =
      std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.text == deep.substr(6); });
  const bool shownFrom8 = std::any_of(texts.begin(), texts.end(),
                                      [&](const auto& t) { return t.text.starts_with(deep.substr(7)); });
  EXPECT_TRUE(shownFrom7);
  EXPECT_FALSE(shownFrom8);
}

TEST_F(DirectoryPickTest, OtherDrivesAreScannedAndKeepOnlyTheirOwnLines) {
  scanOutput = "D:\\GAMES\r\nC:\\DOS\r\nD:\\WORK\\OLD\r\n";
  // Dropping the C: line leaves two entries, so the second Down stays on the last one. If the
  // foreign line were kept, WORK\\OLD would be third, and the check on C:\\DOS below would fail
  // too.
  EXPECT_EQ(Pick("D", "key Down\nkey Down\nkey Enter"), "WORK\\OLD");
  ASSERT_EQ(scannerTails.size(), 1u);
  // Leading blanks of the command tail are cut off, so the test fixes only the arguments: the
  // drive, and right behind it the output file.
  EXPECT_EQ(scannerTails[0].substr(scannerTails[0].find_first_not_of(' ')), "D:DIRFILE1.DAT");
  EXPECT_EQ(Drawn("C:\\DOS"), nullptr);
}

TEST_F(PickTest, OtherDrivesThroughTheTreeScanner) {
  machine::RegisterTreeScanners(pc.loader());
  std::filesystem::create_directories(HostFile("d-drive/GAMES/DOOM"));
  pc.dosControls().MapDrive('D', {.folder = HostFile("d-drive")});
  Script("key Down\nkey Enter");
  std::string result;
  int16_t width = 12;
  PickFromSource(prog, "D:", result, pick_mode::kDirectories, kTop, kLeft, 23, width);
  EXPECT_EQ(result, "GAMES\\DOOM");
}

TEST_F(DirectoryPickTest, FailedScanShowsNoEarlierScan) {
  // The old file contains a D: line that would be listed if it were still there after the failed
  // scan. scanOutput stays empty, so the scanner runs and writes nothing.
  WriteHostFile("DIRFILE1.DAT", "D:\\STALE\r\nE:\\OTHER\r\n");
  EXPECT_EQ(Pick("D", ""), "none");
  EXPECT_EQ(scannerTails.size(), 1u);
  EXPECT_FALSE(HostFileExists("DIRFILE1.DAT"));
  EXPECT_TRUE(pc.graphics().DrawnTexts().empty());
}

TEST_F(DirectoryPickTest, NotReadyDriveReturnsAtOnce) {
  // A removable drive without a folder counts as not ready. The scanner must not even be started
  // for it.
  pc.dosControls().MapDrive('A', {.folder = {}, .removable = true});
  EXPECT_EQ(Pick("A", ""), "none");
  EXPECT_TRUE(scannerTails.empty());
  EXPECT_TRUE(pc.graphics().DrawnTexts().empty());
}

TEST_F(DirectoryPickTest, BadSourcesShowNothing) {
  // The tree file of C: is there on purpose: if a bad source fell back to drive C, a window with
  // DOS would open.
  WriteHostFile("CDIRTREE.001", "C:\\DOS\r\n");
  for (const char* source : {"", "1", "\\DOS"}) EXPECT_EQ(Pick(source, ""), "none") << source;
  EXPECT_TRUE(pc.graphics().DrawnTexts().empty());
}

TEST_F(DirectoryPickTest, ProgramRowsAreColouredByExtension) {
  // The plain path comes first because the cursor stands on the first row and recolours it,
  // leaving the other rows in their own colours. The last two paths hold two extensions each: both
  // get 1, the colour of .EXE, even where .COM is at the end.
  WriteHostFile("CDIRTREE.001",
                "C:\\PLAIN\r\nC:\\A.BAT\r\nC:\\B.COM\r\nC:\\C.EXE\r\nC:\\D.BAT\\E.EXE\r\nC:\\F.EXE.COM\r\n");
  Pick("C", "key Esc");
  const struct {
    const char* text;
    int colour;
  } rows[] = {
      {"C:\\A.BAT", 5}, {"C:\\B.COM", 4}, {"C:\\C.EXE", 1}, {"C:\\D.BAT\\E.EXE", 1}, {"C:\\F.EXE.COM", 1}};
  for (const auto& row : rows) {
    const machine::DrawnText* drawn = Drawn(row.text);
    ASSERT_NE(drawn, nullptr) << row.text;
    EXPECT_EQ(drawn->colour, row.colour) << row.text;
  }
  // The cursor row (the first) in 7 on red, and before that in plain black.
  const auto& texts = pc.graphics().DrawnTexts();
  const auto plain =
      std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text.starts_with("C:\\PLAIN"); });
  // The next search starts at plain + 1, which is valid only if an entry was found.
  ASSERT_NE(plain, texts.end());
  EXPECT_EQ(plain->colour, 0);
  // The first row is drawn twice, first as an ordinary row and then again under the cursor, so the
  // second drawing is looked for behind the first.
  const auto cursor =
      std::find_if(plain + 1, texts.end(), [](const auto& t) { return t.text.starts_with("C:\\PLAIN"); });
  ASSERT_NE(cursor, texts.end());
  EXPECT_EQ(cursor->colour, 7);
}

// ---- Mode 3: files ----

TEST_F(PickTest, FilesOfADirectoryWithoutTrailingBlanks) {
  WriteHostFile("BIN/RUN.EXE", "x");
  const auto pick = [&](const std::string& source, const std::string& lines) {
    Script(lines);
    std::string result = "none";
    int16_t width = 12;
    PickFromSource(prog, source, result, pick_mode::kFiles, kTop, kLeft, 23, width);
    return result;
  };
  // The name is shorter than the 12 characters of a row and comes back without blanks behind it,
  // unlike the results of PickFromList. A backslash at the end of the source makes no difference.
  EXPECT_EQ(pick("C:\\BIN", "key Enter"), "RUN.EXE");
  EXPECT_EQ(pick("C:\\BIN\\", "key Enter"), "RUN.EXE");
  EXPECT_NE(Drawn("Command"), nullptr);
  std::filesystem::create_directories(HostFile("EMPTY"));
  EXPECT_EQ(pick("C:\\EMPTY", ""), "none");
  EXPECT_EQ(pick("", ""), "none");
  pc.dosControls().MapDrive('A', {.folder = {}, .removable = true});
  EXPECT_EQ(pick("A:", ""), "none");  // not ready: at once, no window
}

TEST_F(PickTest, UnknownModeShowsNothing) {
  std::string result = "none";
  int16_t width = 12;
  // The modes used elsewhere in these tests run from 0 to 3. The source is a valid drive, so only
  // the mode can be what keeps the window closed.
  PickFromSource(prog, "C:", result, 4, kTop, kLeft, 23, width);
  EXPECT_EQ(result, "none");
  EXPECT_TRUE(pc.graphics().DrawnTexts().empty());
}

// ---- ORBA04's note pads ----

class NotePadPickTest : public PickTest {
 protected:
  NotePadPickTest() : PickTest(test_profile::Calendar()) {}
};

TEST_F(NotePadPickTest, ListsCreateNewAndTheSortedPads) {
  // WORK is written before HOME to show that the order comes from sorting, and the .TXT file must
  // not be listed at all.
  WriteHostFile("NOTES/WORK.PAD", "w");
  WriteHostFile("NOTES/HOME.PAD", "h");
  WriteHostFile("NOTES/LIST.TXT", "l");
  const std::vector<uint8_t> before = Frame();
  const auto pick = [&](const std::string& lines) {
    Script(lines);
    std::string result = "none";
    PickNotePad(prog, "C:\\NOTES\\", result, 9, 38, 24, 12);
    return result;
  };
  // Results keep the padding to the 12 characters of the row: "Create New" has 10 and gets two
  // blanks. A caller comparing names has to allow for them.
  EXPECT_EQ(pick("key Enter"), "Create New  ");
  EXPECT_EQ(pick("key Down\nkey Enter"), "HOME.PAD    ");
  EXPECT_EQ(pick("key Down\nkey Down\nkey Enter"), "WORK.PAD    ");
  EXPECT_EQ(pick("key Esc"), "none");
  EXPECT_NE(Drawn("Notes List"), nullptr);
  EXPECT_EQ(Drawn("LIST.TXT"), nullptr);
  // Four windows have opened and closed by now, and together they must leave no changed pixel.
  EXPECT_EQ(Frame(), before);
}

TEST_F(NotePadPickTest, WithoutPadsOnlyCreateNew) {
  // The folder does not exist here, and Down has nowhere to go, so Enter still takes the first
  // row.
  Script("key Down\nkey Enter");
  std::string result;
  PickNotePad(prog, "C:\\NOTES\\", result, 9, 38, 24, 12);
  EXPECT_EQ(result, "Create New  ");
}

}  // namespace
