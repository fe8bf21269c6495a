// PHONPATH.DAT and NOTEPATH.DAT: the question, the current path shown, and every way out but a
// completed choice leaving the file as it was.
#include <gtest/gtest.h>

#include "setup/tests/orba02_fixture.h"

namespace orba02_test {
namespace {

class DataPaths : public Orba02Scenario {};

TEST_F(DataPaths, NoAndEscInTheDriveWindowLeaveTheFile) {
  const struct {
    const char* item;
    const char* file;
    const char* question;
  } pages[] = {{"M", "PHONPATH.DAT", "Set Default Phonebook Path ?"},
               {"N", "NOTEPATH.DAT", "Set Default Calendar Path ?"}};
  for (const auto& page : pages) {
    Run(std::string("key ") + page.item + "\nkey N\nkey Esc\n");
    EXPECT_TRUE(Drawn(page.question));
    EXPECT_FALSE(Drawn("Current Path:"));
    EXPECT_FALSE(SuiteFileExists(page.file));

    WriteSuiteFile(page.file, "\"D:\\WORK\"\r\n");
    Run(std::string("key ") + page.item + "\nkey n\nkey Esc\n");
    EXPECT_TRUE(Drawn("Current Path:"));
    EXPECT_TRUE(Drawn("D:\\WORK"));
    Run(std::string("key ") + page.item + "\nkey Y\nkey Esc\nkey Esc\n");
    EXPECT_EQ(ReadSuiteFile(page.file), "\"D:\\WORK\"\r\n") << page.file;
  }
}

TEST_F(DataPaths, TheQuestionIgnoresEscAndTabLogsOff) {
  Run("key M\nkey Esc\nkey Tab\n");
  EXPECT_TRUE(SuiteFileExists("END.DAT"));
  EXPECT_FALSE(SuiteFileExists("PHONPATH.DAT"));
}

}  // namespace
}  // namespace orba02_test
