// The start-up option files: the flags written on No and deleted on Yes, the blanking delay, the opening
// folder and the logo text.
#include <gtest/gtest.h>

#include "setup/tests/orba02_fixture.h"

namespace orba02_test {
namespace {

class StartupOptions : public Orba02Scenario {};

TEST_F(StartupOptions, FlagsAreWrittenOnceOnNoAndDeletedOnYes) {
  const struct {
    const char* item;
    const char* file;
    const char* content;
  } pages[] = {{"D", "NOTREE.DAT", "Do not update directory file at startup.\r\n"},
               {"H", "IFLOGO.DAT", "No Logo\r\n"},
               {"I", "NOSORT.DAT", "No Folder or Application Sorting\r\n"},
               {"E", "NOBLANK.DAT", "No Screen Blanking\r\n"}};
  for (const auto& page : pages) {
    const std::string item = std::string("key ") + page.item + "\n";
    // No is answered twice, once in each case, and the file must still hold its line a single
    // time.
    Run(item + "key N\n" + item + "key n\nkey Esc\n");
    EXPECT_EQ(SuiteFileOrNone(page.file), page.content) << page.item;
    // Yes on item E goes on to ask for the blanking delay, so that page needs one more Enter than
    // the others.
    Run(item + (std::string(page.item) == "E" ? "key Y\nkey Enter\n" : "key Y\n") + "key Esc\n");
    EXPECT_FALSE(SuiteFileExists(page.file)) << page.item;
  }
}

TEST_F(StartupOptions, BlankingDelay) {
  const struct {
    const char* keys;
    // The field opens with 30, and Esc stores it just as Enter does. Two Dels empty the field,
    // which is stored as 1.
    const char* stored;
  } cases[] = {{"key Enter\n", " 30 \r\n"},
               {"key Esc\n", " 30 \r\n"},
               {"key Del\nkey Del\nkey Enter\n", " 1 \r\n"},
               {"key Del\nkey Del\ntype 120\nkey Enter\n", " 120 \r\n"}};
  for (const auto& c : cases) {
    // Without this a case would start from the delay stored by the case before it.
    std::filesystem::remove(HostFile("ORBA/TIME.DAT"));
    // The flag is put back for each case, so that its removal by Yes is tested every time.
    WriteSuiteFile("NOBLANK.DAT", "No Screen Blanking\r\n");
    Run(std::string("key E\nkey Y\n") + c.keys + "key Esc\n");
    EXPECT_EQ(SuiteFileOrNone("TIME.DAT"), c.stored) << c.keys;
    EXPECT_FALSE(SuiteFileExists("NOBLANK.DAT"));
  }
  // No keeps the delay.
  Run("key E\nkey N\nkey Esc\n");
  EXPECT_EQ(SuiteFileOrNone("TIME.DAT"), " 120 \r\n");
}

TEST_F(StartupOptions, OpeningFolderOneToEightyOnly) {
  // 0 and 99 lie outside 1 to 80, so the 7 already in the file must survive them, while the limit
  // 80 itself is taken.
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"0", "7\r\n"}, {"99", "7\r\n"}, {"12", "12\r\n"}, {"80", "80\r\n"}, {"41", "41\r\n"}};
  for (const auto& c : cases) {
    WriteSuiteFile("OPENMODE.DAT", "7\r\n");
    Run(std::string("key F\nkey N\nkey Del\ntype ") + c.typed + "\nkey Enter\nkey Esc\n");
    EXPECT_EQ(SuiteFileOrNone("OPENMODE.DAT"), c.stored) << c.typed;
  }
  // The file still holds 41 from the last case, yet Enter alone stores 1: the field opens with 1,
  // not with the stored folder. That 1 is what the Del in the loop removes.
  Run("key F\nkey N\nkey Enter\nkey Esc\n");
  EXPECT_EQ(SuiteFileOrNone("OPENMODE.DAT"), "1\r\n");
  Run("key F\nkey Y\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("OPENMODE.DAT"));
}

TEST_F(StartupOptions, LogoIsFourLinesOfTwentyTwo) {
  WriteSuiteFile("LOGO.DAT", "ORBA\r\nis here, and longer than the logo\r\n");
  Run("key G\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("LOGO.DAT"), "ORBA\r\nis here, and longer than the logo\r\n");

  // Up from line 1 is line 4; PgDn stays on the line.
  Run("key G\nkey Up\nkey PgDn\ntype END\nkey Tab\nkey Esc\n");
  const std::string blank(22, ' ');
  EXPECT_EQ(ReadSuiteFile("LOGO.DAT"), "ORBA                  \r\nis here, and longer th\r\n" + blank +
                                           "\r\n" + "END                   \r\n");
  EXPECT_FALSE(SuiteFileExists("END.DAT"));
}

}  // namespace
}  // namespace orba02_test
