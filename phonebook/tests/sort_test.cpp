// The sort by one field, from memory and from disk: the order (stable, a to z as capitals, as stored),
// the same bytes from both methods, the memory method's limit, and Esc leaving the database as it was.
#include <gtest/gtest.h>

#include "phonebook/phone_sort.h"
#include "phonebook/tests/orba05_fixture.h"

namespace orba05_test {
namespace {

class Sort : public Orba05Scenario {
 protected:
  // Sorts by last name (the second field) with the method's number of Downs in the method window; keys
  // typed while the sort runs stop it, so the last Esc waits until it is done.
  void SortByLastName(const char* method, const std::string& after = "") {
    Run(std::string("key S\nkey Down\nkey Enter\n") + method + "key Enter\n" + after + "wait 50\nkey Esc\n");
  }
};

PhoneRecord Last(const std::string& name, const std::string& first = "") {
  return Record({{PhoneField::kFirstName, first}, {PhoneField::kLastName, name}});
}

const char* const kMemory = "";
const char* const kDisk = "key Down\n";

TEST_F(Sort, BothMethodsGiveTheStableCaselessOrderAsStored) {
  const PhoneRecord empty;
  const std::vector<PhoneRecord> records = {Last("smith", "1"), Last("Adams"), Last("SMITH", "2"),
                                            Last("baker"),      empty,         Last("")};
  const std::vector<PhoneRecord> sorted = {empty,         Last(""),           Last("Adams"),
                                           Last("baker"), Last("smith", "1"), Last("SMITH", "2")};
  for (const char* method : {kMemory, kDisk}) {
    WriteDatabase(records);
    SortByLastName(method);
    EXPECT_EQ(Database(), Bytes(sorted)) << method;
    EXPECT_FALSE(SuiteFileExists("TMP.TMP"));
  }
}

TEST_F(Sort, MemoryTakesFourHundredRecordsAndRefusesMore) {
  for (int count : {400, 401}) {
    std::vector<PhoneRecord> records;
    for (int i = count; i >= 1; --i) records.push_back(Last("N" + std::to_string(1000 + i)));
    WriteDatabase(records);
    SortByLastName(kMemory, count > 400 ? "key X\n" : "");
    EXPECT_EQ(Drawn("More than 400 records has been detected."), count > 400) << count;
    EXPECT_EQ(Database().substr(0, 302) == Bytes(records.front()), count > 400) << count;
  }
}

TEST_F(Sort, EscDuringTheSortLeavesTheDatabase) {
  const std::vector<PhoneRecord> records = {Last("b"), Last("a")};
  for (const char* method : {kMemory, kDisk}) {
    WriteDatabase(records);
    SortByLastName(method, "key Esc\n");
    EXPECT_EQ(Database(), Bytes(records)) << method;
    EXPECT_FALSE(SuiteFileExists("TMP.TMP"));
  }
}

TEST_F(Sort, EscInAPickWindowSortsNothing) {
  const std::vector<PhoneRecord> records = {Last("b"), Last("a")};
  WriteDatabase(records);
  Run("key S\nkey Esc\nkey S\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_EQ(Database(), Bytes(records));
}

TEST(SortedOrder, EveryFieldSortsOnItsOwnColumns) {
  std::string records;
  const PhoneRecord a = Record({{PhoneField::kComment, "zeta"}, {PhoneField::kZip, "1"}});
  const PhoneRecord b = Record({{PhoneField::kComment, "Alpha"}, {PhoneField::kZip, "2"}});
  records = Bytes(a) + Bytes(b);
  EXPECT_EQ(SortedOrder(records.data(), 2, PhoneField::kComment), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(SortedOrder(records.data(), 2, PhoneField::kZip), (std::vector<int32_t>{0, 1}));
}

}  // namespace
}  // namespace orba05_test
