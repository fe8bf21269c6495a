// Dialling macros and the hand-over to the dialer: the expansion rule and its ends, the number dialled
// from a record (one phone, two phones picked in a window, a typed number), bad references, the missing
// dialer, Re-dial, and the macro list's edit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "common/dos_services.h"
#include "machine/tests/unprivileged.h"
#include "phonebook/dialing_macros.h"
#include "phonebook/tests/orba05_fixture.h"

namespace orba05_test {
namespace {

std::string MacroRecord(char letter, const std::string& text) {
  std::string bytes = std::string("[") + letter + "]=" + text;
  bytes.resize(34, ' ');
  return bytes;
}

// Works without a program run, so a test has to supply the macros itself, by CreateDefaultMacros
// or by writing MACROS.DAT.
class MacroExpansion : public Orba05Scenario {
 protected:
  MacroExpansion() : book(pc) {}
  std::optional<std::string> Expand(const std::string& text) { return ExpandDialingMacros(book, text); }
  PhoneBook book;
};

TEST_F(MacroExpansion, DefaultMacrosExpandReferenceByReference) {
  CreateDefaultMacros(book);
  struct Case {
    const char* text;
    const char* expanded;
  };
  // By default A is "1-[B]", B is "212-" and the rest are blank, so [A] becomes 1-212- in two
  // steps. A reference takes up three characters whatever the third one is: "[B555" loses its
  // first 5 and gives 212-55. It may also lack the third at the end of the text, as in "555[A".
  // Blanks around the number are cut, and a blank macro gives an empty text, which is still a
  // result.
  for (const Case& c : {Case{"[A]555-0100", "1-212-555-0100"}, Case{"  [C]555  ", "555"},
                        Case{"[B555", "212-55"}, Case{"555[A", "5551-212-"}, Case{"[A][A]", "1-212-1-212-"},
                        Case{"555-0100", "555-0100"}, Case{"", ""}, Case{"[Z]", ""}}) {
    const std::optional<std::string> expanded = Expand(c.text);
    ASSERT_TRUE(expanded.has_value()) << c.text;
    EXPECT_EQ(*expanded, c.expanded) << c.text;
  }
}

// A phone book folder the user may not list may still hold the user's macros: they are not replaced.
TEST_F(MacroExpansion, MacrosThatCannotBeSeenAreNotReplaced) {
  const std::string mine = MacroRecord('A', "9,");
  WriteHostFile("PHONES/MACROS.DAT", mine);
  ASSERT_EQ(chmod(HostFile("PHONES").c_str(), 0300), 0);  // may be searched and written, not listed
  book.prog.settings.ProgramText = "C:\\PHONES\\";
  // Run without privileges because root ignores the mode bits and could list the folder all the
  // same.
  const std::string answer = machine::testing::RunUnprivileged(root, [&] {
    CreateDefaultMacros(book);
    return std::to_string(ReadDosErrorCode(book.prog));
  });
  EXPECT_EQ(answer, "75");
  EXPECT_EQ(ReadHostFile("PHONES/MACROS.DAT"), mine);
  // Gives the folder its read permission back, so that it can be listed again after the test.
  ASSERT_EQ(chmod(HostFile("PHONES").c_str(), 0755), 0);
}

TEST_F(MacroExpansion, BadReferencesAndRunawayMacrosGiveNothing) {
  struct Case {
    const char* name;
    std::string macros;
    const char* text;
  };
  const std::string selfA = MacroRecord('A', "[A]");
  // Grows with each round: [A] becomes [A][A], then four references, so the text gets longer as
  // well as never ending.
  const std::string doubling = MacroRecord('A', "[A][A]");
  const std::string pair = MacroRecord('A', "[B]") + MacroRecord('B', "[A]");
  for (const Case& c : {Case{"bracket at the end", "", "555["}, Case{"lower-case letter", "", "[a]123"},
                        Case{"not a letter", "", "[1]"}, Case{"bracket after bracket", "", "[[A]"},
                        Case{"names itself", selfA, "[A]"}, Case{"doubles itself", doubling, "[A]"},
                        Case{"two name each other", pair, "5[B]"}}) {
    // An empty file makes the macros blank, and a good reference to a blank macro does give a
    // result. The first four cases therefore fail because of the reference itself.
    WriteSuiteFile("MACROS.DAT", c.macros);
    EXPECT_FALSE(Expand(c.text).has_value()) << c.name;
  }
}

TEST_F(MacroExpansion, ShortFilesGiveBlankMacros) {
  struct Case {
    const char* name;
    std::string macros;
    const char* text;
    const char* expanded;
  };
  for (const Case& c :
       {Case{"missing file", "", "[A]5", "5"}, Case{"one record", MacroRecord('A', "9"), "[A][C]5", "95"},
        Case{"half a last record", MacroRecord('A', "9") + MacroRecord('B', "77").substr(0, 17), "[B]5",
             "775"}}) {
    // Clears what the case before wrote; the first case, with no macros, needs the file to be
    // absent.
    std::filesystem::remove(HostFile("ORBA/MACROS.DAT"));
    if (!c.macros.empty()) WriteSuiteFile("MACROS.DAT", c.macros);
    const std::optional<std::string> expanded = Expand(c.text);
    ASSERT_TRUE(expanded.has_value()) << c.name;
    EXPECT_EQ(*expanded, c.expanded) << c.name;
  }
}

// The dialer stand-in notes what LASTDIAL.DAT held each time it ran.
class Dialling : public Orba05Scenario {
 protected:
  Dialling() {
    // Registering the handler is not enough for it to run: the program also has to find ORBA10.EXE
    // on the disk, which InstallDialer provides. MissingDialerEndsTheProgramAfterSayingSo leaves
    // that call out.
    pc.loader().Register("ORBA10.EXE", [this](machine::Pc&, const std::string&) {
      dialled.push_back(ReadSuiteFile("LASTDIAL.DAT"));
      return 0;
    });
  }
  void InstallDialer() const { WriteSuiteFile("ORBA10.EXE", "stand-in"); }

  std::vector<std::string> dialled;
};

TEST_F(Dialling, NumberOfTheCursorsRecordIsExpandedAndHandedOver) {
  InstallDialer();
  struct Case {
    const char* name;
    PhoneRecord record;
    const char* keys;  // with the cursor on the record
    std::string lastNumber;
    std::vector<std::string> handedOver;
  };
  // LASTNUM.DAT receives the number before expansion and LASTDIAL.DAT the expanded one. A single
  // phone is noted as its full 17-character field, a picked one without its padding. A bad
  // reference is still noted in LASTNUM.DAT but never reaches the dialer, whereas an empty number
  // does, as a bare line end.
  for (const Case& c : {
           Case{"only the first phone, as stored",
                Named("Ann", "Lee", "[A]555-0100"),
                "key D\n",
                "[A]555-0100      \r\n",
                {"1-212-555-0100\r\n"}},
           Case{"a right click on the row",
                Named("Ann", "Lee", "555-0100"),
                "click 300 105 right\n",
                "555-0100         \r\n",
                {"555-0100\r\n"}},
           Case{"the second of two picked",
                Named("Bo", "Ek", "555-1111", "555-2222"),
                "key D\nkey Down\nkey Enter\n",
                "555-2222\r\n",
                {"555-2222\r\n"}},
           Case{"two phones, the pick left with Esc",
                Named("Bo", "Ek", "555-1111", "555-2222"),
                "key D\nkey Esc\n",
                "",
                {}},
           Case{"a bad reference", Named("Cy", "Ng", "[a]1"), "key D\n", "[a]1             \r\n", {}},
           Case{"both phones empty", Named("Di"), "key D\n", "                 \r\n", {"\r\n"}},
       }) {
    dialled.clear();
    // Without this the case left with Esc, which expects an empty LASTNUM.DAT, would read the
    // number of the case before it.
    std::filesystem::remove(HostFile("ORBA/LASTNUM.DAT"));
    std::filesystem::remove(HostFile("ORBA/LASTDIAL.DAT"));
    WriteDatabase({c.record});
    // The cursor starts on the bottom-of-file row, so Up is needed to reach the only record.
    Run(std::string("key Up\n") + c.keys + "key Esc\n");
    EXPECT_EQ(ReadSuiteFile("LASTNUM.DAT"), c.lastNumber) << c.name;
    EXPECT_EQ(dialled, c.handedOver) << c.name;
  }
}

TEST_F(Dialling, FoundRecordOfAQueryIsDialledAndTheQueryEnds) {
  InstallDialer();
  struct Case {
    const char* name;
    PhoneRecord record;
    const char* keys;  // at the found record
    std::vector<std::string> handedOver;
  };
  for (const Case& c :
       {Case{"one phone, no pick", Named("Ann", "Lee", "555-0100"), "key D\n", {"555-0100\r\n"}},
        Case{"two phones, the first picked",
             Named("Bo", "Ek", "555-1111", "555-2222"),
             "key D\nkey Enter\n",
             {"555-1111\r\n"}},
        Case{"two phones, the pick left",
             Named("Bo", "Ek", "555-1111", "555-2222"),
             "key D\nkey Esc\n",
             {}}}) {
    dialled.clear();
    WriteDatabase({c.record});
    // Only one Esc follows the dialling or the abandoned pick. It is there to end the program, so
    // the query has to close by itself.
    Run(std::string("key Q\nkey S\nkey F1\n") + c.keys + "key Esc\n");
    EXPECT_EQ(dialled, c.handedOver) << c.name;
  }
}

TEST_F(Dialling, PickOffersBothPhonesWithTheirLabels) {
  InstallDialer();
  WriteSuiteFile("PFIELDS.DAT", "Mobile\r\nOffice\r\n");
  WriteDatabase({Named("Bo", "Ek", "555-1111", "555-2222")});
  Run("key Up\nkey D\nkey Enter\nkey Esc\n");
  // The label is right-aligned to 8 characters and the number keeps its 17-character field, hence
  // the blanks on both sides.
  EXPECT_TRUE(Drawn("  Mobile: 555-1111         "));
  EXPECT_TRUE(Drawn("  Office: 555-2222         "));
  EXPECT_EQ(dialled, std::vector<std::string>{"555-1111\r\n"});
}

TEST_F(Dialling, BottomOfFileRowAsksForANumber) {
  InstallDialer();
  WriteDatabase({Named("Ann")});
  // No Up here, so D is pressed on the bottom-of-file row. The blanks around the typed number are
  // cut and the one inside stays. The second number is left with Esc and must change neither the
  // file nor the list of calls.
  Run("key D\ntype   555 [B]  \nkey Enter\nkey D\ntype 1\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("LASTNUM.DAT"), "555 [B]\r\n");
  EXPECT_EQ(dialled, std::vector<std::string>{"555 212-\r\n"});
}

TEST_F(Dialling, MissingDialerEndsTheProgramAfterSayingSo) {
  WriteDatabase({Named("Ann", "Lee", "555-0100")});
  Run("key Up\nkey D\n");  // the program ends by itself
  EXPECT_EQ(ReadSuiteFile("LASTNUM.DAT"), "555-0100         \r\n");
  // The number was noted, but the hand-over file is not written when there is no dialer to read
  // it.
  EXPECT_FALSE(SuiteFileExists("LASTDIAL.DAT"));
  EXPECT_TRUE(dialled.empty());
}

TEST_F(Dialling, RedialRunsTheDialerOnTheLastHandOver) {
  InstallDialer();
  WriteDatabase({Named("Ann")});
  Run("key R\nkey Esc\n");
  EXPECT_TRUE(Drawn("No Last Dialed Number Exists !!"));
  EXPECT_TRUE(dialled.empty());

  // A reference that cannot be expanded: had Re-dial started from LASTNUM.DAT, no call would
  // follow. The call proves that LASTDIAL.DAT is used as it stands.
  WriteSuiteFile("LASTNUM.DAT", "[a]\r\n");
  WriteSuiteFile("LASTDIAL.DAT", "555-0100\r\n");
  Run("key r\nkey Esc\n");
  EXPECT_EQ(dialled, std::vector<std::string>{"555-0100\r\n"});
}

TEST_F(Dialling, MacroEditedInTheListIsSavedEvenAfterEsc) {
  WriteDatabase({Named("Ann")});
  const std::string down7 = "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n";
  // Seven Downs lead from the first name to the first phone, where F2 opens the macro list. The
  // typed 9 overwrites the first character of macro A, turning "1-[B]" into "9-[B]".
  Run("key Up\nkey C\n" + down7 + "key F2\nkey E\ntype 9\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("MACROS.DAT").substr(0, 68), MacroRecord('A', "9-[B]") + MacroRecord('B', "212-"));
  // Bytes 160 to 176 are the first phone's 17 characters: leaving with Esc saved the macro but put
  // nothing in the record.
  EXPECT_EQ(Database().substr(160, 17), std::string(17, ' '));
}

}  // namespace
}  // namespace orba05_test
