// CONFIG.DAT from the modem and printer page: the defaults, typed values, the page-length rule, the
// field order and a value with a comma read back whole.
#include <gtest/gtest.h>

#include "common/config_file.h"
#include "setup/tests/orba02_fixture.h"

namespace orba02_test {
namespace {

class ModemPrinter : public Orba02Scenario {
 protected:
  static std::string Config(const std::string& prefix, const std::string& pageLength) {
    return "2\r\n2400\r\n" + prefix + "\r\n;H1M1\r\nATH\r\n1\r\n" + pageLength + "\r\n";
  }
};

TEST_F(ModemPrinter, SavingAtOnceWritesTheDefaultsOrTheValuesRead) {
  Run("key O\nkey F1\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("CONFIG.DAT"), Config("ATDT", "66"));

  // Values read and never edited are written back trimmed, not upper-cased.
  WriteSuiteFile("CONFIG.DAT", "1\r\n9600\r\n  atdp  \r\n;h\r\n\r\n2\r\n50\r\n");
  Run("key O\nkey F1\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("CONFIG.DAT"), "1\r\n9600\r\natdp\r\n;h\r\n\r\n2\r\n50\r\n");
}

TEST_F(ModemPrinter, EscLeavesTheFileAsItWas) {
  WriteSuiteFile("CONFIG.DAT", Config("", "66"));
  Run("key O\nkey Enter\nkey Enter\ntype ATDT\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("CONFIG.DAT"), Config("", "66"));
}

TEST_F(ModemPrinter, TypedModemCommandsAreUpperCased) {
  WriteSuiteFile("CONFIG.DAT", Config("", "66"));
  Run("key O\nkey Down\nkey Enter\ntype atdt\nkey Enter\nkey F1\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("CONFIG.DAT"), Config("ATDT", "66"));
}

TEST_F(ModemPrinter, PageLengthBelowTwentyBecomesZeroWhenItsFieldIsLeft) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"9", "0"}, {"1x", "0"}, {"-5", "0"}, {"", "0"}, {"20", "20"}, {"99", "99"}};
  for (const auto& c : cases) {
    WriteSuiteFile("CONFIG.DAT", Config("ATDT", ""));
    // Up on the port field goes to the paper length; Enter there goes back to the port.
    const std::string typing = *c.typed ? std::string("type ") + c.typed + "\n" : "";
    Run("key O\nkey Up\n" + typing + "key Enter\nkey F1\nkey Esc\n");
    EXPECT_EQ(ReadSuiteFile("CONFIG.DAT"), Config("ATDT", c.stored)) << c.typed;
  }
}

TEST_F(ModemPrinter, TabStaysInTheFieldAndAClickOnSaveSaves) {
  WriteSuiteFile("CONFIG.DAT", Config("", "66"));
  Run("key O\nkey Enter\nkey Enter\nkey Tab\ntype X\nwait 2\nclick 170 150\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("CONFIG.DAT"), Config("X", "66"));
  EXPECT_FALSE(SuiteFileExists("END.DAT"));
}

TEST_F(ModemPrinter, AValueWithACommaIsQuotedAndReadBackWhole) {
  WriteSuiteFile("CONFIG.DAT", Config("", "66"));
  Run("key O\nkey Enter\nkey Enter\ntype atdt9,\nkey Enter\nkey F1\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("CONFIG.DAT"), Config("\"ATDT9,\"", "66"));

  Program reader(pc, SetUpProfile());
  ModemPrinterSettings read;
  ReadModemPrinterSettings(reader, read);
  EXPECT_EQ(read.DialPrefix, "ATDT9,");
  EXPECT_EQ(read.DialSuffix, ";H1M1");
  EXPECT_EQ(read.PageLength, "66");

  // Saved again unchanged, the file stays the same.
  Run("key O\nkey F1\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("CONFIG.DAT"), Config("\"ATDT9,\"", "66"));
}

TEST_F(ModemPrinter, ADoubleQuoteIsNotTaken) {
  WriteSuiteFile("CONFIG.DAT", Config("", "66"));
  Run("key O\nkey Enter\nkey Enter\ntype A\"T\nkey F1\nkey Esc\n");
  EXPECT_EQ(ReadSuiteFile("CONFIG.DAT"), Config("AT", "66"));
}

}  // namespace
}  // namespace orba02_test
