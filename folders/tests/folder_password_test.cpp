// Operation G run headless: the folder's password file written with the scrambled password, or deleted.
#include "folders/folder_password.h"

#include <gtest/gtest.h>

#include "folders/tests/orba01_fixture.h"

namespace orba01_test {
namespace {

// Checks how the password file's name is derived and what answering the protection question does
// to that file. The name keeps what stands before the first dot, so A.B.C gives A.PAS, and a name
// without a dot keeps nothing and gives PAS. The scenarios start from an unprotected folder,
// answer by key or click, and compare the stored line byte for byte.
TEST(FolderPasswordFile, IsTheNameUpToItsFirstDotThenPas) {
  struct Case {
    const char* fileName;
    const char* passwordFile;
  };
  for (const Case& c : {Case{"FOLDER01.DAT", "FOLDER01.PAS"}, Case{"TOOLS", "PAS"}, Case{"A.B.C", "A.PAS"},
                        Case{"FOLDER.", "FOLDER.PAS"}}) {
    EXPECT_EQ(FolderPasswordFile(c.fileName), c.passwordFile) << c.fileName;
  }
}

class FolderPasswordTest : public Orba01Scenario {
 protected:
  FolderPasswordTest() {
    WriteSuiteFile("FOLDER01.DAT", FolderText("Office"));
    Request("FOLDER01.DAT", 0);
  }
};

// Each character is raised by its position and the result is reversed: in "abc", a+1 is b, b+2 is
// d and c+3 is f, stored as "fdb". An empty password still writes a file, with one empty line.
TEST_F(FolderPasswordTest, YesWritesTheScrambledPassword) {
  struct Case {
    const char* typed;  // the keys of one entry, given twice
    std::string stored;
  };
  const Case cases[] = {
      {"type abc\nkey Enter\n", "fdb\r\n"},
      {"key Enter\n", "\r\n"},              // an empty password
      {"type !a\nkey Enter\n", "c\"\r\n"},  // "!" may lead a password file's line
      {"type abcd\nkey Backspace\nkey Enter\n", "fdb\r\n"},
      {"key Space\nkey Left\ntype ab\nkey Enter\n", "db\r\n"},  // blanks and extended keys are ignored
  };
  for (const Case& c : cases) {
    // The entry is given twice because the program asks for the password a second time. Each case
    // overwrites the file of the one before.
    Run(std::string("key g\nkey y\n") + c.typed + c.typed + "key Esc\n");
    EXPECT_EQ(ReadSuiteFile("FOLDER01.PAS"), c.stored) << c.typed;
  }
  // Run makes a new host each time, so this counts the beeps of the last case, where the ignored
  // keys must stay silent.
  EXPECT_EQ(host->Beeps(), 0);
}

TEST_F(FolderPasswordTest, ClickOnYesAsksForThePassword) {
  // Here x+1 is y and y+2 is the brace, reversed to "{y".
  Run("key G\nwait 3\nclick 430 225\ntype xy\nkey Enter\ntype xy\nkey Enter\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("FOLDER01.PAS"), "{y\r\n");
  EXPECT_TRUE(Drawn("Password Protect This Folder ?"));
}

// The first No finds no file to delete and must still return to the menu. The second answer is a
// click, on a folder that is now protected.
TEST_F(FolderPasswordTest, NoDeletesThePasswordFile) {
  Run("key G\nkey N\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("FOLDER01.PAS")) << "an unprotected folder stays so";
  WriteSuiteFile("FOLDER01.PAS", "fdb\r\n");
  Run("key G\nwait 3\nclick 470 225\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("FOLDER01.PAS"));
}

TEST_F(FolderPasswordTest, FolderNameWithoutADotGetsThePasswordFilePas) {
  WriteSuiteFile("FOLDER", FolderText("Plain"));
  Request("FOLDER", 0);
  Run("key G\nkey Y\ntype abc\nkey Enter\ntype abc\nkey Enter\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("PAS"), "fdb\r\n");
}

}  // namespace
}  // namespace orba01_test
