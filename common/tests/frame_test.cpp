/*
 * Checks the screen parts the programs share (background, title frame, Tab button, message panels,
 * clock, scroll buttons) and the log-off that goes with the Tab button. A test picks a program
 * profile, calls one drawing routine on the 640 x 480 screen, and then probes single pixels or
 * compares the list of texts the machine recorded. Profiles matter because the same routine draws
 * and behaves differently from one program to another. The last test draws a whole screen and
 * compares it with a stored image.
 */
#include "common/frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/scrollin.h"
#include "common/tests/machine_fixture.h"
#include "common/tests/screen_helpers.h"
#include "machine/bios/font_data.h"
#include "machine/host/png.h"
#include "machine/host/screen.h"
#include "machine/tests/png_reader.h"

namespace {

using screen_test::ExpectProbes;
using screen_test::Probe;

// Pixels that a drawing leaves alone keep this colour, so a probe for it just outside a shape pins
// the shape's edge.
constexpr int kPaper = 2;

class FrameTest : public MachineFixture {
 protected:
  FrameTest() {
    pc.video().SetMode(0x12);
    pc.graphics().Clear(kPaper);
    screen_test::InstallTestFont(prog);
    // Two different colours, so that a probe can tell the alternating lines of a strip apart.
    prog.settings.BackgroundColour = 1;
    prog.settings.Tint = 5;
  }

  struct Noted {
    int x, y, colour;
    std::string text;
    // Equality and printing let a test compare whole lists of texts and show the differing entries
    // readably.
    friend bool operator==(const Noted&, const Noted&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Noted& n) {
      return out << "(" << n.x << ", " << n.y << ", " << n.colour << ", \"" << n.text << "\")";
    }
  };

  // Keeps the drawing order, so a comparison also checks that each shadow is drawn before the text
  // that covers it.
  std::vector<Noted> Texts() {
    std::vector<Noted> texts;
    for (const machine::DrawnText& t : pc.graphics().DrawnTexts())
      texts.push_back({t.x, t.y, t.colour, t.text});
    return texts;
  }

  // The text drawn in FontColour by DrawShadowText (its black shadow drawn just before).
  std::vector<std::string> ShadowTexts() {
    std::vector<std::string> texts;
    for (const machine::DrawnText& t : pc.graphics().DrawnTexts()) {
      if (t.colour == prog.settings.FontColour) texts.push_back(t.text);
    }
    return texts;
  }

  void SetClock(int hour, int minute, int second) {
    // A fatal assertion needs a function that returns void. It leaves this helper but not the test
    // that called it.
    ASSERT_TRUE(pc.clock().SetTime(hour, minute, second, 0));
  }
};

struct FrameDrawing {
  // Becomes the test's name suffix, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  ProgramProfile program;
  std::function<void(Program&)> draw;
  std::vector<Probe> probes;
};

class FrameDrawingTest : public FrameTest, public testing::WithParamInterface<FrameDrawing> {};

TEST_P(FrameDrawingTest, PixelsAreWhereTheFrameDrawsThem) {
  // The profile has to be in place before the drawing, because it selects the variant that is
  // drawn.
  prog.profile = GetParam().program;
  GetParam().draw(prog);
  ExpectProbes(pc, GetParam().probes);
}

// BackgroundColour 1, Tint 5 (FrameTest). Work-area columns from 15: Tint, grey, BackgroundColour, ...
const std::vector<Probe> kStripes{{14, 100, kPaper}, {15, 47, 5},   {16, 47, 7},       {17, 47, 1},
                                  {18, 100, 5},      {19, 100, 7},  {20, 440, 1},      {620, 440, 1},
                                  {621, 440, 5},     {622, 300, 7}, {300, 46, kPaper}, {300, 441, kPaper}};

// The first list is taken by value, so a case can extend a shared list without changing it for the
// others.
std::vector<Probe> With(std::vector<Probe> probes, const std::vector<Probe>& more) {
  probes.insert(probes.end(), more.begin(), more.end());
  return probes;
}

// Message panel (60, 203)-(580, 304): title strip (68, 211)-(571, 246), black line at y 248 to x 573,
// red band (68, 250)-(571, 295).
const std::vector<Probe> kMessagePanelTop{{60, 203, 15}, {59, 202, 0},  {68, 211, 1}, {68, 212, 5},
                                          {571, 245, 1}, {571, 246, 5}, {67, 212, 7}, {100, 247, 7}};

// In the work area, column x takes entry (x - 15) mod 3 of Tint, grey, BackgroundColour: 620
// leaves 2 and is BackgroundColour, 622 leaves 1 and is grey. Title strips alternate by row
// instead, BackgroundColour at 211 and Tint at 212. Orba06 ends its message panel ten pixels
// further left (570 instead of 580). Orba04 has no red band, and its panel ends at row 256 instead
// of 304. Raised shapes are white at the top left and dark grey at the bottom right.
INSTANTIATE_TEST_SUITE_P(
    Frame, FrameDrawingTest,
    testing::Values(
        FrameDrawing{"WorkAreaStripes", test_profile::FileManager(), DrawBackground,
                     With(kStripes, {{623, 200, kPaper}})},
        FrameDrawing{"Orba01WorkAreaHasALineAt623", test_profile::FolderEditor(), DrawBackground,
                     With(kStripes, {{623, 200, 1}, {623, 46, kPaper}})},
        FrameDrawing{"TabButtonRaised",
                     test_profile::FileManager(),
                     [](Program& p) { DrawTabButton(p, 1); },
                     {{582, 15, 0},
                      {623, 46, 0},
                      {583, 16, 15},
                      {583, 44, 15},
                      {622, 16, 8},
                      {584, 45, 8},
                      {588, 21, 7},
                      {617, 40, 7},
                      {581, 15, kPaper}}},
        FrameDrawing{"TabButtonBlank",
                     test_profile::FileManager(),
                     [](Program& p) { DrawTabButton(p, 0); },
                     {{582, 15, 0}, {583, 16, 7}, {622, 16, 0}, {584, 45, 0}, {588, 21, 8}, {600, 30, 8}}},
        FrameDrawing{
            "Orba04TabButtonIsAPanel",
            test_profile::Calendar(),
            [](Program& p) { DrawTabButton(p, 1); },
            {{582, 15, 0}, {583, 16, 15}, {622, 30, 8}, {623, 46, 0}, {600, 30, 7}, {624, 47, kPaper}}},
        FrameDrawing{"MessagePanel", test_profile::FileManager(), [](Program& p) { ShowMessagePanel(p, ""); },
                     With(kMessagePanelTop, {{66, 248, 0},
                                             {573, 248, 0},
                                             {574, 248, 7},
                                             {65, 248, 7},
                                             {68, 250, 4},
                                             {571, 295, 4},
                                             {572, 295, 7},
                                             {68, 296, 7},
                                             {579, 250, 8},
                                             {580, 250, 0},
                                             {579, 304, 0},
                                             {581, 250, kPaper}})},
        FrameDrawing{"Orba06MessagePanelNarrower",
                     test_profile::DiskUtilities(),
                     [](Program& p) { ShowMessagePanel(p, ""); },
                     {{569, 250, 8},
                      {570, 250, 0},
                      {571, 250, kPaper},
                      {561, 211, 1},
                      {562, 211, 7},
                      {563, 248, 0},
                      {564, 248, 7},
                      {561, 295, 4},
                      {562, 295, 7}}},
        FrameDrawing{"Orba04MessagePanelLowerWithoutBand", test_profile::Calendar(),
                     [](Program& p) { ShowMessagePanel(p, ""); },
                     With(kMessagePanelTop, {{100, 248, 0},
                                             {100, 251, 7},
                                             {100, 250, 7},
                                             {100, 255, 8},
                                             {100, 256, 0},
                                             {100, 260, kPaper},
                                             {100, 290, kPaper}})},
        FrameDrawing{"TitleFrame",
                     test_profile::FileManager(),
                     [](Program& p) { DrawTitleFrame(p, "2.1"); },
                     {{0, 0, 3},     {639, 479, 3}, {1, 1, 1},     {638, 478, 1}, {7, 9, 1},    {8, 9, 0},
                      {629, 470, 0}, {9, 10, 15},   {628, 469, 8}, {14, 100, 0},  {100, 46, 0}, {15, 46, 0},
                      {16, 17, 1},   {16, 18, 5},   {580, 43, 1},  {580, 44, 5},  {581, 30, 7}, {582, 15, 0},
                      {583, 16, 15}, {17, 100, 7},  {100, 441, 0}, {16, 443, 1},  {16, 444, 5}, {621, 461, 1},
                      {621, 462, 5}, {622, 450, 7}, {15, 450, 7}}},
        FrameDrawing{"Orba06TitleFrameHasTheStripes",
                     test_profile::DiskUtilities(),
                     [](Program& p) { DrawTitleFrame(p, "2.1"); },
                     {{15, 47, 5}, {16, 47, 7}, {17, 100, 1}, {620, 440, 1}, {15, 46, 0}}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(FrameTest, TitleFrameTextsArePlacedAsTheFrameWants) {
  ASSERT_TRUE(pc.clock().SetDate(2005, 12, 5));
  DrawTitleFrame(prog, "2.1");
  // Each text appears twice, first its shadow one pixel right and down, then the text itself: the
  // Tab label at (591, 25) in black and at (590, 24) in white. The list also fixes the order of
  // the parts, with the date last.
  EXPECT_EQ(Texts(), (std::vector<Noted>{{591, 25, 0, "Tab"},
                                         {590, 24, 15, "Tab"},
                                         {171, 19, 0, "tolvaren ORBA"},
                                         {170, 18, 3, "tolvaren ORBA"},
                                         {341, 21, 0, "(tm)"},
                                         {340, 20, 3, "(tm)"},
                                         {401, 19, 0, "2.1"},
                                         {400, 18, 3, "2.1"},
                                         {71, 447, 0, "Date: Monday, December 5th, 2005"},
                                         {70, 446, 3, "Date: Monday, December 5th, 2005"}}));
}

struct DateCase {
  int year, month, day;
  const char* line;
};

class DateLineTest : public FrameTest, public testing::WithParamInterface<DateCase> {};

TEST_P(DateLineTest, NamesTheWeekdayMonthAndDayWithItsSuffix) {
  const DateCase& c = GetParam();
  ASSERT_TRUE(pc.clock().SetDate(c.year, c.month, c.day));
  DrawTitleFrame(prog, "");
  // The Tab label is drawn in another colour and the date comes last, so the final entry is the
  // date line.
  EXPECT_EQ(ShadowTexts().back(), c.line);
}

// The suffix follows the last digit (1st, 2nd, 3rd, 21st, 22nd, 23rd, 31st) except for 11 to 13,
// which take "th". With the December date of the title test, each month name is drawn once.
INSTANTIATE_TEST_SUITE_P(Dates, DateLineTest,
                         testing::Values(DateCase{2000, 1, 1, "Date: Saturday, January 1st, 2000"},
                                         DateCase{2018, 9, 2, "Date: Sunday, September 2nd, 2018"},
                                         DateCase{2023, 3, 3, "Date: Friday, March 3rd, 2023"},
                                         DateCase{2019, 11, 11, "Date: Monday, November 11th, 2019"},
                                         DateCase{2015, 6, 12, "Date: Friday, June 12th, 2015"},
                                         DateCase{2030, 7, 13, "Date: Saturday, July 13th, 2030"},
                                         DateCase{1996, 5, 17, "Date: Friday, May 17th, 1996"},
                                         DateCase{2022, 8, 21, "Date: Sunday, August 21st, 2022"},
                                         DateCase{2024, 2, 22, "Date: Thursday, February 22nd, 2024"},
                                         DateCase{2017, 4, 23, "Date: Sunday, April 23rd, 2017"},
                                         DateCase{2021, 10, 31, "Date: Sunday, October 31st, 2021"}));

TEST_F(FrameTest, DaySuffixesAndNamesLeaveTheirOutputForNumbersOutOfRange) {
  // Entry 0 is a filler, so that the day itself is the index.
  const char* suffixes[32] = {"",     "st, ", "nd, ", "rd, ", "th, ", "th, ", "th, ", "th, ",
                              "th, ", "th, ", "th, ", "th, ", "th, ", "th, ", "th, ", "th, ",
                              "th, ", "th, ", "th, ", "th, ", "th, ", "st, ", "nd, ", "rd, ",
                              "th, ", "th, ", "th, ", "th, ", "th, ", "th, ", "th, ", "st, "};
  for (int16_t day = 1; day <= 31; ++day) {
    // The mark shows whether the call really replaced the text.
    std::string suffix = "?";
    GetDaySuffix(prog, day, suffix);
    EXPECT_EQ(suffix, suffixes[day]) << "day " << day;
  }
  for (int16_t outside : {0, 32, -1}) {
    std::string text = "kept";
    GetDaySuffix(prog, outside, text);
    // 32 stands for one past the upper end, which is 8 for weekdays and 13 for months; 0 and -1
    // are out of range for all three calls as they are.
    GetWeekdayName(prog, outside == 32 ? 8 : outside, text);
    GetMonthName(prog, outside == 32 ? 13 : outside, text);
    EXPECT_EQ(text, "kept");
  }
  // Weekdays count from 1 for Sunday. The names bring their own separators, so the date line is
  // the parts joined: "Monday, ", "December ", "5", "th, ", "2005".
  std::string name;
  GetWeekdayName(prog, 1, name);
  EXPECT_EQ(name, "Sunday, ");
  GetWeekdayName(prog, 7, name);
  EXPECT_EQ(name, "Saturday, ");
  GetMonthName(prog, 9, name);
  EXPECT_EQ(name, "September ");
}

struct ClockCase {
  int hour, minute, second;
  // The time with seconds that UpdateClock hands back to its caller; the text on the screen leaves
  // the seconds out.
  const char* clock;
  const char* shown;
};

class ClockTest : public FrameTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, ShowsTwelveHourTimeAtTheBottomRight) {
  const ClockCase& c = GetParam();
  SetClock(c.hour, c.minute, c.second);
  std::string clock;
  UpdateClock(prog, clock);
  EXPECT_EQ(clock, c.clock);
  EXPECT_EQ(Texts(), (std::vector<Noted>{{441, 447, 0, c.shown}, {440, 446, 3, c.shown}}));
  ExpectProbes(pc, {{430, 443, 1}, {430, 444, 5}, {598, 462, 5}, {429, 450, kPaper}, {599, 450, kPaper}});
}

// Midnight keeps hour 00 with AM, noon is 12 PM, and from 13 on 12 is subtracted: 13:05:09 becomes
// 01:05:09 PM.
INSTANTIATE_TEST_SUITE_P(Times, ClockTest,
                         testing::Values(ClockCase{0, 30, 0, "00:30:00 AM", "Time: 00:30 AM"},
                                         ClockCase{1, 0, 7, "01:00:07 AM", "Time: 01:00 AM"},
                                         ClockCase{11, 59, 59, "11:59:59 AM", "Time: 11:59 AM"},
                                         ClockCase{12, 0, 0, "12:00:00 PM", "Time: 12:00 PM"},
                                         ClockCase{13, 5, 9, "01:05:09 PM", "Time: 01:05 PM"},
                                         ClockCase{23, 59, 0, "11:59:00 PM", "Time: 11:59 PM"}));

TEST_F(FrameTest, ClockIsDrawnOncePerMinute) {
  std::string clock;
  SetClock(13, 5, 9);
  UpdateClock(prog, clock);
  // Still the same minute, so the returned string moves on to 41 seconds while the screen keeps
  // its two texts, one shadow and one foreground. 13:06:00 then adds a second pair.
  SetClock(13, 5, 41);
  UpdateClock(prog, clock);
  EXPECT_EQ(clock, "01:05:41 PM");
  EXPECT_EQ(Texts().size(), 2u);
  SetClock(13, 6, 0);
  UpdateClock(prog, clock);
  EXPECT_EQ(clock, "01:06:00 PM");
  // Fatal, because the next line reads entry 3.
  ASSERT_EQ(Texts().size(), 4u);
  EXPECT_EQ(Texts()[3].text, "Time: 01:06 PM");
}

TEST_F(FrameTest, ClockLeavesTheMousePointerShownAsItWas) {
  int16_t present = 0;
  ResetMouse(prog, present);
  // The pointer has to be visible beforehand; an update that hid it for drawing and did not show
  // it again would fail here.
  ShowMouseCursor(prog);
  std::string clock;
  UpdateClock(prog, clock);
  EXPECT_TRUE(pc.mouse().PointerVisible());
}

// A font file whose glyphs are all solid (or all blank).
std::string UniformFont(char glyphByte) {
  // The seven header bytes end in 00h 10h, the length 4096 with its low byte first. A list of
  // characters keeps the zero bytes, where a plain string literal would end at the first one.
  return std::string{'\xFD', 0, 0, 0, 0, 0x00, 0x10} + std::string(4096, glyphByte);
}

TEST_F(FrameTest, Orba04ClockDrawsInTheUsersFontAndGoesBackToFontOne) {
  prog.profile = test_profile::Calendar();
  prog.settings.FontNumber = 4;
  // The two fonts are opposites, so the results tell them apart. The pixel at the text's top left
  // corner is coloured by a solid glyph of font 4, and a 00h in the buffer afterwards comes from
  // font 1.
  WriteHostFile("FONT4.FNT", UniformFont('\xFF'));
  WriteHostFile("FONT1.FNT", UniformFont('\x00'));
  std::string clock;
  UpdateClock(prog, clock);
  EXPECT_EQ(pc.vga().Pixel(440, 446), 3);  // a solid glyph of the user's font
  EXPECT_EQ(pc.memory().Read8(uint32_t{prog.settings.FontBufferSegment} << 4), 0);  // font 1 again
}

TEST_F(FrameTest, Orba04ClockKeepsTheUsersFontWhenFontOneIsMissing) {
  prog.profile = test_profile::Calendar();
  prog.settings.FontNumber = 4;
  WriteHostFile("FONT4.FNT", UniformFont('\xFF'));
  std::string clock;
  // LoadFont ends the program when its file is absent. The clock must come through that case and
  // leave the user's font, all FFh, in the buffer.
  ASSERT_NO_THROW(UpdateClock(prog, clock));
  EXPECT_EQ(pc.memory().Read8(uint32_t{prog.settings.FontBufferSegment} << 4), 0xFF);
}

TEST_F(FrameTest, BlankTabButtonHasNoLabelAndTheRaisedOneBringsItBack) {
  DrawTabButton(prog, 0);
  EXPECT_TRUE(Texts().empty());
  DrawTabButton(prog, 1);
  EXPECT_EQ(Texts(), (std::vector<Noted>{{591, 25, 0, "Tab"}, {590, 24, 15, "Tab"}}));
}

struct LogOffCase {
  ProgramProfile program;
  // True where LogOff hands over to ORBA.EXE, reported as ProgramReplaced; the other programs end
  // with ProgramEnded.
  bool startsMainMenu;
};

class LogOffTest : public FrameTest, public testing::WithParamInterface<LogOffCase> {};

TEST_P(LogOffTest, PressesTheTabButtonWritesTheMarkerAndLeaves) {
  prog.profile = GetParam().program;
  // Longer than the new marker, so any part of the old content that survived would show in the
  // comparison.
  WriteHostFile("END.DAT", "an older marker\r\nwith two lines\r\n");
  if (GetParam().startsMainMenu) {
    try {
      LogOff(prog);
    } catch (const machine::ProgramReplaced& replaced) {
      EXPECT_EQ(replaced.commandLine, "ORBA.EXE");
    }
  } else {
    EXPECT_THROW(LogOff(prog), machine::ProgramEnded);
  }
  EXPECT_EQ(ReadHostFile("END.DAT"), "LogOff\r\n");
  // A pressed button swaps its edge colours, with dark grey at the top left and white at the
  // right. The panel style has its edge at (583, 16), the other button is probed one pixel further
  // in. The label swaps too, black over a white shadow.
  const bool panel = prog.profile.tabButton == TabButtonStyle::kPanel;
  ExpectProbes(pc, {{panel ? 583 : 584, panel ? 16 : 17, 8}, {621, 30, 15}});
  EXPECT_EQ(Texts(), (std::vector<Noted>{{591, 25, 15, "Tab"}, {590, 24, 0, "Tab"}}));
}

INSTANTIATE_TEST_SUITE_P(Programs, LogOffTest,
                         testing::Values(LogOffCase{test_profile::FileManager(), true},
                                         LogOffCase{test_profile::DiskUtilities(), true},
                                         LogOffCase{test_profile::SetUp(), false},
                                         LogOffCase{test_profile::FolderEditor(), false},
                                         LogOffCase{test_profile::PhoneBook(), false},
                                         LogOffCase{test_profile::Calendar(), false}));

// Holds the left button down until the third mouse poll and notes whether END.DAT was there at the
// first one.
class HeldButtonHost : public machine::Host {
 public:
  explicit HeldButtonHost(const std::filesystem::path& marker) : marker_(marker) {}
  void Poll(machine::Pc& pc, machine::PollKind kind) override {
    if (kind != machine::PollKind::kMouse) return;
    // Counting happens inside this condition, so it has to stay ahead of the check for the third
    // poll.
    if (++mousePolls == 1) markerAtFirstPoll = std::filesystem::exists(marker_);
    // Lets a program that waits for the release go on; without it such a wait would not end.
    if (mousePolls == 3) pc.mouse().HostButton(0, false);
  }
  int mousePolls = 0;
  bool markerAtFirstPoll = false;

 private:
  std::filesystem::path marker_;
};

struct ReleaseCase {
  ProgramProfile program;
  bool waits;
  bool afterMarker;  // the wait comes once END.DAT is written
};

class LogOffReleaseTest : public FrameTest, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(LogOffReleaseTest, WaitsForTheMouseReleaseWhereTheProgramDoes) {
  const ReleaseCase& c = GetParam();
  prog.profile = c.program;
  HeldButtonHost host(HostFile("END.DAT"));
  pc.SetHost(&host);
  int16_t present = 0;
  ResetMouse(prog, present);
  pc.mouse().HostButton(0, true);
  // Either way of leaving is accepted, since LogOffTest checks which program uses which.
  try {
    LogOff(prog);
  } catch (const machine::ProgramEnded&) {
  } catch (const machine::ProgramReplaced&) {
  }
  // The host is a local object, so the machine has to let go of it before the test returns.
  pc.SetHost(nullptr);
  // A waiting program polls until the third poll releases the button and leaves 0. One that does
  // not wait leaves while the button is still down, which reads as 1.
  EXPECT_EQ(pc.mouse().Buttons(), c.waits ? 0 : 1);
  if (c.waits) {
    EXPECT_EQ(host.markerAtFirstPoll, c.afterMarker);
  }
  EXPECT_EQ(ReadHostFile("END.DAT"), "LogOff\r\n");
}

// The last value has no effect where the program does not wait.
INSTANTIATE_TEST_SUITE_P(Programs, LogOffReleaseTest,
                         testing::Values(ReleaseCase{test_profile::FileManager(), false, false},
                                         ReleaseCase{test_profile::DiskUtilities(), false, false},
                                         ReleaseCase{test_profile::SetUp(), false, false},
                                         ReleaseCase{test_profile::FolderEditor(), true, false},
                                         ReleaseCase{test_profile::PhoneBook(), true, false},
                                         ReleaseCase{test_profile::Calendar(), true, true}));

TEST_F(FrameTest, MessagePanelShowsItsTextAndReturnsAtOnce) {
  const int32_t before = ReadTickCount(prog);
  ShowMessagePanel(prog, "Copying files");
  // One tick may pass by chance even though the call does not wait.
  EXPECT_LE(ReadTickCount(prog) - before, 1);
  EXPECT_EQ(Texts(), (std::vector<Noted>{{81, 214, 0, "Copying files"}, {80, 213, 3, "Copying files"}}));
}

TEST_F(FrameTest, DriveNotReadyShowsItsPanelForFortyTicks) {
  pc.keyboard().Push(0x1C0D);  // a key does not shorten it
  const int32_t before = ReadTickCount(prog);
  ShowDriveNotReady(prog);
  const int32_t waited = ReadTickCount(prog) - before;
  // Forty ticks, give or take one for where in a tick the wait began.
  EXPECT_GE(waited, 39);
  EXPECT_LE(waited, 41);
  EXPECT_EQ(Texts(), (std::vector<Noted>{{116, 236, 0, "Drive is not ready !!"},
                                         {115, 235, 3, "Drive is not ready !!"}}));
  ExpectProbes(pc, {{80, 220, 15},
                    {79, 219, 0},
                    {550, 250, 0},
                    {88, 228, 1},
                    {88, 229, 5},
                    {541, 270, 1},
                    {541, 271, 5},
                    {542, 271, 7},
                    {87, 240, 7}});
}

TEST_F(FrameTest, ScrollButtonsStandLeftOfTheList) {
  // The arguments are character cells of 8 by 16 pixels: 15 * 8 = 120 and 7 * 16 = 112. The
  // buttons span x 37 to 105, left of that point, and their rows start 26 pixels apart: 69, 95,
  // 121, 147 and so on to 225. Up and Dn share the row at 121, meeting at x 71 and 72. The button
  // at 95 has no text; the probe at (48, 103) finds a mark in colour 10 on it.
  DrawScrollButtons(prog, 15, 7);  // X 120, Y 112
  EXPECT_EQ(Texts(), (std::vector<Noted>{{45, 75, 0, "Esc"},
                                         {44, 74, 12, "Esc"},
                                         {47, 127, 0, "Up"},
                                         {46, 126, 15, "Up"},
                                         {81, 127, 0, "Dn"},
                                         {80, 126, 15, "Dn"},
                                         {45, 153, 0, "PgUp"},
                                         {44, 152, 15, "PgUp"},
                                         {45, 179, 0, "PgDn"},
                                         {44, 178, 15, "PgDn"},
                                         {45, 205, 0, "Home"},
                                         {44, 204, 15, "Home"},
                                         {45, 231, 0, "End"},
                                         {44, 230, 15, "End"}}));
  ExpectProbes(pc, {{37, 69, 12},
                    {105, 80, 0},
                    {104, 80, 8},
                    {50, 80, 4},
                    {37, 95, 10},
                    {50, 110, 2},
                    {48, 103, 10},
                    {37, 121, 15},
                    {70, 130, 8},
                    {71, 130, 0},
                    {71, 146, 0},
                    {72, 121, 15},
                    {105, 130, 0},
                    {37, 147, 15},
                    {37, 225, 15},
                    {105, 250, 0},
                    {104, 249, 8},
                    {106, 251, kPaper}});
}

TEST_F(FrameTest, ErrorTextsForTheLibrarysCodes) {
  const std::pair<int16_t, const char*> texts[] = {{25, "Disk write error."},
                                                   {57, "Disk not formated."},
                                                   {61, "Disk full. Insert another Disk !!"},
                                                   {67, "Directory full. Insert another Disk !!"},
                                                   {70, "Disk write-protected."},
                                                   {71, "Disk drive not ready."},
                                                   {72, "Bad disk sector."},
                                                   {75, "Read-only file."},
                                                   {85, "File-lock conflict."},
                                                   {87, "Read-only conflict."},
                                                   {127, "Undefined error."}};
  for (const auto& [code, expected] : texts) {
    SetDosErrorCode(prog, code);
    // A fresh string on each pass, so that the text of the previous code cannot pass for this one.
    std::string text;
    GetErrorText(prog, text);
    EXPECT_EQ(text, expected) << "code " << code;
  }
  // Codes without a text leave the string alone, so a caller has to put its own default there
  // first. 53 and 76 are such codes, though DOS errors 2 and 3 translate to them.
  for (int16_t other : {0, 53, 76, 128}) {
    SetDosErrorCode(prog, other);
    std::string text = "as the caller set it";
    GetErrorText(prog, text);
    EXPECT_EQ(text, "as the caller set it") << "code " << other;
  }
}

// The screenshot regression: a frame as a program shows it, compared pixel for pixel with the image in
// fixtures/frame.png. Set ORBA_WRITE_FIXTURES=1 to write the image anew (then look at it before keeping it).
const std::filesystem::path kFrameFixture =
    std::filesystem::path(ORBA_SOURCE_DIR) / "common/tests/fixtures/frame.png";

// Reads a PNG written with the standard palette back into colour numbers (255 for any other colour).
bool ReadIndexedPng(const std::filesystem::path& file, std::vector<uint8_t>& pixels) {
  const machine::testing::PngImage image = machine::testing::ReadPng(file);
  // Mode 12h has 16 colours, so 255 matches no pixel on the screen and a foreign colour in the
  // image fails the comparison.
  pixels.assign(image.pixels.size(), 255);
  for (size_t i = 0; i < pixels.size(); ++i) {
    for (size_t n = 0; n < machine::screen::kPalette.size(); ++n) {
      // The search does not stop at a match, so of two equal palette entries the later number
      // would win.
      if (machine::screen::kPalette[n] == image.pixels[i]) pixels[i] = static_cast<uint8_t>(n);
    }
  }
  return image.width == 640 && image.height == 480;
}

// Runs on the plain MachineFixture, without the paper colour, test font and strip colours of
// FrameTest, so the picture shows the program's own settings.
TEST_F(MachineFixture, FrameScreenshotMatchesTheFixture) {
  // The array counts from 0, so entry 3 is written as font 4. The length is passed along with the
  // pointer because glyph data contains zero bytes.
  const uint8_t* font = font_data::kSuiteFont[3];
  WriteHostFile("FONT4.FNT", std::string{'\xFD', 0, 0, 0, 0, 0x00, 0x10} +
                                 std::string(reinterpret_cast<const char*>(font), 4096));
  prog.settings.VersionText = "3.0";
  pc.video().SetMode(0x12);
  LoadFont(prog, 4);

  DrawTitleFrame(prog, prog.settings.VersionText);
  // Has to follow the title frame, which can paint the work area plain grey and would then cover
  // the stripes.
  DrawBackground(prog);
  std::string clock;
  // The picture contains the date and the time, so it depends on the clock that the fixture's
  // machine starts with.
  UpdateClock(prog, clock);
  DrawPanel(prog, 120, 110, 520, 330, 15, 8, 7, 0, 0);
  DrawStripedStrip(prog, 128, 118, 511, 153);
  int16_t x = 140, y = 120;
  DrawShadowText(prog, "Settings", x, y, 12, 0, 2);
  x = 150;
  DrawLabel(prog, "Name:", x, 196, 1, 15, 9, 1, 0);
  // Set again so that both labels start at 150, whatever the first call left in x.
  x = 150;
  DrawLabel(prog, "Colour", x, 246, 2, 14, 11, 1, 0);
  DrawSunkenBox(prog, 230, 189, 473, 208);
  // Queued before EditField runs, so that the field can be drawn and left without anyone typing.
  pc.keyboard().Push(0x1C0D);
  std::string text = "tolvaren";
  int16_t offset = 1, key = 0, column = 30, foreground = 0, background = 7;
  EditField(prog, text, offset, 30, 40, 0, key, 13, column, foreground, background, 0, 7);
  DrawBevelBox(prog, 400, 260, 500, 310, 15, 8, 7, 0, 0);
  int16_t colour = 10;
  DrawEnterSymbol(prog, 440, 283, colour);

  machine::IndexedImage image;
  machine::RenderScreen(pc, image);
  // Tests only whether the variable exists, so a value of 0 also writes the image.
  if (std::getenv("ORBA_WRITE_FIXTURES")) {
    std::string error;
    ASSERT_TRUE(machine::WritePng(kFrameFixture, image, error)) << error;
    // A run that writes the image compares nothing, so it is reported as skipped and not as
    // passed.
    GTEST_SKIP() << "wrote " << kFrameFixture;
  }
  std::vector<uint8_t> expected;
  ASSERT_TRUE(ReadIndexedPng(kFrameFixture, expected)) << "cannot read " << kFrameFixture;
  screen_test::ExpectFrame(pc, expected);
}

}  // namespace
