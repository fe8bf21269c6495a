// Change, Insert and Erase from the list screen through the record form, byte for byte in the database,
// and a rewrite that fails on a full disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "phonebook/phone_file.h"
#include "phonebook/tests/orba05_fixture.h"

namespace orba05_test {
namespace {

// Presses the list screen's keys for change, insert and erase and compares the whole database file
// afterwards, so that a byte altered in a neighbouring record also fails the test. The program
// starts with the cursor on the bottom-of-file row, and the scripts count their Ups from there. A
// field the form's cursor has visited is stored as blanks, while an unvisited one keeps its zero
// bytes, and the expected records are built to show this. The last test limits or breaks drive C:
// and requires the old database to survive.
class RecordOperations : public Orba05Scenario {
 protected:
  // The bytes in use on drive C: (its files), for a size limit just above them.
  uint64_t UsedBytes() const {
    uint64_t used = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.is_regular_file()) used += entry.file_size();
    }
    return used;
  }
};

// The record is taken by value, so the caller's one stays unchanged and calls can be nested.
PhoneRecord WithField(PhoneRecord record, PhoneField field, const std::string& text) {
  SetField(record, field, text);
  return record;
}

TEST_F(RecordOperations, InsertAtTheBottomAppendsTheTypedFieldsAndKeepsUnvisitedZeros) {
  WriteDatabase({Named("Zed"), Named("Yul")});
  Run("key I\ntype Ann\nkey Enter\ntype Lee\nkey Esc\nkey Esc\n");
  PhoneRecord ann;
  SetField(ann, PhoneField::kFirstName, "Ann");
  SetField(ann, PhoneField::kLastName, "Lee");
  EXPECT_EQ(Database(), Bytes({Named("Zed"), Named("Yul"), ann}));
  EXPECT_FALSE(SuiteFileExists("TMP.TMP"));
}

TEST_F(RecordOperations, InsertBeforeARecordMovesTheLaterOnesUp) {
  struct Case {
    const char* ups;  // from the bottom-of-file row of three records
    std::vector<PhoneRecord> expected;
  };
  // The form opens on the first name, so leaving at once still turns that field into blanks and
  // leaves the others zero.
  const PhoneRecord blankFirst = WithField(PhoneRecord(), PhoneField::kFirstName, "");
  // Three Ups from the bottom row reach A and two reach B; the new record goes in before the one
  // under the cursor.
  for (const Case& c : {Case{"key Up\nkey Up\nkey Up\n", {blankFirst, Named("A"), Named("B"), Named("C")}},
                        Case{"key Up\nkey Up\n", {Named("A"), blankFirst, Named("B"), Named("C")}}}) {
    WriteDatabase({Named("A"), Named("B"), Named("C")});
    Run(std::string(c.ups) + "key I\nkey Esc\nkey Esc\n");
    EXPECT_EQ(Database(), Bytes(c.expected)) << c.ups;
    EXPECT_FALSE(SuiteFileExists("TMP.TMP"));
  }
}

TEST_F(RecordOperations, FormWalksItsFieldsInOrderAndByClicks) {
  const PhoneRecord ann = Record({{PhoneField::kFirstName, "Ann"}, {PhoneField::kPhone2, "555"}});
  struct Case {
    const char* name;
    const char* keys;  // in the form of the first record
    PhoneRecord expected;
  };
  PhoneRecord walked = ann;
  // The fields passed on the way down, which turn from zero bytes into blanks without any typing.
  for (PhoneField f : {PhoneField::kLastName, PhoneField::kAddress1, PhoneField::kAddress2, PhoneField::kCity,
                       PhoneField::kState, PhoneField::kZip, PhoneField::kPhone1}) {
    SetField(walked, f, "");
  }
  SetField(walked, PhoneField::kCountry, "NO");
  SetField(walked, PhoneField::kPhone2, "555-1");
  // Eight Downs from the first name lead through the first phone to the country, and Enter goes on
  // to the second phone. Up from the first name wraps round to the comment, and a click reaches
  // the State box without visiting the fields between. In the macro case a ninth Down reaches the
  // second phone, F2 opens the list, and S takes the third entry, giving "555[C]".
  for (const Case& c : {
           Case{"up from the first name to the comment", "key Up\ntype hi\nkey Down\n",
                WithField(ann, PhoneField::kComment, "hi")},
           Case{"down through the phones and the country",
                "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\ntype NO\n"
                "key Enter\nkey End\ntype -1\n",
                walked},
           Case{"a click in the State box", "wait 5\nclick 400 263\ntype WA\n",
                WithField(ann, PhoneField::kState, "WA")},
           Case{"Tab and PgDn stay in the field", "key Tab\nkey PgDn\ntype s\n",
                WithField(ann, PhoneField::kFirstName, "snn")},
           Case{"a macro reference from F2",
                "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
                "key F2\nkey Down\nkey Down\nkey S\n",
                WithField(WithField(walked, PhoneField::kCountry, ""), PhoneField::kPhone2, "555[C]")},
       }) {
    WriteDatabase({ann});
    // Up goes from the bottom-of-file row to the only record and C opens it. The two Escs leave
    // the form and then the program.
    Run(std::string("key Up\nkey C\n") + c.keys + "key Esc\nkey Esc\n");
    EXPECT_EQ(Database(), Bytes(c.expected)) << c.name;
  }
}

TEST_F(RecordOperations, EraseRemovesTheRecordAndOnlyItsOwnAttachment) {
  const PhoneRecord withId = Record({{PhoneField::kFirstName, "Id"}, {PhoneField::kRecordId, "00042"}});
  const PhoneRecord other = Record({{PhoneField::kFirstName, "Other"}, {PhoneField::kRecordId, "00043"}});
  struct Case {
    const char* name;
    const char* keys;
    std::vector<PhoneRecord> expected;
    bool attachment42, attachment43, blankAttachment;
  };
  // The id "00042" belongs to the file ORB00042.ZND. A blank id would give the name ORB.ZND, which
  // must survive when the record without an id is erased. In the first case Esc does not answer
  // the question, and the Y after it still erases.
  for (const Case& c : {
           Case{"with an id",
                "key Up\nkey Up\nkey Up\nkey E\nkey Esc\nkey Y\n",
                {Named("Blank"), other},
                false,
                true,
                true},
           Case{"with a blank id", "key Up\nkey Up\nkey E\nkey Y\n", {withId, other}, true, true, true},
           Case{"answered No", "key Up\nkey E\nkey N\n", {withId, Named("Blank"), other}, true, true, true},
           Case{"by a click on Yes",
                "key Up\nkey E\nwait 5\nclick 440 285\n",
                {withId, Named("Blank")},
                true,
                false,
                true},
       }) {
    // Database and attachments are written again for each case, because the case before may have
    // erased some of them.
    WriteDatabase({withId, Named("Blank"), other});
    for (const char* name : {"ORB00042.ZND", "ORB00043.ZND", "ORB.ZND"}) WriteSuiteFile(name, "x");
    Run(std::string(c.keys) + "key Esc\n");
    EXPECT_EQ(Database(), Bytes(c.expected)) << c.name;
    EXPECT_EQ(SuiteFileExists("ORB00042.ZND"), c.attachment42) << c.name;
    EXPECT_EQ(SuiteFileExists("ORB00043.ZND"), c.attachment43) << c.name;
    EXPECT_EQ(SuiteFileExists("ORB.ZND"), c.blankAttachment) << c.name;
    EXPECT_FALSE(SuiteFileExists("TMP.TMP")) << c.name;
  }
}

TEST_F(RecordOperations, ErasingTheOnlyRecordBringsBackTheBuiltInOne) {
  WriteDatabase({Named("Solo")});
  Run("key Up\nkey E\nkey Y\nkey Esc\n");
  // Erasing the last record does not leave an empty database: the built-in first record takes its
  // place.
  EXPECT_EQ(Database(), Bytes(BuiltInFirstRecord()));
}

TEST_F(RecordOperations, RewriteThatFailsLeavesTheDatabaseAndSaysWhy) {
  const std::vector<PhoneRecord> records = {Named("A"), Named("B"), Named("C")};
  struct Case {
    const char* name;
    bool full;  // else a write fault part-way
    const char* keys;
    const char* message;
  };
  // Each script is followed by a single Esc. The failed insert and append therefore have to come
  // back to the list without opening the form, which would need an Esc of its own.
  for (const Case& c :
       {Case{"erase on a full disk", true, "key Up\nkey Up\nkey Up\nkey E\nkey Y\n",
             "Disk full. Insert another Disk !!"},
        Case{"insert on a full disk", true, "key Up\nkey Up\nkey I\n", "Disk full. Insert another Disk !!"},
        Case{"append on a full disk", true, "key I\n", "Disk full. Insert another Disk !!"},
        Case{"erase with a write fault", false, "key Up\nkey Up\nkey Up\nkey E\nkey Y\n",
             "Disk write error."},
        Case{"sort with a write fault", false, "key S\nkey Down\nkey Enter\nkey Down\nkey Enter\nwait 50\n",
             "Disk write error."}}) {
    WriteDatabase(records);
    // One plain run comes first, so that files such a run leaves on the drive are already counted
    // by UsedBytes.
    Run("key Esc\n");
    if (c.full) {
      // A record has 302 bytes, so 200 free bytes cannot hold even one more, let alone a rewritten
      // copy of the database.
      pc.dosControls().Drive('C')->sizeLimit = UsedBytes() + 200;
    } else {
      // The fault comes inside the second record, as 400 lies between 302 and 604. Part of the
      // copy has been written by then, and TMP.TMP must still be gone afterwards.
      pc.dosControls().Drive('C')->faultAfterBytes = 400;
    }
    Run(std::string(c.keys) + "key Esc\n");
    // The limits are taken off again so that they do not carry over into the next case.
    pc.dosControls().Drive('C')->sizeLimit.reset();
    pc.dosControls().Drive('C')->faultAfterBytes.reset();
    EXPECT_EQ(Database(), Bytes(records)) << c.name;
    EXPECT_TRUE(Drawn(c.message)) << c.name;
    EXPECT_FALSE(SuiteFileExists("TMP.TMP")) << c.name;
  }
}

}  // namespace
}  // namespace orba05_test
