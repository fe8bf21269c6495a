// The query: matching by form, the printed list and the labels byte for byte, the page breaks, a found
// record edited and saved, and the printer opened only when something is printed.
#include <gtest/gtest.h>

#include "phonebook/profile.h"
#include "phonebook/query_print.h"
#include "phonebook/tests/orba05_fixture.h"

namespace orba05_test {
namespace {

// Runs the query from key scripts over small databases and compares what reaches the printer file,
// the screen and the database. A script opens the query, chooses the printed list, labels or
// screen, fills in the form and starts the search with F1. The expected printer text is built from
// lines ended by CR LF, with the readiness probe put in where a printing begins. The page breaks
// are tested apart from this, on a QueryPrinter without a database.
const std::string kRule(79, '-');

// The second address line and the state are left out on purpose, so the expected texts also show
// how empty parts are printed.
PhoneRecord Full() {
  return Record({{PhoneField::kFirstName, "Ann"},
                 {PhoneField::kLastName, "Lee"},
                 {PhoneField::kAddress1, "12 Pier Road"},
                 {PhoneField::kCity, "Oslo"},
                 {PhoneField::kZip, "0150"},
                 {PhoneField::kPhone1, "555-0100"},
                 {PhoneField::kCountry, "Norway"},
                 {PhoneField::kComment, "friend"}});
}

// The last line gets its CR LF too, so results can be joined without adding anything between them.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class Query : public Orba05Scenario {
 protected:
  std::string Printed() const { return ReadSuiteFile("LPT1.OUT"); }
};

TEST_F(Query, EmptyQueryPrintsEveryRecordAsABlock) {
  WriteDatabase({Full(), Named("Bo")});
  // Nothing is typed into the form before F1, and a form without text matches both records.
  Run("key Q\nkey P\nkey F1\nwait 50\nkey Esc\n");
  // Each block follows the printer's readiness probe, a blank and a backspace.
  const std::string probe = " \b";
  // After the two blank lines at the top, a block is the rule and eight lines, nine in all. Empty
  // fields keep their lines here, unlike on the labels, and the home number is padded so that
  // "Work:" stands in the same column with or without it.
  EXPECT_EQ(Printed(), Lines({"",
                              "",
                              probe + kRule,
                              "Ann",
                              "Lee",
                              "12 Pier Road",
                              "",
                              "Oslo,     0150",
                              "Norway",
                              "Phone -     Home: 555-0100                 Work:",
                              "friend",
                              probe + kRule,
                              "Bo",
                              "",
                              "",
                              "",
                              ",     ",
                              "",
                              "Phone -     Home:                          Work:",
                              ""}));
}

TEST_F(Query, FieldsMatchAnywhereInAnyCaseAndAllTogether) {
  const PhoneRecord smith = Named("Al", "Smith"), schmitt = Named("Cy", "Schmitt"), lee = Named("Di", "Lee");
  struct Case {
    const char* name;
    const char* keys;  // in the query form, from the first name
    std::vector<std::string> firstNames;
  };
  // Typed "MIT" finds both Smith and Schmitt, in database order. Adding "c" for the first name
  // drops Al, because both fields must match.
  for (const Case& c : {Case{"letters in the last name", "key Down\ntype MIT\n", {"Al", "Cy"}},
                        Case{"two fields together", "type c\nkey Down\ntype mit\n", {"Cy"}},
                        Case{"nothing matches", "type zz\n", {}}}) {
    WriteDatabase({smith, lee, schmitt});
    // The printer file may still hold the text of the earlier cases, so its size before the run
    // marks where this case's output starts.
    const size_t before = Printed().size();
    Run(std::string("key Q\nkey P\n") + c.keys + "key F1\nwait 50\nkey Esc\n");
    std::vector<std::string> names;
    const std::string printed = Printed().substr(before);
    for (size_t at = printed.find(kRule); at != std::string::npos; at = printed.find(kRule, at + 1)) {
      // The rule's 79 dashes and its CR LF make 81 characters, so the first name starts at at +
      // 81. Two characters suffice because the first names in this test have two letters.
      names.push_back(printed.substr(at + 81, 2));
    }
    EXPECT_EQ(names, c.firstNames) << c.name;
  }
}

TEST_F(Query, LabelsAfterTestLabelsAsManyAsAskedFor) {
  const PhoneRecord noAddress = Record({{PhoneField::kFirstName, "Bo"}, {PhoneField::kCity, "Rome"}});
  WriteDatabase({Full(), noAddress});
  // Y prints a pair of test labels, N declines more of them, and 2 is the number of copies for a
  // matching record.
  Run("key Q\nkey L\nkey Y\nkey N\ntype 2\nkey Enter\nkey F1\nwait 50\nkey Esc\n");
  const std::vector<std::string> test = {"FirstName LastName",
                                         "Address Line Number #1",
                                         "Address Line Number #2",
                                         "City,      State       Zip",
                                         "Country",
                                         ""};
  // A label takes six lines whatever it holds, to stay in step with the label sheet. Empty address
  // lines are closed up and the blank lines go to the end, so Bo's city follows directly on the
  // name.
  const std::vector<std::string> ann = {"Ann Lee", "12 Pier Road", "Oslo,    0150", "Norway", "", ""};
  const std::vector<std::string> bo = {"Bo ", "Rome,    ", "", "", "", ""};
  const std::string probe = " \b";  // the printer's readiness probe before each printing
  std::string expected =
      probe + Lines(test) + Lines(test) + probe + Lines(ann) + Lines(ann) + probe + Lines(bo) + Lines(bo);
  EXPECT_EQ(Printed(), expected);
}

TEST_F(Query, NoLabelsForZeroOrAWordButTheMatchesAreStillGoneThrough) {
  WriteDatabase({Full()});
  Run("key Q\nkey L\nkey N\ntype 0\nkey Enter\nkey F1\nwait 50\nkey Esc\n");
  // With 0 copies the match is still processed, which is why the probe is sent although no label
  // follows.
  EXPECT_EQ(Printed(), " \b");  // the readiness probe alone
  EXPECT_TRUE(Drawn("Printing. Please Wait !!"));
}

TEST_F(Query, ScreenShowsEachMatchAndSavesAnEditedOneInItsPlace) {
  WriteDatabase({Named("Al", "Smith"), Named("Ann", "Lee"), Named("Bo", "Lee")});
  Run("key Q\nkey S\nkey Down\ntype lee\nkey F1\nkey N\nkey Esc\nkey Esc\n");
  EXPECT_TRUE(Drawn("Record Number #"));
  EXPECT_TRUE(Drawn(" 2"));
  EXPECT_TRUE(Drawn(" 3"));
  EXPECT_TRUE(Drawn(" End Of File "));
  EXPECT_FALSE(SuiteFileExists("LPT1.OUT"));

  // The typed J replaces the first letter rather than being inserted, so "Ann" becomes "Jnn".
  Run("key Q\nkey S\nkey Down\ntype lee\nkey F1\nkey E\ntype J\nkey F1\nwait 50\nkey Esc\n");
  PhoneRecord saved;
  // Saving from the form stores the editable fields blank-padded, so fields that were zero bytes
  // become blanks; the remaining fields keep their zeros.
  for (int k = 0; k < kEditableFields; ++k) SetField(saved, EditableField(k), "");
  SetField(saved, PhoneField::kFirstName, "Jnn");
  SetField(saved, PhoneField::kLastName, "Lee");
  EXPECT_EQ(Database(), Bytes({Named("Al", "Smith"), saved, Named("Bo", "Lee")}));
}

TEST_F(Query, PrinterThatCannotBeOpenedIsReported) {
  // The 7 on the sixth line selects the printer that the message names as LPT7.
  WriteSuiteFile("CONFIG.DAT", "2\r\n2400\r\nATDT\r\n;H1M1\r\nATH\r\n7\r\n66\r\n");
  WriteDatabase({Full()});
  Run("key Q\nkey P\nkey F1\nwait 50\nkey Esc\n");
  EXPECT_TRUE(Drawn("Printer LPT7 cannot be used !!"));
}

TEST(PageBreaks, ABlockThatWouldNotFitStartsANewPage) {
  struct Case {
    int16_t pageLength;
    std::vector<int> blanksBeforeBlock;  // for the blocks 1, 2, ...
  };
  // With 66 lines, six blocks of 9 use 54, and the 12 left are filled with blanks before block 7.
  // With 20 lines, 9 are used after one block and 11 blanks follow. A page length of 0 gives no
  // breaks.
  for (const Case& c : {Case{66, {0, 0, 0, 0, 0, 0, 12, 0}}, Case{20, {0, 11, 11}}, Case{0, {0, 0, 0}}}) {
    machine::Pc pc;
    Program prog(pc, PhoneBookProfile());
    QueryPrinter printer(prog);
    printer.pageLength = c.pageLength;
    for (size_t block = 0; block < c.blanksBeforeBlock.size(); ++block) {
      EXPECT_EQ(PageBreakLines(printer).size(), static_cast<size_t>(c.blanksBeforeBlock[block]))
          << c.pageLength << " block " << block + 1;
      // Nothing is printed here, so the test counts the block's nine lines itself. PageBreakLines
      // must start the count again after a break, or the third block on 20 lines would not get 11
      // blanks as well.
      printer.linesOnPage = static_cast<int16_t>(printer.linesOnPage + 9);
    }
  }
}

}  // namespace
}  // namespace orba05_test
