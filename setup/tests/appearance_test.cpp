// FONTTYPE.DAT, FONTCOLR.DAT and BACKGRND.DAT from the appearance pages, each choice written at once.
#include <gtest/gtest.h>

#include "setup/tests/orba02_fixture.h"

namespace orba02_test {
namespace {

class Appearance : public Orba02Scenario {
 protected:
  // Copies of FONT4.FNT supply fonts 1 to 3, so the tests can choose them without caring what a
  // font looks like.
  Appearance() {
    for (const char* font : {"FONT1.FNT", "FONT2.FNT", "FONT3.FNT"})
      WriteSuiteFile(font, ReadSuiteFile("FONT4.FNT"));
  }
};

TEST_F(Appearance, AFontIsChosenOnlyWhenItsFileExists) {
  // G has no font file here, so nothing is written. The first Esc leaves the page and the second
  // ends the program at the menu.
  Run("key J\nkey G\nkey Esc\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("FONTTYPE.DAT"));
  EXPECT_TRUE(Drawn(">- This is the font style found in FONT4.FNT"));
  EXPECT_FALSE(Drawn(">- This is the font style found in FONT5.FNT"));

  // The small "c" counts as "C", the third letter, hence the 3.
  Run("key J\nkey c\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("FONTTYPE.DAT"), " 3 \r\n");
  EXPECT_TRUE(Drawn("Current font file, FONT3.FNT"));
}

TEST_F(Appearance, FontColourLettersWriteTheirNumber) {
  Run("key K\nkey O\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("FONTCOLR.DAT"), " 15 \r\n");
  // The second choice replaces the first, so B's 2 is left.
  Run("key K\nkey A\nkey B\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("FONTCOLR.DAT"), " 2 \r\n");
}

TEST_F(Appearance, BackgroundLettersAndTheTintStepWriteBothValues) {
  Run("key L\nkey A\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("BACKGRND.DAT"), " 0 \r\n 0 \r\n");
  Run("key L\nkey I\nkey T\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("BACKGRND.DAT"), " 8 \r\n 1 \r\n");

  // Ten steps come back round to where they started.
  std::string tens;
  for (int i = 0; i < 10; ++i) tens += "key t\n";
  Run("key L\n" + tens + "key Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("BACKGRND.DAT"), " 8 \r\n 1 \r\n");
}

// The tint 9 is tried as well as 12 and -3, and the background 5 has to survive the step.
TEST_F(Appearance, ATintOutOfRangeStepsToZero) {
  for (const char* tint : {" 9 ", " 12 ", "-3 "}) {
    WriteSuiteFile("BACKGRND.DAT", std::string(" 5 \r\n") + tint + "\r\n");
    Run("key L\nkey T\nkey Esc\nkey Esc\n");
    EXPECT_EQ(ReadSuiteFile("BACKGRND.DAT"), " 5 \r\n 0 \r\n") << tint;
  }
}

}  // namespace
}  // namespace orba02_test
