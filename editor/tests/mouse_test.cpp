/*
 * Drives the framed editor with scripted mouse input and checks the resulting state. The harness
 * draws the text from screen row 4 and column 2, with the ruler on row 3, the status on row 29 and
 * the vertical bar in column 80. Clicks are given as cells and turned into pixels by Cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/tests/edit_harness.h"

namespace {

using Lines = std::vector<std::string>;

// The pixel at the middle of a text cell (row and column from 1), as script coordinates.
std::string Cell(int row, int column) {
  return std::to_string((column - 1) * 8 + 4) + " " + std::to_string((row - 1) * 16 + 8);
}

class MouseTest : public EditHarness {};

TEST_F(MouseTest, AClickInTheTextMovesTheCursorThere) {
  Load({"one", "two", "three"});
  // Cell row 6 is the third text row and cell column 10 is text column 9.
  Edit("click " + Cell(6, 10) + "\nkey Esc\n");
  EXPECT_EQ(state.CursorLine, 3);
  EXPECT_EQ(state.CursorCol, 9);
  EXPECT_EQ(keys.front(), edit_key::kPointer);
  EXPECT_EQ(Status(), "   3:  9");
}

TEST_F(MouseTest, HotZonesEndTheStepWithTheirKey) {
  editor.profile.hotZones.push_back({569, 6, 635, 27, std::string{'\0', 59}});
  Load({"text"});
  Edit("click 600 15\npress 20 15\n");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], std::string({'\0', 59}));
  EXPECT_EQ(keys[1], "\x1B") << "the Esc zone ends the run";
}

TEST_F(MouseTest, AClickOnTheStatusNumbersPagesLeft) {
  // End puts the cursor in column 102; the click takes it one window width of 78 back, to 24.
  Load({std::string(99, 'a') + "Z"});
  Edit("key End\nclick " + Cell(29, 2) + "\nkey Esc\n");
  EXPECT_EQ(state.LeftCol, 1);
  EXPECT_EQ(state.CursorCol, 24);
}

TEST_F(MouseTest, ArrowsOfTheVerticalBarScrollByOneLine) {
  Lines text;
  for (int i = 1; i <= 60; ++i) text.push_back("line " + std::to_string(i));
  Load(text);
  Edit("click " + Cell(28, 80) + "\nkey Esc\n");
  EXPECT_EQ(state.TopLine, 2);
  EXPECT_EQ(state.CursorLine, 2) << "the cursor stays in the window";
}

TEST_F(MouseTest, DraggingInTheTextMarksABlock) {
  Load({"abcdefgh", "ijklmnop"});
  Edit("press " + Cell(4, 2) + "\nmove " + Cell(5, 6) + "\nwait 10\nrelease\nkey F3\nkey Esc\n");
  EXPECT_EQ(state.BlockTop, 1);
  EXPECT_EQ(state.BlockBottom, 2);
  EXPECT_EQ(editor.clipboard.buffer, "abcdijkl");
}

TEST_F(MouseTest, DraggingTheMarginMarkerRewrapsTheText) {
  Load({"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj", "short"});
  // Margin 60 has its marker in cell column 61. At 40 the first eight words, 39 characters, stay;
  // the rest is joined to "short", which does not start a paragraph.
  Edit("press " + Cell(3, 61) + "\nmove " + Cell(3, 41) + "\nwait 10\nrelease\nkey Esc\n", 60);
  EXPECT_EQ(state.Margin, 40);
  EXPECT_EQ(Text(), (Lines{"aaaa bbbb cccc dddd eeee ffff gggg hhhh", "iiii jjjj short"}));
  EXPECT_EQ(state.Modified, -1);
}

TEST_F(MouseTest, TheMarginMarkerStopsAtTen) {
  Load({"text"});
  // Cell column 4 would mean margin 3, below the lowest one allowed.
  Edit("press " + Cell(3, 61) + "\nmove " + Cell(3, 4) + "\nwait 10\nrelease\nkey Esc\n", 60);
  EXPECT_EQ(state.Margin, 10);
}

TEST_F(MouseTest, RightOfTheThumbWithAWideMarginGoesBackToColumnOne) {
  Load({"text"});
  Edit("key End\nclick " + Cell(29, 50) + "\nkey Esc\n", 77);
  EXPECT_EQ(state.LeftCol, 1);
  EXPECT_EQ(state.CursorCol, 1);
}

}  // namespace
