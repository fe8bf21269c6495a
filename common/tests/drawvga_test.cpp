/*
 * Checks the drawing procedures for panels, boxes, labels and the Enter symbol, and the wait for
 * the mouse button. One group draws on a freshly cleared 640 x 480 screen and probes single
 * pixels, both where a colour must appear and where the paper must remain. Another reads the list
 * of texts that the graphics layer has noted, which also shows the order in which shadow and text
 * were drawn. The result depends on the program profile, on settings.ColourMode and on the
 * arguments, so each case fixes all that it relies on. The mouse tests use a host that releases
 * the button during polling.
 */
#include "common/drawvga.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/devices.h"
#include "common/tests/profiles.h"
#include "common/tests/screen_helpers.h"
#include "machine/pc.h"

namespace {

using screen_test::ExpectProbes;
using screen_test::Probe;

constexpr int kPaper = 2;  // the screen before drawing: a pixel still 2 was not touched

// One drawing and the pixels it must leave. The profile is part of the case because the same call
// draws differently for some programs.
struct DrawingCase {
  const char* name;
  ProgramProfile program;
  std::function<void(Program&)> draw;
  std::vector<Probe> probes;
};

class DrawingTest : public testing::TestWithParam<DrawingCase> {};

TEST_P(DrawingTest, PixelsAreWhereTheProcedureDrawsThem) {
  const DrawingCase& c = GetParam();
  // Each case gets its own machine, so no pixel or setting of an earlier case can satisfy a probe.
  machine::Pc pc;
  Program prog(pc, c.program);
  pc.video().SetMode(0x12);
  // The clear comes after the mode is set and before the drawing, so a probe that expects kPaper
  // shows that the procedure left the pixel alone.
  pc.graphics().Clear(kPaper);
  // The probes rely on the glyph shapes of this font: "#" is solid and a blank leaves no pixels,
  // so text edges and underlines can be located exactly.
  screen_test::InstallTestFont(prog);
  c.draw(prog);
  ExpectProbes(pc, c.probes);
}

// Panel (100, 100)-(200, 150), light 15, dark 8, fill 7, frame 0.
std::function<void(Program&)> Panel(int16_t frame, int16_t shadow) {
  // Captures by value, because the returned function runs long after Panel's parameters are gone.
  // A shadow of -1 means that no shadow is drawn.
  return [=](Program& prog) { DrawPanel(prog, 100, 100, 200, 150, 15, 8, 7, frame, shadow); };
}

// The bevel is three pixels deep: light from 100 to 102 at the top and left, dark from 197 to 199
// at the right, with the fill starting at 103. The frame runs six pixels inside the body, at 106
// on the near sides and at x 193 and y 143 on the far ones.
const std::vector<Probe> kPanelBody{
    {100, 100, 15}, {150, 100, 15}, {199, 100, 15}, {100, 149, 15}, {101, 101, 15}, {102, 102, 15},
    {199, 101, 8},  {101, 149, 8},  {197, 103, 8},  {103, 147, 8},  {103, 103, 7},  {196, 146, 7},
    {106, 106, 0},  {193, 143, 0},  {107, 107, 7},  {150, 143, 0},
};

// Takes the first list by value, so the shared constant probe lists stay unchanged when a case
// adds its own.
std::vector<Probe> With(std::vector<Probe> probes, const std::vector<Probe>& more) {
  probes.insert(probes.end(), more.begin(), more.end());
  return probes;
}

// Bevel box (300, 100)-(400, 150), light 15, dark 8, fill 7, frame 0.
const std::vector<Probe> kRaisedBevel{
    {300, 100, 0}, {400, 150, 0}, {350, 100, 0}, {301, 101, 15},     {303, 103, 15},
    {399, 101, 8}, {301, 149, 8}, {397, 103, 8}, {304, 104, 7},      {396, 146, 7},
    {306, 106, 0}, {394, 144, 0}, {307, 107, 7}, {299, 100, kPaper},
};

// Draws a raised box and then presses it by swapping light and dark. The second call passes fill 4
// and frame 1 along with a last argument of -2; neither colour may appear, since that value
// redraws the bevel and leaves the face as it was.
void RaisedThenPressed(Program& prog) {
  DrawBevelBox(prog, 300, 100, 400, 150, 15, 8, 7, 0, 0);
  prog.pc.graphics().PutPixel(350, 125, 12);  // something on the face, as a label would be
  DrawBevelBox(prog, 300, 100, 400, 150, 8, 15, 4, 1, -2);
}

// Draws one solid glyph at (200, 100) under the given colour mode. The mode is set before the call
// because DrawLabel reads it to choose its rules; x is a local variable because DrawLabel writes
// the advanced position back to it.
void Label(Program& prog, const char* mode, int16_t size, int16_t colour, int16_t hotKey, int16_t engraved) {
  prog.settings.ColourMode = mode;
  int16_t x = 200;
  DrawLabel(prog, "#", x, 100, size, colour, 9, hotKey, engraved);
}

// Enter symbol at (200, 300): arrowhead rows 299 to 307 from x 200 to 204, shaft (205..210, 302..304),
// upright (211..216, 299..304); shadow lines x 205 (300..308), y 305 (205..217), x 217 (300..305).
const std::vector<Probe> kArrow{
    {204, 299, 10},     {203, 299, kPaper}, {203, 300, 10},     {202, 300, kPaper},
    {200, 303, 10},     {199, 303, kPaper}, {201, 302, 10},     {202, 305, 10},
    {202, 306, kPaper}, {204, 307, 10},     {203, 307, kPaper}, {205, 302, 10},
    {210, 304, 10},     {210, 301, kPaper}, {211, 299, 10},     {216, 304, 10},
};

// The colour is this function's own copy, so the 0 that DrawEnterSymbol writes back under the
// plain rules does not reach the case.
void Enter(Program& prog, const char* mode, int16_t colour) {
  prog.settings.ColourMode = mode;
  DrawEnterSymbol(prog, 200, 300, colour);
}

// Orba04, Orba05 and Orba07 in the case names go with the Calendar, PhoneBook and BatchEditor
// profiles; the other cases use FileManager unless they test size 4. A size 1 glyph is 8 x 16 and
// drawn 4 above the given y, so y 100 covers x 200 to 207 and y 96 to 111, with its copy one pixel
// further right and down, to (208, 112). Size 2 is 32 rows tall, from 93 to 124. A panel's shadow
// ends at (206, 156), so (207, 120) and (206, 157) must still be paper.
INSTANTIATE_TEST_SUITE_P(
    Drawvga, DrawingTest,
    testing::Values(
        DrawingCase{"PanelWithShadow", test_profile::FileManager(), Panel(0, 1),
                    With(kPanelBody, {{99, 99, 0}, {99, 120, 0}, {120, 99, 0}, {200, 100, 0}, {200, 125, 0},
                                      {100, 150, 0}, {200, 150, 0}, {201, 106, 1}, {206, 150, 1},
                                      {201, 105, kPaper}, {207, 120, kPaper}, {106, 151, 1}, {206, 156, 1},
                                      {105, 151, kPaper}, {206, 157, kPaper}, {201, 151, 1}})},
        DrawingCase{"PanelWithoutShadow", test_profile::FileManager(), Panel(0, -1),
                    With(kPanelBody, {{200, 125, 0}, {201, 106, kPaper}, {106, 151, kPaper}, {206, 156, kPaper}})},
        DrawingCase{"PanelFrameAsFillIsInvisible", test_profile::FileManager(), Panel(7, -1),
                    {{106, 106, 7}, {193, 143, 7}, {150, 143, 7}}},
        DrawingCase{"Orba04PanelOutlineOnePixelFurther", test_profile::Calendar(), Panel(0, 1),
                    With(kPanelBody, {{99, 99, 0}, {200, 125, 8}, {201, 120, 0}, {201, 151, 0}, {150, 151, 0},
                                      {202, 120, 1}, {150, 152, 1}})},
        DrawingCase{"Orba05PanelLikeOrba04", test_profile::PhoneBook(), Panel(0, -1),
                    {{200, 125, 8}, {201, 120, 0}, {201, 151, 0}, {99, 99, 0}}},
        DrawingCase{"Orba07PanelFilledBlackFirst", test_profile::BatchEditor(), Panel(0, 1),
                    {{99, 99, kPaper}, {100, 100, 0}, {100, 125, 0}, {150, 100, 0}, {200, 125, 0},
                     {150, 150, 0}, {101, 101, 15}, {102, 102, 15}, {101, 120, 15}, {199, 101, 8},
                     {101, 149, 8}, {197, 103, 8}, {103, 147, 8}, {103, 103, 7}, {106, 106, 0},
                     {201, 106, 1}, {206, 156, 1}}},
        DrawingCase{"BevelRaised", test_profile::FileManager(),
                    [](Program& prog) { DrawBevelBox(prog, 300, 100, 400, 150, 15, 8, 7, 0, 0); }, kRaisedBevel},
        DrawingCase{"BevelWithoutFrame", test_profile::FileManager(),
                    [](Program& prog) { DrawBevelBox(prog, 300, 100, 400, 150, 15, 8, 7, -1, 0); },
                    {{306, 106, 7}, {394, 144, 7}, {300, 100, 0}}},
        DrawingCase{"BevelPressedKeepsTheFace", test_profile::FileManager(), RaisedThenPressed,
                    {{301, 101, 8}, {303, 103, 8}, {301, 120, 8}, {399, 101, 15}, {301, 149, 15},
                     {397, 103, 15}, {300, 100, 0}, {304, 104, 7}, {306, 106, 0}, {350, 125, 12}}},
        DrawingCase{"BevelOnlyOnAnEmptyScreen", test_profile::FileManager(),
                    [](Program& prog) { DrawBevelBox(prog, 300, 100, 400, 150, 15, 8, 7, 0, -2); },
                    {{300, 100, kPaper}, {301, 101, 15}, {399, 101, 8}, {304, 104, kPaper}, {306, 106, kPaper}}},
        DrawingCase{"SunkenBox", test_profile::FileManager(), [](Program& prog) { DrawSunkenBox(prog, 50, 300, 150, 320); },
                    {{50, 300, 0}, {100, 300, 0}, {50, 310, 0}, {150, 300, 15}, {150, 310, 15}, {50, 320, 15},
                     {100, 320, 15}, {150, 320, 15}, {51, 301, 7}, {149, 319, 7}, {49, 300, kPaper}}},
        // Labels: one solid glyph at x 200, y 100. Colour rules: the copy at (201, 97) in black under
        // the text at (200, 96); plain rules a single text at (200, 96).
        DrawingCase{"LabelSize1ColourRules", test_profile::FileManager(),
                    [](Program& prog) { Label(prog, "1", 1, 12, 0, 0); },
                    {{200, 96, 12}, {207, 111, 12}, {208, 97, 0}, {208, 96, kPaper}, {201, 112, 0},
                     {200, 112, kPaper}, {200, 108, 12}}},
        DrawingCase{"LabelSize1ColourRulesEngraved", test_profile::FileManager(),
                    [](Program& prog) { Label(prog, "1", 1, 12, 0, 1); },
                    {{200, 96, 0}, {207, 111, 0}, {208, 97, 12}, {201, 112, 12}, {208, 96, kPaper}}},
        DrawingCase{"LabelSize1PlainRulesBlack", test_profile::FileManager(),
                    [](Program& prog) { Label(prog, "0", 1, 12, 0, 0); },
                    {{200, 96, 0}, {207, 111, 0}, {208, 97, kPaper}, {201, 112, kPaper}}},
        DrawingCase{"LabelSize1PlainRulesKeepBlue", test_profile::FileManager(),
                    [](Program& prog) { Label(prog, "", 1, 1, 0, 0); }, {{200, 96, 1}, {207, 111, 1}}},
        DrawingCase{"LabelSize1PlainRulesKeepRed", test_profile::FileManager(),
                    [](Program& prog) { Label(prog, "01", 1, 4, 0, 0); }, {{200, 96, 4}}},
        DrawingCase{"LabelSize1PlainRulesEngravedInColour", test_profile::FileManager(),
                    [](Program& prog) { Label(prog, "0", 1, 12, 0, 1); }, {{200, 96, 12}, {208, 97, kPaper}}},
        DrawingCase{"LabelSize2ColourRulesTall", test_profile::FileManager(),
                    [](Program& prog) { Label(prog, "1", 2, 14, 0, 0); },
                    {{200, 93, 14}, {200, 124, 14}, {200, 125, kPaper}, {208, 94, 0}, {208, 125, 0},
                     {201, 125, 0}, {201, 126, kPaper}, {208, 93, kPaper}}},
        DrawingCase{"LabelSize2PlainRulesOnePixelRight", test_profile::FileManager(),
                    [](Program& prog) { Label(prog, "0", 2, 14, 0, 0); },
                    {{200, 93, kPaper}, {201, 93, 0}, {208, 124, 0}, {208, 125, kPaper}, {209, 100, kPaper}}},
        DrawingCase{"LabelSize3ColourRulesDarkerCopy", test_profile::FileManager(),
                    [](Program& prog) { Label(prog, "1", 3, 14, 0, 0); },
                    {{199, 94, 14}, {200, 95, 6}, {207, 126, 6}, {199, 125, 14}, {206, 94, 14}, {207, 94, kPaper},
                     {208, 95, kPaper}, {200, 127, kPaper}}},
        DrawingCase{"LabelSize3PlainRulesInColour", test_profile::FileManager(),
                    [](Program& prog) { Label(prog, "0", 3, 14, 0, 1); },
                    {{200, 95, 14}, {207, 126, 14}, {199, 95, kPaper}, {200, 127, kPaper}}},
        DrawingCase{"LabelSize4IsNothingOutsideWindows", test_profile::FileManager(),
                    [](Program& prog) { Label(prog, "1", 4, 14, 0, 0); }, {{200, 97, kPaper}, {199, 96, kPaper}}},
        DrawingCase{"LabelSize4WindowsColourRules", test_profile::Calendar(),
                    [](Program& prog) { Label(prog, "1", 4, 14, 1, 0); },
                    {{199, 96, 14}, {200, 97, 6}, {207, 112, 6}, {200, 113, kPaper}, {200, 109, 6},
                     {201, 113, kPaper}}},
        DrawingCase{"LabelSize4WindowsPlainRules", test_profile::BatchEditor(),
                    [](Program& prog) { Label(prog, "0", 4, 14, 0, 0); },
                    {{200, 97, 14}, {207, 112, 14}, {199, 97, kPaper}}},
        DrawingCase{"LabelOfAnotherSizeDrawsNothing", test_profile::FileManager(),
                    [](Program& prog) { Label(prog, "1", 5, 14, 1, 0); },
                    {{200, 96, kPaper}, {201, 97, kPaper}, {200, 109, kPaper}}},
        // Hot-key underlines below the first character, x0 = 200, y = 100.
        DrawingCase{"UnderlineSize1Plain", test_profile::FileManager(),
                    [](Program& prog) {
                      // The blank leaves no pixels, so the probes see the underline alone: rows
                      // 108 and 109 from x 200 to 206, black under the plain rules even though
                      // colour 12 was passed.
                      prog.settings.ColourMode = "0";
                      int16_t x = 200;
                      DrawLabel(prog, " ", x, 100, 1, 12, 9, 1, 0);
                    },
                    {{200, 108, 0}, {206, 109, 0}, {207, 108, kPaper}, {200, 110, kPaper}, {199, 108, kPaper}}},
        DrawingCase{"UnderlineSize1PlainEngraved", test_profile::FileManager(),
                    [](Program& prog) {
                      // Engraving turns the plain rule round: the underline is now in the passed
                      // colour 12 instead of black, in the same rows.
                      prog.settings.ColourMode = "0";
                      int16_t x = 200;
                      DrawLabel(prog, " ", x, 100, 1, 12, 9, 1, 1);
                    },
                    {{200, 108, 12}, {206, 109, 12}}},
        DrawingCase{"UnderlineSize1Colour", test_profile::FileManager(),
                    [](Program& prog) {
                      // The mode is not set here, so the case relies on the settings of a new
                      // Program giving the colour rules. The black copy lies one pixel right and
                      // down: (206, 109) is 12, while (207, 109) and (201, 110) are 0.
                      int16_t x = 200;
                      DrawLabel(prog, " ", x, 100, 1, 12, 9, 1, 0);
                    },
                    {{200, 109, 12}, {206, 109, 12}, {207, 109, 0}, {201, 110, 0}, {207, 110, 0},
                     {208, 110, kPaper}, {200, 110, kPaper}, {201, 111, kPaper}}},
        DrawingCase{"UnderlineSize1ColourEngraved", test_profile::FileManager(),
                    [](Program& prog) {
                      // Engraved swaps the two colours and moves nothing: the underline becomes
                      // black and its copy takes colour 12.
                      int16_t x = 200;
                      DrawLabel(prog, " ", x, 100, 1, 12, 9, 1, 1);
                    },
                    {{200, 109, 0}, {206, 109, 0}, {207, 109, 12}, {201, 110, 12}}},
        DrawingCase{"UnderlineSize2Plain", test_profile::FileManager(),
                    [](Program& prog) {
                      // For size 2 the underline sits at rows 116 and 117, eight lower than for
                      // size 1, to clear the taller glyph.
                      prog.settings.ColourMode = "";
                      int16_t x = 200;
                      DrawLabel(prog, " ", x, 100, 2, 12, 9, 1, 0);
                    },
                    {{200, 116, 0}, {206, 117, 0}, {200, 118, kPaper}}},
        DrawingCase{"UnderlineSize2Colour", test_profile::FileManager(),
                    [](Program& prog) {
                      // The black copy reaches x 207 and y 119; the paper at (208, 118) and (201,
                      // 120) marks where it has to end.
                      int16_t x = 200;
                      DrawLabel(prog, " ", x, 100, 2, 12, 9, 1, 0);
                    },
                    {{200, 117, 12}, {206, 117, 12}, {207, 117, 0}, {201, 119, 0}, {207, 119, 0},
                     {201, 120, kPaper}, {208, 118, kPaper}}},
        DrawingCase{"NoUnderlineForSize3", test_profile::FileManager(),
                    [](Program& prog) {
                      // A hot key is given, yet size 3 has no underline. The probes look in the
                      // rows where sizes 1 and 2 would put theirs.
                      int16_t x = 200;
                      DrawLabel(prog, " ", x, 100, 3, 12, 9, 1, 0);
                    },
                    {{200, 109, kPaper}, {201, 110, kPaper}, {200, 117, kPaper}, {201, 119, kPaper}}},
        DrawingCase{"EnterSymbolColourRules", test_profile::FileManager(), [](Program& prog) { Enter(prog, "1", 10); },
                    With(kArrow, {{205, 300, 0}, {205, 301, 0}, {205, 308, 0}, {205, 306, 0}, {206, 305, 0},
                                  {211, 305, 0}, {217, 305, 0}, {217, 300, 0}, {217, 299, kPaper}, {218, 305, kPaper},
                                  {205, 309, kPaper}, {216, 299, 10}})},
        DrawingCase{"EnterSymbolBlackHasGreenShadow", test_profile::FileManager(), [](Program& prog) { Enter(prog, "1", 0); },
                    {{205, 308, 10}, {217, 300, 10}, {206, 305, 10}, {204, 299, 0}, {216, 304, 0}}},
        DrawingCase{"EnterSymbolPlainRulesBlackNoShadow", test_profile::FileManager(),
                    [](Program& prog) { Enter(prog, "0", 10); },
                    {{204, 299, 0}, {200, 303, 0}, {216, 304, 0}, {205, 308, kPaper}, {217, 300, kPaper},
                     {206, 305, kPaper}}},
        DrawingCase{"Orba04EnterSymbolTwoPixelsNarrower", test_profile::Calendar(),
                    [](Program& prog) { Enter(prog, "1", 10); },
                    {{214, 299, 10}, {214, 304, 10}, {215, 299, kPaper}, {215, 300, 0}, {215, 305, 0},
                     {216, 305, kPaper}, {217, 300, kPaper}, {205, 308, 0}}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Set-up for tests that need more than pixel probes, such as noted texts or values written back.
// The screen is not filled with kPaper here, so a test that probes for untouched pixels has to
// clear it first.
class DrawvgaTest : public testing::Test {
 protected:
  DrawvgaTest() : prog(pc, test_profile::FileManager()) {
    pc.video().SetMode(0x12);
    screen_test::InstallTestFont(prog);
  }

  // Must stay declared before prog: members are built in this order and prog is constructed from
  // pc.
  machine::Pc pc;
  Program prog;
};

// The place and colour of one noted text. The characters are not kept, so a comparison says
// nothing about what was written; the equality operator is what lets whole lists be compared.
struct NotedText {
  int x, y, colour;
  friend bool operator==(const NotedText&, const NotedText&) = default;
};

// Keeps the order of drawing, so a shadow noted after its text, which would cover it, makes a
// comparison fail.
std::vector<NotedText> Noted(machine::Pc& pc) {
  std::vector<NotedText> noted;
  for (const machine::DrawnText& t : pc.graphics().DrawnTexts()) noted.push_back({t.x, t.y, t.colour});
  return noted;
}

// One label call with the texts it must draw, in order, and the x it must give back.
struct LabelCase {
  const char* name;
  const char* colourMode;
  int16_t size, colour, engraved;
  std::vector<NotedText> drawn;  // for "AB" at (200, 100), dx 9
  int16_t xAfter;
};

class DrawLabelTest : public DrawvgaTest, public testing::WithParamInterface<LabelCase> {};

// Checks the texts and the x written back together, because the rules differ in both. The hot key
// is 0, which keeps underlines out of these cases.
TEST_P(DrawLabelTest, DrawsTheTextsOfItsRuleAndGivesXBack) {
  const LabelCase& c = GetParam();
  prog.settings.ColourMode = c.colourMode;
  int16_t x = 200;
  DrawLabel(prog, "AB", x, 100, c.size, c.colour, 9, 0, c.engraved);
  EXPECT_EQ(Noted(pc), c.drawn);
  EXPECT_EQ(x, c.xAfter);
}

// Two characters with a step of 9 move x from 200 to 218. Size 2 under the plain rules is the
// exception: it draws at 201 and leaves x at 200. The colour rules need the mode to be exactly
// "1"; "2" and " 1" with its leading blank both give the plain rules. Size 3 draws its darker copy
// second and ignores engraving.
INSTANTIATE_TEST_SUITE_P(
    Rules, DrawLabelTest,
    testing::Values(LabelCase{"Size1Colour", "1", 1, 15, 0, {{201, 97, 0}, {200, 96, 15}}, 218},
                    LabelCase{"Size1ColourEngraved", "1", 1, 15, 1, {{201, 97, 15}, {200, 96, 0}}, 218},
                    LabelCase{"Size1Plain", "2", 1, 15, 0, {{200, 96, 0}}, 218},
                    LabelCase{"Size1PlainBlue", "2", 1, 1, 0, {{200, 96, 1}}, 218},
                    LabelCase{"Size1PlainEngraved", "2", 1, 15, 1, {{200, 96, 15}}, 218},
                    LabelCase{"Size2Colour", "1", 2, 12, 0, {{201, 94, 0}, {200, 93, 12}}, 218},
                    LabelCase{"Size2ColourEngraved", "1", 2, 12, 1, {{201, 94, 12}, {200, 93, 0}}, 218},
                    LabelCase{"Size2PlainKeepsX", "", 2, 4, 0, {{201, 93, 4}}, 200},
                    LabelCase{"Size2PlainEngravedKeepsX", "", 2, 12, 1, {{201, 93, 12}}, 200},
                    LabelCase{"Size3Colour", "1", 3, 14, 0, {{199, 94, 14}, {200, 95, 6}}, 218},
                    LabelCase{
                        "Size3ColourEngravedTheSame", "1", 3, 14, 1, {{199, 94, 14}, {200, 95, 6}}, 218},
                    LabelCase{"Size3Plain", " 1", 3, 14, 0, {{200, 95, 14}}, 218},
                    LabelCase{"Size0Nothing", "1", 0, 14, 0, {}, 200}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The black copy is drawn first at (41, 51) and the text over it at (40, 50). The steps of 12 and
// 1 for each of the two characters then give x = 40 + 24 = 64 and y = 50 + 2 = 52.
TEST_F(DrawvgaTest, ShadowTextIsFontColourOverBlackAndGivesThePositionBack) {
  prog.settings.FontColour = 11;
  int16_t x = 40, y = 50;
  DrawShadowText(prog, "AB", x, y, 12, 1, 1);
  EXPECT_EQ(Noted(pc), (std::vector<NotedText>{{41, 51, 0}, {40, 50, 11}}));
  EXPECT_EQ(x, 64);
  EXPECT_EQ(y, 52);
}

TEST_F(DrawvgaTest, ShadowTextOfAnotherSizeIsTall) {
  // The fixture only sets the mode, so the screen is filled here to make the two kPaper probes
  // meaningful.
  pc.graphics().Clear(kPaper);
  int16_t x = 40, y = 50;
  DrawShadowText(prog, "#", x, y, 12, 0, 2);
  // The glyph fills rows 50 to 81, 32 in all, and its black copy ends at (48, 82). Colour 3 is the
  // font colour as the fixture leaves it, since this test sets none.
  ExpectProbes(pc, {{40, 50, 3}, {47, 81, 3}, {48, 82, 0}, {41, 82, 0}, {40, 82, kPaper}, {48, 50, kPaper}});
}

// The colour argument is written back: under the plain rules the caller's variable becomes 0, so a
// caller that draws again with it would draw in black. With mode "1" it keeps its value.
TEST_F(DrawvgaTest, EnterSymbolUnderThePlainRulesGivesColourZeroBack) {
  prog.settings.ColourMode = "x";
  int16_t colour = 10;
  DrawEnterSymbol(prog, 100, 100, colour);
  EXPECT_EQ(colour, 0);
  prog.settings.ColourMode = "1";
  colour = 10;
  DrawEnterSymbol(prog, 100, 100, colour);
  EXPECT_EQ(colour, 10);
}

// A host that lets the left button go at the third mouse poll.
class ReleasingHost : public machine::Host {
 public:
  void Poll(machine::Pc& pc, machine::PollKind kind) override {
    // The kind is tested first, so other polls are not counted. The button goes up exactly once,
    // at the third mouse poll, while the count goes on.
    if (kind == machine::PollKind::kMouse && ++mousePolls == 3) pc.mouse().HostButton(0, false);
  }
  int mousePolls = 0;
};

TEST(WaitMouseRelease, ReturnsOnlyOnceNoButtonIsDown) {
  // Declared before pc, which holds a pointer to it, so the host is destroyed after the machine.
  ReleasingHost host;
  machine::Pc pc;
  pc.SetHost(&host);
  Program prog(pc, test_profile::FileManager());
  int16_t present = 0;
  ResetMouse(prog, present);
  pc.mouse().HostButton(0, true);
  // Nothing but a poll releases the button, so the wait has to keep polling the mouse or it would
  // not return.
  WaitMouseRelease(prog);
  // A lower bound, because polls made before or after the release are counted as well.
  EXPECT_GE(host.mousePolls, 3);
  EXPECT_EQ(pc.mouse().Buttons(), 0);
}

// With the BatchEditor profile, drawing an engraved label waits until the button is up, while a
// raised one returns at once. Code that draws engraved labels for this program can therefore block
// while a button is held.
TEST(WaitMouseRelease, Orba07WaitsAfterAnEngravedLabelOnly) {
  for (const int16_t engraved : {0, 1}) {
    // A new host for each pass starts the poll count at zero; a shared one would be past its third
    // poll and would not release the button again.
    ReleasingHost host;
    machine::Pc pc;
    pc.SetHost(&host);
    Program prog(pc, test_profile::BatchEditor());
    screen_test::InstallTestFont(prog);
    int16_t present = 0;
    ResetMouse(prog, present);
    pc.mouse().HostButton(0, true);
    int16_t x = 10;
    DrawLabel(prog, "Esc", x, 30, 1, 12, 8, 0, engraved);
    // Without the wait, too few polls take place for the host to let go, so the left button still
    // reads as 1.
    EXPECT_EQ(pc.mouse().Buttons(), engraved ? 0 : 1) << "engraved " << engraved;
  }
}

}  // namespace
