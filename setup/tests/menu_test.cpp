// The set-up menu: how the program ends, and the keys and clicks that choose a page.
#include <gtest/gtest.h>

#include "setup/tests/orba02_fixture.h"

namespace orba02_test {
namespace {

class Menu : public Orba02Scenario {};

TEST_F(Menu, EscEndsWithoutEndDatAndTabLogsOff) {
  Run("key Esc\n");
  EXPECT_FALSE(SuiteFileExists("END.DAT"));
  EXPECT_TRUE(Drawn("Setup/Configuration Utility"));
  EXPECT_TRUE(Drawn(">- Setup Modem & Printer Parameters         "));

  Run("key Tab\n");
  EXPECT_TRUE(SuiteFileExists("END.DAT"));
}

TEST_F(Menu, WithoutOrbaVerTheProgramEndsAtOnce) {
  std::filesystem::remove(HostFile("ORBA/ORBAVER.DAT"));
  Run("");
  EXPECT_FALSE(Drawn("Setup/Configuration Utility"));
}

TEST_F(Menu, LettersInEitherCaseAndClicksChooseIgnoredKeysDoNot) {
  // o (lower case) opens the modem page, whose Esc leaves it; P, a digit and F5 do nothing on the menu.
  Run("key P\nkey 7\nkey F5\nkey o\nkey Esc\nkey Esc\n");
  EXPECT_TRUE(Drawn("Setup Modem & Printer Parameters"));
  EXPECT_FALSE(SuiteFileExists("CONFIG.DAT"));

  // A click on the fifteenth row (k = 14: y between 384 and 400) opens the same page.
  Run("click 300 392\nkey F1\nkey Esc\n");
  EXPECT_TRUE(SuiteFileExists("CONFIG.DAT"));

  // A right click there does nothing.
  std::filesystem::remove(HostFile("ORBA/CONFIG.DAT"));
  Run("click 300 392 right\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("CONFIG.DAT"));
}

}  // namespace
}  // namespace orba02_test
