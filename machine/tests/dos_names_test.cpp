#include "machine/dos/dos_names.h"

#include <gtest/gtest.h>

namespace machine::dos_names {
namespace {

TEST(DosNames, CutTo83AsDos) {
  struct Case {
    const char* component;
    bool wildcards;
    std::optional<std::string> cut;
  };
  const Case cases[] = {
      {"readme.txt", false, "README.TXT"},
      {"longfilename.text", false, "LONGFILE.TEX"},
      {"name.", false, "NAME"},
      {"a1_~$!.(x)", false, "A1_~$!.(X)"},
      {"a.b.c", false, std::nullopt},
      {".cfg", false, std::nullopt},
      {"two words", false, std::nullopt},
      {"x+y", false, std::nullopt},
      {"a;b", false, std::nullopt},
      {"caf\xc3\xa9", false, std::nullopt},
      {"*.*", false, std::nullopt},
      {"*.*", true, "*.*"},
      {"ab?.t*", true, "AB?.T*"},
  };
  for (const Case& c : cases) EXPECT_EQ(CutTo83(c.component, c.wildcards), c.cut) << c.component;
}

TEST(DosNames, WildcardsMatchLikeDos) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.*", "README.TXT", true},
      {"*.*", "NOEXT", true},
      {"*.*", ".", true},
      {"*", "NOEXT", true},
      {"*", "README.TXT", false},
      {"A?C.*", "ABC.X", true},
      {"A?C.*", "AC", false},
      {"AB?", "AB", true},
      {"*.BAT", "AUTOEXEC.BAT", true},
      {"*.BAT", "BAT", false},
      {"*.B*", "X.BAK", true},
      {"A*B.TXT", "AXYZ.TXT", true},
      {"README.TXT", "README.TX", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Match11(ToName11(c.pattern), ToName11(c.name)), c.matches) << c.pattern << " " << c.name;
  }
}

TEST(DosNames, ElevenCharacterForm) {
  EXPECT_EQ(ToName11("README.TXT"), "README  TXT");
  EXPECT_EQ(ToName11("*.B*"), "????????B??");
  EXPECT_EQ(ToName11(".."), "..         ");
  EXPECT_EQ(FromName11("README  TXT"), "README.TXT");
  EXPECT_EQ(FromName11("NOEXT      "), "NOEXT");
  EXPECT_EQ(FromName11("MY DISK"), "MY DISK");
}

TEST(DosNames, ShownNamesGiveStableUniqueAliases) {
  struct Case {
    std::vector<std::string> hostNames;  // ascending byte order
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {{"readme.txt"}, {"README.TXT"}},
      {{"longfilename.txt"}, {"LONGFI~1.TXT"}},
      {{".bashrc", "Makefile.am"}, {"BASHRC~1", "MAKEFILE.AM"}},
      {{"my file.html"}, {"MYFILE~1.HTM"}},
      {{"caf\xc3\xa9.txt"}, {"CAF_~1.TXT"}},
      {{"a+b"}, {"A_B~1"}},
      // Of names equal but for case, the first keeps the name.
      {{"README.txt", "Readme.TXT"}, {"README.TXT", "README~1.TXT"}},
      // A real entry that looks like an alias keeps its name; the alias takes the next number.
      {{"LONGFI~1.TXT", "longfilename.txt"}, {"LONGFI~1.TXT", "LONGFI~2.TXT"}},
      {{"longfilename1.txt", "longfilename2.txt"}, {"LONGFI~1.TXT", "LONGFI~2.TXT"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownNames(c.hostNames), c.shown) << c.hostNames[0];
}

TEST(DosNames, TenthAliasShortensItsBase) {
  std::vector<std::string> hostNames;
  for (int i = 10; i < 20; ++i) hostNames.push_back("longfilename" + std::to_string(i) + ".txt");
  std::vector<std::string> shown = ShownNames(hostNames);
  EXPECT_EQ(shown[8], "LONGFI~9.TXT");
  EXPECT_EQ(shown[9], "LONGF~10.TXT");
}

TEST(DosNames, PrinterDevices) {
  EXPECT_EQ(PrinterPort("PRN"), 0);
  EXPECT_EQ(PrinterPort("LPT1"), 0);
  EXPECT_EQ(PrinterPort("LPT3.TXT"), 2);
  EXPECT_EQ(PrinterPort("LPT4"), std::nullopt);
  EXPECT_EQ(PrinterPort("LPT1X"), std::nullopt);
  EXPECT_EQ(PrinterPort("PRNX.TXT"), std::nullopt);
}

}  // namespace
}  // namespace machine::dos_names
