// The module password files: the scrambled password written on Yes, the file deleted on No.
#include <gtest/gtest.h>

#include "setup/tests/orba02_fixture.h"

namespace orba02_test {
namespace {

class ModulePasswords : public Orba02Scenario {};

TEST_F(ModulePasswords, YesStoresTheScrambledPasswordNoDeletesIt) {
  Run("key C\nkey C\nkey Y\ntype pw\nkey Enter\ntype pw\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_EQ(SuiteFileOrNone("SETUP.PAS"), "yq\r\n");
  Run("key C\nkey C\nkey N\nkey Esc\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("SETUP.PAS"));
}

TEST_F(ModulePasswords, AnEmptyPasswordIsAnEmptyLineAndEachRowHasItsFile) {
  const struct {
    const char* key;
    const char* file;
  } rows[] = {{"A", "MASTER.PAS"}, {"B", "ESC.PAS"},  {"D", "EDIT.PAS"},    {"E", "APP1.PAS"},
              {"F", "APP2.PAS"},   {"G", "APP3.PAS"}, {"h", "FUNCTION.PAS"}};
  for (const auto& row : rows) {
    Run(std::string("key C\nkey ") + row.key + "\nkey Y\nkey Enter\nkey Enter\nkey Esc\nkey Esc\n");
    EXPECT_EQ(SuiteFileOrNone(row.file), "\r\n") << row.key;
  }
  // Letters after H do nothing.
  Run("key C\nkey I\nkey O\nkey Esc\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("SETUP.PAS"));
}

}  // namespace
}  // namespace orba02_test
