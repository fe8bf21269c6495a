// The first start of the phone book in an empty suite directory, and the files it finds there: the name
// file, the phone labels, the old dialer's file, a work file left by a stopped rewrite and the phone book
// directory of PHONPATH.DAT.
#include <gtest/gtest.h>

#include "phonebook/dialing_macros.h"
#include "phonebook/phone_file.h"
#include "phonebook/tests/orba05_fixture.h"

namespace orba05_test {
namespace {

// Starts the program on prepared directories and checks which files it creates, renames, repairs
// or leaves alone. FirstStart and UserFolders go through Run, often twice on the same files, so
// that the second start meets what the first one left. DatabaseFile instead calls the file
// functions directly on a PhoneBook, to check the record count, the list window and the phone
// labels by their numbers.
class FirstStart : public Orba05Scenario {};

std::string DefaultMacroBytes() {
  std::string bytes;
  for (int16_t n = 1; n <= 26; ++n) {
    // Only A and B have a text; C to Z are 30 blanks. '@' is the character before 'A', so n = 1
    // gives A and n = 26 gives Z. In all 26 records of 34 bytes make 884.
    std::string text = n == 1 ? "1-[B]" : n == 2 ? "212-" : "";
    text.resize(30, ' ');
    bytes += std::string("[") + static_cast<char>('@' + n) + "]=" + text;
  }
  return bytes;
}

TEST_F(FirstStart, WritesTheDefaultFilesAndShowsTheBuiltInRecord) {
  Run("key Esc\n");
  EXPECT_EQ(ReadSuiteFile("DIALER.IFO"), "ORBAPHON.ZPD\r\n");
  EXPECT_EQ(ReadSuiteFile("MACROS.DAT"), DefaultMacroBytes());
  EXPECT_EQ(ReadSuiteFile("MACROS.DAT").size(), 884u);
  EXPECT_EQ(Database(), Bytes(BuiltInFirstRecord()));
  EXPECT_EQ(FieldText(BuiltInFirstRecord(), PhoneField::kRecordId), "10001     ");
  EXPECT_TRUE(Drawn("  (bottom of file)  "));
  EXPECT_TRUE(Drawn("ORBAPHON.ZPD"));
  // The default name goes to DIALER.IFO alone; ORBAPHON.DAT stays absent as long as no database
  // has been chosen.
  EXPECT_FALSE(SuiteFileExists("ORBAPHON.DAT"));
}

TEST_F(FirstStart, ExistingFilesAreLeftAsTheyAre) {
  WriteSuiteFile("ORBAPHON.DAT", "WORK.ZPD    \r\n");
  // Far shorter than one 34-byte record: it is enough that the file exists for the defaults not to
  // be written.
  WriteSuiteFile("MACROS.DAT", "[A]=9");
  WriteDatabase({Named("Ann", "Lee")}, "WORK.ZPD");
  Run("key Esc\n");
  EXPECT_FALSE(SuiteFileExists("DIALER.IFO"));
  EXPECT_EQ(ReadSuiteFile("MACROS.DAT"), "[A]=9");
  EXPECT_EQ(Database("WORK.ZPD"), Bytes(Named("Ann", "Lee")));
  EXPECT_FALSE(SuiteFileExists("ORBAPHON.ZPD"));
  EXPECT_TRUE(Drawn("WORK.ZPD"));
}

TEST_F(FirstStart, PhoneBookDirectoryComesFromPhonPathWithAFinalBackslash) {
  WriteSuiteFile("PHONPATH.DAT", "C:\\PHONES\r\n");
  // Puts a file in PHONES so that the folder exists; the program reports a missing one and ends,
  // as the last test shows.
  WriteHostFile("PHONES/KEEP", "");
  WriteSuiteFile("PFIELDS.DAT", "Mobile\r\n");
  Run("key Esc\n");
  EXPECT_EQ(ReadHostFile("PHONES/ORBAPHON.ZPD"), Bytes(BuiltInFirstRecord()));
  EXPECT_EQ(ReadHostFile("PHONES/DIALER.IFO"), "ORBAPHON.ZPD\r\n");
  EXPECT_EQ(ReadHostFile("PHONES/MACROS.DAT").size(), 884u);
  EXPECT_FALSE(SuiteFileExists("ORBAPHON.ZPD"));
  EXPECT_TRUE(Drawn("C:\\PHONES\\ORBAPHON.ZPD"));
}

TEST_F(FirstStart, OldDialerFileIsRenamedOnceAndNeverStopsTheStart) {
  WriteSuiteFile("KDIALER.DAT", "old");
  Run("key Esc\n");
  EXPECT_EQ(ReadSuiteFile("KDIALER.FON"), "old");
  EXPECT_EQ(ReadSuiteFile("DIALER.DAT"), "KDIALER.FON\r\n");
  EXPECT_FALSE(SuiteFileExists("KDIALER.DAT"));

  // Both names taken: the rename cannot be made, both stay, the program runs.
  WriteSuiteFile("KDIALER.DAT", "older");
  // Removed so that its absence after the second start proves that a failed rename writes no new
  // DIALER.DAT.
  std::filesystem::remove(HostFile("ORBA/DIALER.DAT"));
  Run("key Esc\n");
  EXPECT_EQ(ReadSuiteFile("KDIALER.DAT"), "older");
  EXPECT_EQ(ReadSuiteFile("KDIALER.FON"), "old");
  EXPECT_FALSE(SuiteFileExists("DIALER.DAT"));
}

TEST_F(FirstStart, WorkFileOfAStoppedRewriteIsCleanedUp) {
  // The old database still there: the work file was not complete and goes.
  WriteDatabase({Named("Ann")});
  WriteSuiteFile("TMP.TMP", "partial");
  Run("key Esc\n");
  EXPECT_FALSE(SuiteFileExists("TMP.TMP"));
  EXPECT_EQ(Database(), Bytes(Named("Ann")));

  // The old database already removed: the work file was complete and takes its place.
  std::filesystem::remove(HostFile("ORBA/ORBAPHON.ZPD"));
  // Two records that differ from the built-in one, so a freshly created database could not pass
  // for the recovered one.
  WriteSuiteFile("TMP.TMP", Bytes({Named("Bo"), Named("Cy")}));
  Run("key Esc\n");
  EXPECT_FALSE(SuiteFileExists("TMP.TMP"));
  EXPECT_EQ(Database(), Bytes({Named("Bo"), Named("Cy")}));
}

class DatabaseFile : public Orba05Scenario {
 protected:
  DatabaseFile() : book(pc) {}
  PhoneBook book;
};

TEST_F(DatabaseFile, RecordCountRoundsTheLengthHalfToEven) {
  struct Case {
    int64_t length;
    int32_t count;
  };
  // Half a record is 151 bytes, and an exact half goes to the even neighbour: 0.5 gives 0, 2.5
  // gives 2, but 3.5 gives 4. One byte more, 152, already counts as a record.
  for (const Case& c :
       {Case{0, 0}, Case{150, 0}, Case{151, 0}, Case{152, 1}, Case{302, 1}, Case{302 * 3 + 150, 3},
        Case{302 * 3 + 151, 4}, Case{302 * 2 + 151, 2}, Case{302 * 100000, 100000}}) {
    EXPECT_EQ(RecordCountOf(c.length, kPhoneRecordSize), c.count) << c.length;
  }
}

TEST_F(DatabaseFile, OpenGivesCountTopAndRowsAndReadsAShortLastRecordAsZeros) {
  struct Case {
    int records;
    int32_t top;
    int16_t loaded;
  };
  // Set by hand because no program start fills in the database name and its directory here.
  book.DatabaseName = "ORBAPHON.ZPD";
  book.prog.settings.ProgramText = "C:\\ORBA\\";
  // The window holds 15 rows and opens on the end of the file: top is count - 14 but at least 1,
  // so 16 records start at 2 and 40 at 26.
  for (const Case& c : {Case{1, 1, 1}, Case{10, 1, 10}, Case{15, 1, 15}, Case{16, 2, 15}, Case{40, 26, 15}}) {
    std::vector<PhoneRecord> records;
    for (int i = 1; i <= c.records; ++i) records.push_back(Named("N" + std::to_string(i)));
    WriteDatabase(records);
    ASSERT_TRUE(OpenPhoneFile(book));
    LoadListWindow(book);
    EXPECT_EQ(book.window.count, c.records);
    EXPECT_EQ(book.window.top, c.top) << c.records;
    EXPECT_EQ(book.window.loaded, c.loaded) << c.records;
    EXPECT_EQ(TrimmedField(book.window.Row(1), PhoneField::kFirstName), "N" + std::to_string(c.top));
    // Closed before the next case writes the database anew and opens it again.
    ClosePhoneFile(book);
  }
  // 3.5 records: the half record counts and reads with zero bytes after its end.
  WriteSuiteFile("ORBAPHON.ZPD", Bytes({Named("A"), Named("B"), Named("C")}) + "Dee" + std::string(148, ' '));
  ASSERT_TRUE(OpenPhoneFile(book));
  LoadListWindow(book);
  EXPECT_EQ(book.window.count, 4);
  EXPECT_EQ(Bytes(book.window.Row(4)), "Dee" + std::string(148, ' ') + std::string(151, '\0'));
  ClosePhoneFile(book);
}

TEST_F(DatabaseFile, PhoneLabelsAreEightCharactersRightAligned) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no PFIELDS.DAT
    const char* label1;
    const char* label2;
  };
  // A missing file gives Home and Work, but a file with one label leaves the second blank. Blanks
  // around a label are cut first; then it is shortened to 8 characters or filled up on the left. A
  // comma separates labels as a line end does.
  for (const Case& c : {Case{"missing", nullptr, "    Home", "    Work"},
                        Case{"one field", "Mobile\r\n", "  Mobile", "        "},
                        Case{"long and short", "Headquarters\r\nFax\r\n", "Headquar", "     Fax"},
                        Case{"blanks around", "  Car  ,Pager\r\n", "     Car", "   Pager"}}) {
    std::filesystem::remove(HostFile("ORBA/PFIELDS.DAT"));
    if (c.file != nullptr) WriteSuiteFile("PFIELDS.DAT", c.file);
    std::string label1, label2;
    ReadPhoneLabels(book, label1, label2);
    EXPECT_EQ(label1, c.label1) << c.name;
    EXPECT_EQ(label2, c.label2) << c.name;
  }
}

}  // namespace
}  // namespace orba05_test

namespace orba05_test {
namespace {

class UserFolders : public Orba05Scenario {};

TEST_F(UserFolders, LowerCaseHostNamesAreTheDatabaseAndItsFiles) {
  WriteSuiteFile("orbaphon.dat", "home.zpd\r\n");
  WriteSuiteFile("home.zpd", Bytes({Named("Ann")}));
  // Deletes the only record, which forces a rewrite; the emptied database then holds the built-in
  // record.
  Run("key Up\nkey E\nkey Y\nkey Esc\n");
  // The rewritten database keeps its host name.
  EXPECT_FALSE(SuiteFileExists("HOME.ZPD"));
  EXPECT_EQ(ReadSuiteFile("home.zpd"), Bytes(BuiltInFirstRecord()));
}

TEST_F(UserFolders, PhoneBookDirectoryThatIsNotThereIsReportedAndTheProgramEnds) {
  WriteSuiteFile("PHONPATH.DAT", "C:\\NOWHERE\r\n");
  // The script has no keys, so the program must not wait for one after its message.
  Run("");  // ends by itself after the message
  EXPECT_TRUE(Drawn("Cannot open C:\\NOWHERE\\ORBAPHON.ZPD !!"));
}

}  // namespace
}  // namespace orba05_test
