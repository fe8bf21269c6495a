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

// A drive with more directories than a 16-bit count holds: the last one can still be picked.
TEST_F(DataPaths, TheLastOfMoreThan32767DirectoriesIsWritten) {
  std::string tree = "C:\\\r\n";
  for (int i = 0; i < 40000; ++i) {
    const std::string number = std::to_string(100000 + i).substr(1);
    tree += "C:\\D" + number + "\r\n";
  }
  WriteSuiteFile("CDIRTREE.001", tree);
  Run("key M\nkey Y\nkey Down\nkey Down\nkey Enter\nkey End\nkey Enter\nkey Esc\n");
  EXPECT_EQ(SuiteFileOrNone("PHONPATH.DAT"), "\"C:\\D39999\"\r\n");
}

TEST_F(DataPaths, TheQuestionIgnoresEscAndTabLogsOff) {
  Run("key M\nkey Esc\nkey Tab\n");
  EXPECT_TRUE(SuiteFileExists("END.DAT"));
  EXPECT_FALSE(SuiteFileExists("PHONPATH.DAT"));
}

}  // namespace
}  // namespace orba02_test
