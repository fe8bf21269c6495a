/*
 * Pins down how host file names become DOS names by calling the name functions directly, with no
 * drive or folder behind them. CutTo83 makes the plain cut of one name, while ToName11 gives the
 * space-padded form that Match11 compares place by place. ShownNames takes a whole folder at once,
 * since a name's alias can depend on its siblings. The expected aliases are literal, so a change
 * to the hash shows up here.
 */
#include "machine/dos/dos_names.h"

#include <gtest/gtest.h>

#include <set>

namespace machine::dos_names {
namespace {

TEST(DosNames, CutTo83AsDos) {
  struct Case {
    const char* component;
    bool wildcards;
    // No value means the component has no DOS form; a name that is merely too long is cut, as
    // longfilename.text is to LONGFILE.TEX.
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

TEST(DosNames, ShownNamesGiveHashAliases) {
  struct Case {
    std::vector<std::string> hostNames;  // ascending byte order
    std::vector<std::string> shown;
  };
  // An alias here is up to five characters of the stem, a tilde, two hash characters and the
  // extension cut to three. A leading dot and spaces drop out; a plus sign or a two-byte accented
  // letter becomes one underscore.
  const Case cases[] = {
      {{"readme.txt"}, {"README.TXT"}},
      {{"longfilename.txt"}, {"LONGF~WE.TXT"}},
      {{".bashrc", "Makefile.am"}, {"BASHR~WU", "MAKEFILE.AM"}},
      {{"my file.html"}, {"MYFIL~6U.HTM"}},
      {{"caf\xc3\xa9.txt"}, {"CAF_~B1.TXT"}},
      {{"a+b"}, {"A_B~L8"}},
      // Device names, whatever their case and extension.
      {{"LPT1.DAT", "con", "nul.txt", "prn"}, {"LPT1~P5.DAT", "CON~ZU", "NUL~2P.TXT", "PRN~3U"}},
      // An exact upper-case name keeps its name; of the others equal to it but for case none has it.
      {{"README.TXT", "Readme.txt", "readme.txt"}, {"README.TXT", "READM~HW.TXT", "READM~TT.TXT"}},
      // Of names equal but for case, none exact, the bytewise-first has it.
      {{"README.txt", "Readme.TXT"}, {"README.TXT", "READM~T9.TXT"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownNames(c.hostNames), c.shown) << c.hostNames[0];
}

// Siblings coming and going move no alias; only the two cases below change a shown name.
TEST(DosNames, AliasesStayPutWhenSiblingsChange) {
  const std::vector<std::string> alone = ShownNames({"longfilename1.text"});
  EXPECT_EQ(alone, std::vector<std::string>{"LONGF~MX.TEX"});
  EXPECT_EQ(ShownNames({"longfilename0.text", "longfilename1.text", "longfilename2.text"}),
            (std::vector<std::string>{"LONGF~NP.TEX", "LONGF~MX.TEX", "LONGF~1Z.TEX"}));
  // LONGF~NP.TEX equals the alias of longfilename0.text, but as a real name it does not clash with
  // LONGF~MX.TEX, so nothing moves.
  EXPECT_EQ(ShownNames({"LONGF~NP.TEX", "longfilename1.text"}),
            (std::vector<std::string>{"LONGF~NP.TEX", "LONGF~MX.TEX"}));
}

TEST(DosNames, AnUpperCaseTwinTakesTheName) {
  EXPECT_EQ(ShownNames({"folder01.dat"}), std::vector<std::string>{"FOLDER01.DAT"});
  EXPECT_EQ(ShownNames({"FOLDER01.DAT", "folder01.dat"}),
            (std::vector<std::string>{"FOLDER01.DAT", "FOLDE~LC.DAT"}));
}

TEST(DosNames, OnAHashCollisionTheBytewiseFirstKeepsTheAlias) {
  EXPECT_EQ(ShownNames({"longfilename65.text"}), std::vector<std::string>{"LONGF~WN.TEX"});
  // Both names hash to WN; 3 sorts before 6, so longfilename65.text has to move on to 99.
  EXPECT_EQ(ShownNames({"longfilename3.text", "longfilename65.text"}),
            (std::vector<std::string>{"LONGF~WN.TEX", "LONGF~99.TEX"}));
  // A real entry of the alias's name keeps it as well.
  EXPECT_EQ(ShownNames({"LONGF~WN.TEX", "longfilename65.text"}),
            (std::vector<std::string>{"LONGF~WN.TEX", "LONGF~99.TEX"}));
}

TEST(DosNames, ManyAliasesOfOneStemStayUniqueEightThree) {
  std::vector<std::string> hostNames;
  for (int i = 0; i < 5000; ++i) hostNames.push_back("longfilename" + std::to_string(10000 + i) + ".text");
  const std::vector<std::string> shown = ShownNames(hostNames);
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size());
  for (const std::string& name : shown) {
    EXPECT_EQ(CutTo83(name, false), name);
    // Two letters or digits after the tilde give at most 36 * 36 = 1,296 aliases, too few for
    // 5,000 names. Some must take another shape, so the check asks for LONG and not LONGF.
    EXPECT_TRUE(name.starts_with("LONG") && name.ends_with(".TEX")) << name;
  }
}

TEST(DosNames, DevicesByName) {
  using Kind = Device::Kind;
  struct Case {
    const char* name;
    std::optional<Device> device;
  };
  // Units count from zero, so LPT3 is printer 2 and COM4 is serial 3. The extension is ignored,
  // but the stem must match in full: LPT1X is an ordinary name.
  const Case cases[] = {
      {"PRN", Device{Kind::kPrinter, 0}},
      {"lpt1", Device{Kind::kPrinter, 0}},
      {"LPT3.TXT", Device{Kind::kPrinter, 2}},
      {"CON", Device{Kind::kConsole, 0}},
      {"nul.dat", Device{Kind::kNull, 0}},
      {"AUX", Device{Kind::kSerial, 0}},
      {"COM4.X", Device{Kind::kSerial, 3}},
      {"LPT4", std::nullopt},
      {"COM5", std::nullopt},
      {"LPT1X", std::nullopt},
      {"PRNX.TXT", std::nullopt},
      {"CONFIG.SYS", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DeviceNamed(c.name), c.device) << c.name;
}

}  // namespace
}  // namespace machine::dos_names
