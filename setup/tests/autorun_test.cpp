// AUTORUN.DAT from the auto-run page: the blank slot, the four edited fields, and the four kept.
#include <gtest/gtest.h>

#include "setup/tests/orba02_fixture.h"

namespace orba02_test {
namespace {

class AutoRun : public Orba02Scenario {};

TEST_F(AutoRun, SaveWithoutAFileWritesTheBlankSlot) {
  Run("key A\nkey S\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("AUTORUN.DAT"), "\"\",\"C:\",\"\",\"\",\"B\",\"qsfvlc\",\"\",\"\"\r\n");
}

TEST_F(AutoRun, EditedFieldsAreTrimmedAndTheOthersKept) {
  // The fourth field starts empty, and the entry has no "C:", "B" or "qsfvlc" in it, so a kept
  // field can't be mistaken for a default of the blank slot.
  WriteSuiteFile("AUTORUN.DAT", "\"Mail\",\"D:\",\"NET\",\"\",\"X\",\"fdb\",\"Sure?\",\"\"\r\n");
  // Three Enters pass the first three edited fields unchanged. MAIL.EXE is typed with a blank
  // after it, which must be gone from the file.
  Run("key A\nkey E\nkey Enter\nkey Enter\nkey Enter\ntype MAIL.EXE \nkey Enter\nkey S\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("AUTORUN.DAT"),
            "\"Mail\",\"D:\",\"NET\",\"MAIL.EXE\",\"X\",\"fdb\",\"Sure?\",\"\"\r\n");
  EXPECT_TRUE(Drawn("Auto Execution Application"));
}

TEST_F(AutoRun, EscKeepsTheFileDeleteRemovesIt) {
  const std::string entry = "\"Mail\",\"D:\",\"NET\",\"GO\",\"B\",\"qsfvlc\",\"\",\"\"\r\n";
  WriteSuiteFile("AUTORUN.DAT", entry);
  // The typed X must be dropped on Esc, and Tab during editing must not write END.DAT.
  Run("key A\nkey E\ntype X\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Tab\nkey F1\nkey Esc\nkey "
      "Esc\n");
  EXPECT_EQ(ReadSuiteFile("AUTORUN.DAT"), entry);
  EXPECT_FALSE(SuiteFileExists("END.DAT"));
  Run("key A\nkey d\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("AUTORUN.DAT"));
  // A second delete finds no file and must still end normally.
  Run("key A\nkey D\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("AUTORUN.DAT"));
}

}  // namespace
}  // namespace orba02_test
