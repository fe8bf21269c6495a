/*
 * Plays scripted keys and mouse events against the Yes/No box and checks the answer, the state the
 * mouse is left in and the look of the buttons. The tests share one helper that requires the
 * script to be used up exactly: a box that waits on fails, and so does one that answers with input
 * left over.
 */
#include "editor/yes_no_box.h"

#include <gtest/gtest.h>

#include "editor/tests/editor_fixture.h"

namespace {

class YesNoBoxTest : public EditorFixture {
 protected:
  std::string Ask(const YesNoBox& box, const std::string& script) {
    Script(script);
    ShowMouseCursor(prog);
    std::string answer;
    try {
      AskSaveChanges(prog, box, "Save Changes ?", 11, answer);
    } catch (const machine::ScriptExhausted&) {
      // This failure does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "the box still waits after: " << script;
    }
    EXPECT_TRUE(host->Finished()) << "the box answered before: " << script;
    return answer;
  }
};

TEST_F(YesNoBoxTest, OnlyYAndNAnswerFromTheKeyboard) {
  struct Case {
    const char* script;
    const char* answer;
  };
  const Case cases[] = {
      {"key y\n", "Y"},
      {"key N\n", "N"},
      {"key Esc\nkey Enter\nkey x\nkey Y\n", "Y"},
  };
  for (const Case& c : cases) EXPECT_EQ(Ask(kJoinedButtonsBox, c.script), c.answer) << c.script;
}

TEST_F(YesNoBoxTest, APressStrictlyInsideAButtonAnswers) {
  struct Case {
    const YesNoBox& box;
    const char* script;
    const char* answer;
  };
  // A click that must be ignored is followed by n, which ends the wait; had the click itself
  // answered N, that key would be left over and fail the case. No starts at x 371 or 372, so the
  // first column inside it is 372 in the joined look and 373 in the separate one.
  const Case cases[] = {
      {kJoinedButtonsBox, "press 370 130\n", "Y"},  // answered while the button is down
      {kJoinedButtonsBox, "press 372 130\n", "N"},
      {kJoinedButtonsBox, "click 371 130\nkey n\n", "N"},  // the shared edge belongs to neither
      {kJoinedButtonsBox, "click 340 115\nclick 330 130\nkey n\n", "N"},
      {kJoinedButtonsBox, "click 340 130 right\nkey n\n", "N"},
      {kSeparateButtonsBox, "click 371 130\nkey n\n", "N"},
      {kSeparateButtonsBox, "click 373 130\n", "N"},
      {kSeparateButtonsBox, "click 340 117\n", "Y"},
  };
  for (const Case& c : cases) EXPECT_EQ(Ask(c.box, c.script), c.answer) << c.script;
}

TEST_F(YesNoBoxTest, TheSeparateLookReturnsOnlyOnceTheButtonIsUp) {
  EXPECT_EQ(Ask(kSeparateButtonsBox, "press 390 130\nwait 5\nrelease\n"), "N");
  EXPECT_EQ(pc.mouse().Buttons(), 0);
  EXPECT_FALSE(pc.mouse().PointerVisible());

  EXPECT_EQ(Ask(kJoinedButtonsBox, "press 340 130\n"), "Y");
  EXPECT_EQ(pc.mouse().Buttons(), 1) << "the joined look does not wait";
  EXPECT_TRUE(pc.mouse().PointerVisible());
}

TEST_F(YesNoBoxTest, TheChosenButtonIsDrawnPressed) {
  Ask(kJoinedButtonsBox, "key y\n");
  // Pressed: the dark grey edge on top, the light one below.
  EXPECT_EQ(int{pc.vga().Pixel(350, 116)}, 8);
  EXPECT_EQ(int{pc.vga().Pixel(390, 116)}, 12) << "No stays raised";
}

}  // namespace
