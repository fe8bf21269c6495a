// ORBA05 run headless on a suite drive: C:\ORBA holds ORBAVER.DAT and the font and is the current
// directory; the phone book directory is C:\ORBA unless a test writes PHONPATH.DAT. The program runs
// through the loader on a script and must end by itself before the script is used up. Records are
// built and compared byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/tests/suite_fixture.h"
#include "machine/host/headless.h"
#include "phonebook/orba05.h"
#include "phonebook/phone_book.h"
#include "phonebook/phone_record.h"

namespace orba05_test {

// A record with the given fields stored blank-padded and the others zero bytes.
inline PhoneRecord Record(std::initializer_list<std::pair<PhoneField, std::string>> fields) {
  PhoneRecord record;
  for (const auto& [field, text] : fields) SetField(record, field, text);
  return record;
}

inline PhoneRecord Named(const std::string& first, const std::string& last = "",
                         const std::string& phone1 = "", const std::string& phone2 = "") {
  return Record({{PhoneField::kFirstName, first},
                 {PhoneField::kLastName, last},
                 {PhoneField::kPhone1, phone1},
                 {PhoneField::kPhone2, phone2}});
}

inline std::string Bytes(const PhoneRecord& record) {
  return std::string(record.bytes.begin(), record.bytes.end());
}

inline std::string Bytes(const std::vector<PhoneRecord>& records) {
  std::string bytes;
  for (const PhoneRecord& record : records) bytes += Bytes(record);
  return bytes;
}

class Orba05Scenario : public SuiteFixture {
 protected:
  Orba05Scenario() : SuiteFixture(PhoneBookProfile()) { RegisterOrba05(pc.loader()); }

  void WriteDatabase(const std::vector<PhoneRecord>& records,
                     const std::string& name = "ORBAPHON.ZPD") const {
    WriteSuiteFile(name, Bytes(records));
  }
  std::string Database(const std::string& name = "ORBAPHON.ZPD") const { return ReadSuiteFile(name); }

  // Runs ORBA05 on script; fails the test when the program still waits for input at its end.
  void Run(const std::string& script) {
    host = std::make_unique<machine::HeadlessHost>(machine::ParseScript(script), 400);
    pc.SetHost(host.get());
    try {
      pc.loader().RunTop("ORBA05.EXE");
    } catch (const machine::ScriptExhausted&) {
      ADD_FAILURE() << "ORBA05 still waits for input after the script";
    }
    EXPECT_TRUE(host->Finished()) << "ORBA05 ended before the script was used up";
    pc.printers().Flush();
  }

  std::unique_ptr<machine::HeadlessHost> host;
};

}  // namespace orba05_test
