// The database files menu: Create, Open and Delete, and what each refuses.
#include <gtest/gtest.h>

#include "phonebook/phone_file.h"
#include "phonebook/tests/orba05_fixture.h"

namespace orba05_test {
namespace {

// Plays the files menu by key scripts and checks the result on the disk and on the screen. The
// constructor provides two databases, ORBAPHON.ZPD as the current one and OTHER.ZPD as the one to
// open, delete or collide with. ORBAPHON.DAT is the state that links the runs: Create and Open
// write the chosen name there, the next start reads it, and Delete refuses the database it names.
// A test may call Run several times on the same files.
class FilesMenu : public Orba05Scenario {
 protected:
  FilesMenu() {
    WriteDatabase({Named("Main")});
    WriteDatabase({Named("Other")}, "OTHER.ZPD");
  }
};

// The scripts depend on the menu's order: Open comes first, Create one Down below it and Delete
// two.
const char* const kOpen = "key F\nkey Enter\n";
const char* const kCreate = "key F\nkey Down\nkey Enter\n";
const char* const kDelete = "key F\nkey Down\nkey Down\nkey Enter\n";

TEST_F(FilesMenu, CreateMakesTheNewDatabaseCurrentWithItsBuiltInRecord) {
  Run(std::string(kCreate) + "type abc\nkey Enter\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("ORBAPHON.DAT"), "ABC.ZPD\r\n");
  EXPECT_EQ(Database("ABC.ZPD"), Bytes(BuiltInFirstRecord()));
  EXPECT_TRUE(Drawn("ABC.ZPD"));
  Run("key Esc\n");  // the next start opens it again
  EXPECT_TRUE(Drawn("ABC.ZPD"));
}

TEST_F(FilesMenu, CreateRefusesTakenAndBadNamesAndKeepsTheField) {
  struct Case {
    const char* typed;
    const char* message;
  };
  // The messages show the name in capitals with .ZPD added, even when the typed text already has a
  // dot or a path in it.
  for (const Case& c :
       {Case{"other", "OTHER.ZPD already exists !!"}, Case{"a.b", "A.B.ZPD is not a valid DOS filename !!"},
        Case{"..\\x", "..\\X.ZPD is not a valid DOS filename !!"},
        Case{"", ".ZPD is not a valid DOS filename !!"}}) {
    const std::string typing = *c.typed == '\0' ? "" : "type " + std::string(c.typed) + "\n";
    Run(kCreate + typing + "key Enter\nkey Esc\nkey Esc\n");
    EXPECT_TRUE(Drawn(c.message)) << c.typed;
    EXPECT_FALSE(SuiteFileExists("ORBAPHON.DAT")) << c.typed;
  }
  // The text stays for editing: the refused name is mended and taken.
  Run(std::string(kCreate) + "type other\nkey Enter\nkey End\ntype 2\nkey Enter\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("ORBAPHON.DAT"), "OTHER2.ZPD\r\n");
}

TEST_F(FilesMenu, OpenMakesThePickedDatabaseCurrent) {
  Run(std::string(kOpen) + "key Down\nkey Enter\nkey Esc\n");
  // Open writes the name padded to 12 characters, the length of a full 8.3 name, while Create
  // writes it without padding. The start has to accept both.
  EXPECT_EQ(ReadSuiteFile("ORBAPHON.DAT"), "OTHER.ZPD   \r\n");
  EXPECT_TRUE(Drawn("Other               "));
  Run("key Esc\n");
  EXPECT_TRUE(Drawn("OTHER.ZPD"));
}

// More databases than a 16-bit count holds: the lists open (they once asked for a vector of negative
// size) and a pick is taken.
TEST_F(FilesMenu, OpenAndDeleteListsTakeMoreThan32767Databases) {
  // With the two databases of the constructor this makes 32768, one more than a signed 16-bit
  // number can hold. Adding 100000 and cutting the first digit keeps the leading zeros: D00000 to
  // D32765.
  for (int i = 0; i < 32766; ++i) WriteSuiteFile("D" + std::to_string(100000 + i).substr(1) + ".ZPD", "");
  Run(std::string(kDelete) + "key Esc\nkey Esc\n");
  Run(std::string(kOpen) + "key Enter\nkey Esc\n");
  EXPECT_TRUE(SuiteFileExists("ORBAPHON.DAT"));
}

TEST_F(FilesMenu, DeleteRefusesTheCurrentDatabaseAndAsksForAnother) {
  Run(std::string(kDelete) + "key Enter\nkey Esc\nkey Esc\n");
  EXPECT_TRUE(Drawn("ORBAPHON.ZPD is currently open.  Cannot Delete !!"));
  EXPECT_TRUE(SuiteFileExists("ORBAPHON.ZPD"));

  // Esc and then N at the question leave the file in place; the next run answers Y and it is gone.
  Run(std::string(kDelete) + "key Down\nkey Enter\nkey Esc\nkey N\nkey Esc\n");
  EXPECT_TRUE(SuiteFileExists("OTHER.ZPD"));
  Run(std::string(kDelete) + "key Down\nkey Enter\nkey Y\nkey Esc\n");
  EXPECT_FALSE(SuiteFileExists("OTHER.ZPD"));
  EXPECT_EQ(Database(), Bytes(Named("Main")));
}

TEST_F(FilesMenu, DeleteRefusesTheDatabaseThatTheNameFileNames) {
  // Makes OTHER.ZPD the current database, so the refusal must follow the name file and not the
  // default name.
  WriteSuiteFile("ORBAPHON.DAT", "OTHER.ZPD\r\n");
  Run(std::string(kDelete) + "key Down\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_TRUE(Drawn("OTHER.ZPD is currently open.  Cannot Delete !!"));
  EXPECT_TRUE(SuiteFileExists("OTHER.ZPD"));
}

}  // namespace
}  // namespace orba05_test
