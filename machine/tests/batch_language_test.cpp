// The command interpreter's batch language, as a table of batch files with what they leave on the screen
// and in files: parameters and SHIFT, ECHO, IF, GOTO, CALL, PAUSE, the file commands, redirection and
// pipes, MORE, and Ctrl+Break.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/bios/keys.h"
#include "machine/host/screen.h"
#include "machine/shell/console.h"
#include "machine/shell/more.h"
#include "machine/tests/dos_fixture.h"
#include "machine/tests/unprivileged.h"

namespace machine::testing {
namespace {

// A file the case expects on C: afterwards (its host name), with its bytes; nullopt: it is not there.
struct ExpectedFile {
  std::string name;
  std::optional<std::string> bytes;
};

struct BatchCase {
  const char* what;
  std::string batch;                // RUN.BAT in C:\ (empty: none)
  std::string command;              // the command line run
  std::string screen;               // the screen's lines, blanks at their ends dropped
  std::vector<ExpectedFile> files;  // on C: afterwards
  std::string keys = {};            // typed before the run, one key name a line
  int code = 0;                     // what the command line gives
};

// Types the given keys one at a time, each when the machine waits at a prompt: the keyboard buffer is
// empty and the cursor's row holds text ("Press any key to continue . . .", "-- More --"), or the
// machine has polled an empty buffer for long (a prompt sent to NUL). A batch line ends its output with
// CR LF, so keys are not taken before their prompt. A run that waits for a key the test did not give
// fails the test instead of hanging.
class PromptTypist : public Host {
 public:
  void Give(const std::string& keyNames) {
    size_t start = 0;
    while (start < keyNames.size()) {
      const size_t end = keyNames.find('\n', start);
      const std::string name = keyNames.substr(start, end - start);
      const std::optional<uint16_t> key = KeyFromName(name);
      if (!key) throw std::invalid_argument("no key named " + name);
      keys_.push_back(*key);
      start = end == std::string::npos ? keyNames.size() : end + 1;
    }
  }
  size_t Left() const { return keys_.size(); }
  std::vector<std::string> screens;  // the text screen as it stood when each key was given

  void Poll(Pc& pc, PollKind) override {
    if (!pc.keyboard().BufferEmpty()) return;
    ++waits_;
    if (!keys_.empty() && (AtPrompt(pc) || waits_ > kPatience)) {
      waits_ = 0;
      screens.push_back(ScreenText(pc));
      pc.keyboard().Push(keys_.front());
      keys_.erase(keys_.begin());
    } else if (keys_.empty() && waits_ > kPatience) {
      throw std::runtime_error("waits for a key the test did not give");
    }
  }

 private:
  static constexpr int kPatience = 1000;
  static bool AtPrompt(Pc& pc) {
    uint8_t row = 0, column = 0;
    pc.video().GetCursor(row, column);
    for (int c = 0; c < 80; ++c) {
      if (pc.video().TextChar(row, c) != ' ' && pc.video().TextChar(row, c) != 0) return true;
    }
    return false;
  }
  std::vector<uint16_t> keys_;
  int waits_ = 0;
};

class BatchLanguageTest : public DosTest {
 protected:
  BatchLanguageTest() {
    c_ = Map('C', "c");
    dos_.SelectDrive(2);
    pc_.video().SetMode(0x03);
    pc_.SetHost(&typist_);
    Loader& loader = pc_.loader();
    RegisterMore(loader);
    // SHOW prints its tail on standard output; CODE ends with the number of its tail; UPPER copies
    // standard input to standard output in capitals; BREAK is Ctrl+Break pressed while it runs.
    loader.Register("SHOW.EXE", [](Pc& pc, const std::string& tail) {
      console::WriteLine(pc, "SHOW[" + tail + "]");
      return 0;
    });
    loader.Register("CODE.EXE", [](Pc&, const std::string& tail) { return std::stoi(tail); });
    loader.Register("UPPER.EXE", [](Pc& pc, const std::string&) {
      char c = 0;
      uint16_t got = 0;
      while (pc.dos().Read(console::kStandardInput, &c, 1, got) == 0 && got == 1) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        console::Write(pc, std::string(1, c));
      }
      return 0;
    });
    loader.Register("BREAK.EXE", [](Pc& pc, const std::string&) {
      pc.keyboard().Push(0x0000);
      return 0;
    });
    Touch(c_ / "INNER.BAT", "@ECHO inner %1\r\n@%2\r\n@ECHO inner end\r\n");
  }

  std::string Screen() { return Lines(ScreenText(pc_)); }
  // A text screen's lines up to the last that is not blank, each without its trailing blanks.
  static std::string Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      std::string line = text.substr(start, end - start);
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
      start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    return joined;
  }

  void Check(const BatchCase& test) {
    SCOPED_TRACE(test.what);
    if (!test.batch.empty()) Touch(c_ / "RUN.BAT", test.batch);
    typist_.Give(test.keys);
    EXPECT_EQ(pc_.loader().Exec(test.command), test.code);
    EXPECT_EQ(Screen(), test.screen);
    EXPECT_EQ(typist_.Left(), 0u);
    for (const ExpectedFile& file : test.files) {
      SCOPED_TRACE(file.name);
      if (file.bytes) {
        EXPECT_EQ(Contents(c_ / file.name), *file.bytes);
      } else {
        EXPECT_FALSE(fs::exists(c_ / file.name));
      }
    }
  }

  PromptTypist typist_;
  fs::path c_;
};

void PrintTo(const BatchCase& test, std::ostream* out) {
  *out << test.what;
}

// Each case on a fresh machine and C: drive, so one case cannot pass on what another left.
class BatchCaseTest : public BatchLanguageTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchCaseTest, LeavesTheScreenAndFilesAsDosDoes) {
  Check(GetParam());
}

const BatchCase kCases[] = {
    {"echo of each line after the prompt, @ and ECHO OFF",
     "ECHO one\r\n@ECHO two\r\nECHO OFF\r\nECHO three\r\nECHO\r\nECHO.\r\nECHO ON\r\n@ECHO\r\n", "RUN",
     "\nC:\\>ECHO one\none\ntwo\n\nC:\\>ECHO OFF\nthree\nECHO is off\n\nECHO is on\n"},
    {"parameters %0 to %9, %% and an empty variable",
     "@ECHO OFF\r\nECHO %0 [%1] [%2] [%3] %%1 [%PATH%]\r\nSHOW %2,%1\r\n", "run alpha beta",
     "run [alpha] [beta] [] %1 []\nSHOW[ beta,alpha]\n"},
    {"SHIFT brings the tenth parameter in",
     "@ECHO OFF\r\n:AGAIN\r\nIF \"%1\"==\"\" GOTO END\r\nECHO %1\r\nSHIFT\r\nGOTO again\r\n:END\r\n"
     "ECHO done %0\r\n",
     "RUN 1 2 3 4 5 6 7 8 9 10", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\ndone 10\n"},
    {"GOTO to a missing label ends the batch file",
     "@ECHO OFF\r\nGOTO NOWHERE\r\nECHO not here\r\n",
     "RUN",
     "Label not found\n",
     {},
     {},
     1},
    {"labels match in their first eight characters, in any case",
     "@ECHO OFF\r\nGOTO longlabel1\r\nECHO skipped\r\n:LONGLABEL2 comment\r\nECHO landed\r\n", "RUN",
     "landed\n"},
    {"IF ERRORLEVEL is at least, and NOT",
     "@ECHO OFF\r\nCODE 3\r\nIF ERRORLEVEL 4 ECHO four\r\nIF ERRORLEVEL 3 ECHO three\r\n"
     "IF NOT ERRORLEVEL 4 ECHO not four\r\nIF ERRORLEVEL x ECHO bad\r\n",
     "RUN",
     "three\nnot four\nSyntax error\n",
     {},
     {},
     1},
    {"IF EXIST and text==text",
     "@ECHO OFF\r\nECHO x>A.TXT\r\nIF EXIST A.TXT ECHO a there\r\nIF NOT EXIST B.TXT ECHO no b\r\n"
     "IF EXIST *.TXT ECHO some text\r\nIF EXIST \\NUL ECHO root\r\nIF %1==yes ECHO said yes\r\n"
     "IF NOT %1 == Yes ECHO case counts\r\nIF %1==\r\n",
     "RUN yes",
     "a there\nno b\nsome text\nroot\nsaid yes\ncase counts\nSyntax error\n",
     {},
     {},
     1},
    {"CALL comes back, a batch named without CALL does not",
     "@ECHO OFF\r\nCALL INNER first\r\nECHO back\r\nINNER second\r\nECHO never\r\n", "RUN",
     "inner first\ninner end\nback\ninner second\ninner end\n"},
    {"a batch file that names itself ends",
     "@ECHO OFF\r\nRUN\r\n",
     "RUN",
     "Batch file nesting too deep\n",
     {},
     {},
     1},
    {"redirection of ECHO: >, >> and the text as DOS keeps it",
     "@ECHO OFF\r\nECHO HI>OUT.TXT\r\nECHO second >> OUT.TXT\r\nECHO replaced>NEW.TXT\r\n"
     ">NEW.TXT ECHO again\r\n",
     "RUN",
     "",
     {{"OUT.TXT", "HI\r\nsecond \r\n"}, {"NEW.TXT", "again\r\n"}}},
    {"redirection of a program, a file command and a called batch file",
     "@ECHO OFF\r\nSHOW a b>SHOW.TXT\r\nTYPE SHOW.TXT>>TWO.TXT\r\nTYPE TWO.TXT>>TWO.TXT\r\n"
     "CALL INNER x > CALL.TXT\r\n",
     "RUN",
     "",
     {{"SHOW.TXT", "SHOW[ a b]\r\n"},
      {"TWO.TXT", "SHOW[ a b]\r\nSHOW[ a b]\r\n"},  // a file typed onto itself ends
      {"CALL.TXT", "inner x\r\ninner end\r\n"}}},
    {"standard input from a file, and a pipe",
     "@ECHO OFF\r\nECHO low>LOW.TXT\r\nUPPER < LOW.TXT\r\nECHO piped | UPPER\r\nECHO two | UPPER | UPPER\r\n",
     "RUN", "LOW\nPIPED\nTWO\n"},
    {"a redirection that cannot be made runs nothing",
     "@ECHO OFF\r\nSHOW x > \\NOWHERE\\OUT.TXT\r\nUPPER < MISSING.TXT\r\nECHO went on\r\n", "RUN",
     "File creation error\nFile not found\nwent on\n"},
    {"REM and labels are not redirected",
     "@ECHO OFF\r\nREM copy a > b.txt\r\n:LABEL > c.txt\r\n",
     "RUN",
     "",
     {{"B.TXT", std::nullopt}, {"C.TXT", std::nullopt}}},
    {"PAUSE waits for a key, and > NUL hides its text",
     "@ECHO OFF\r\nPAUSE\r\nECHO after\r\nECHO x > X.TXT\r\nPAUSE > NUL\r\nECHO end\r\n",
     "RUN",
     "Press any key to continue . . .\nafter\nend\n",
     {},
     "Space\nx"},
    {"Ctrl+C at PAUSE asks, and N goes on",
     "@ECHO OFF\r\nPAUSE\r\nECHO goes on\r\n",
     "RUN",
     "Press any key to continue . . .\n^C\nTerminate batch job (Y/N)?N\ngoes on\n",
     {},
     "Ctrl+C\nN"},
    {"Ctrl+Break in a called batch file, answered Y, ends every batch file",
     "@ECHO OFF\r\nCALL INNER x BREAK\r\nECHO never\r\n",
     "RUN",
     "inner x\n^C\nTerminate batch job (Y/N)?Y\n",
     {},
     "x\nY"},
    {"unknown commands and bad drives go on with the next line",
     "@ECHO OFF\r\nNOSUCH\r\nQ:\r\nCD \\NOWHERE\r\nECHO end\r\n", "RUN",
     "Bad command or file name\nInvalid drive\nInvalid directory\nend\n"},
    {"MD, CD, COPY, REN, TYPE, DEL and RD",
     "@ECHO OFF\r\nMD WORK\r\nCD WORK\r\nECHO text>A.TXT\r\nCOPY A.TXT B.TXT\r\nREN B.TXT C.TXT\r\n"
     "TYPE C.TXT\r\nDEL A.TXT\r\nCD ..\r\nRD WORK\r\nDEL WORK\\C.TXT\r\nRD WORK\r\nCD\r\n",
     "RUN",
     "        1 file(s) copied\ntext\nInvalid path, not directory,\nor directory not empty\nC:\\\n",
     {{"WORK", std::nullopt}}},
    {"file command errors",
     "@ECHO OFF\r\nMD\r\nMD X\r\nMD X\r\nRD NOTHERE\r\nREN NOTHERE.TXT B.TXT\r\nDEL NOTHERE.TXT\r\n"
     "TYPE NOTHERE.TXT\r\nCOPY NOTHERE.TXT X\r\nTYPE X\r\n",
     "RUN",
     "Required parameter missing\nUnable to create directory\nInvalid path, not directory,\n"
     "or directory not empty\nDuplicate file name or file not found\nFile not found\nFile not found\n"
     "File not found\n        0 file(s) copied\nAccess denied\n",
     {},
     {},
     1},
    {"COPY with wildcards, into a directory, onto itself, and joined (A+B too)",
     "@ECHO OFF\r\nMD D\r\nECHO one>ONE.TXT\r\nECHO two>TWO.TXT\r\nCOPY *.TXT D > NUL\r\n"
     "COPY D\\*.TXT *.BAK\r\nCOPY ONE.TXT ONE.TXT\r\nCOPY *.TXT ALL.DAT\r\nREN *.BAK *.OLD\r\n"
     "COPY ONE.OLD+TWO.OLD BOTH.DAT > NUL\r\nCOPY ONE.OLD+TWO.OLD > NUL\r\nC: > NUL\r\nCD\r\n",
     "RUN",
     "D\\ONE.TXT\nD\\TWO.TXT\n        2 file(s) copied\nFile cannot be copied onto itself\n"
     "        0 file(s) copied\nONE.TXT\nTWO.TXT\n        1 file(s) copied\nC:\\\n",
     {{"D/ONE.TXT", "one\r\n"},
      {"ONE.OLD", "one\r\ntwo\r\n"},
      {"BOTH.DAT", "one\r\ntwo\r\n"},
      {"TWO.OLD", "two\r\n"},
      {"ALL.DAT", "one\r\ntwo\r\n"},
      {"ONE.TXT", "one\r\n"}}},
    {"COPY CON takes typed lines to Ctrl+Z, Ctrl+C copies nothing, and a file copies onto a device",
     "@ECHO OFF\r\nCOPY CON TYPED.TXT\r\nCOPY CON NOT.TXT\r\nCOPY TYPED.TXT CON\r\n",
     "RUN",
     "hi\nx^Z\n        1 file(s) copied\nno^C\nhi\nx        1 file(s) copied\n",
     {{"TYPED.TXT", "hi\r\nx"}, {"NOT.TXT", std::nullopt}},
     "h\ni\nEnter\nx\nBackspace\nx\nCtrl+Z\nn\no\nCtrl+C"},
    {"DEL *.* asks first",
     "@ECHO OFF\r\nECHO a>A.TXT\r\nDEL *.*\r\nDEL *.TXT\r\nDEL *.*\r\n",
     "RUN",
     "All files in directory will be deleted!\nAre you sure (Y/N)?n\nAll files in directory will be "
     "deleted!\nAre you sure (Y/N)?y\n",
     {{"A.TXT", std::nullopt}, {"RUN.BAT", std::nullopt}},
     "n\nEnter\ny\nEnter"},
};

INSTANTIATE_TEST_SUITE_P(Batches, BatchCaseTest, ::testing::ValuesIn(kCases));

std::string Numbered(const std::string& word, int from, int to, const std::string& end) {
  std::string text;
  for (int i = from; i <= to; ++i) text += word + " " + std::to_string(i) + end;
  return text;
}

// Twenty-four lines and "-- More --" on the last row; a key shows the next screenful, Ctrl+C stops.
TEST_F(BatchLanguageTest, MoreShowsOneScreenAtATime) {
  Touch(c_ / "LINES.TXT", Numbered("line", 1, 60, "\r\n"));
  for (const char* command : {"TYPE LINES.TXT | MORE", "MORE < LINES.TXT", "more lines.txt"}) {
    SCOPED_TRACE(command);
    pc_.video().SetMode(0x03);
    typist_.screens.clear();
    typist_.Give("Space\nSpace");
    EXPECT_EQ(pc_.loader().Exec(command), 0);
    ASSERT_EQ(typist_.screens.size(), 2u);
    EXPECT_EQ(Lines(typist_.screens[0]), Numbered("line", 1, 24, "\n") + "-- More --\n");
    EXPECT_EQ(Lines(typist_.screens[1]), Numbered("line", 25, 48, "\n") + "-- More --\n");
    EXPECT_EQ(Screen(), Numbered("line", 37, 60, "\n"));
  }
  pc_.video().SetMode(0x03);
  typist_.Give("Ctrl+C");
  EXPECT_EQ(pc_.loader().Exec("MORE < LINES.TXT"), 0);
  EXPECT_EQ(Screen(), Numbered("line", 1, 24, "\n"));
  EXPECT_EQ(pc_.loader().Exec("MORE MISSING.TXT"), 1);
}

// A line wider than the screen fills a row for each 80 characters; a tab goes to the next eighth column.
TEST_F(BatchLanguageTest, MoreCountsTheRowsALongLineFills) {
  Touch(c_ / "WIDE.TXT", Numbered("x", 1, 23, "\r\n") + std::string(100, 'y') + "\r\n\tend\r\n");
  typist_.Give("Space");
  EXPECT_EQ(pc_.loader().Exec("MORE < WIDE.TXT"), 0);
  ASSERT_EQ(typist_.screens.size(), 1u);
  EXPECT_EQ(Lines(typist_.screens[0]), Numbered("x", 1, 23, "\n") + std::string(80, 'y') + "\n-- More --\n");
  EXPECT_EQ(Screen(), Numbered("x", 3, 23, "\n") + std::string(80, 'y') + "\n" + std::string(20, 'y') +
                          "\n        end\n");
}

// A program's output through "|MORE", as the file manager lists an archive.
TEST_F(BatchLanguageTest, AProgramsOutputThroughMore) {
  pc_.loader().Register("LIST.EXE", [](Pc& pc, const std::string&) {
    console::Write(pc, Numbered("member", 1, 30, "\r\n"));
    return 4;
  });
  typist_.Give("Space");
  EXPECT_EQ(pc_.loader().Exec("LIST -v X.ZIP|MORE"), 0);
  ASSERT_EQ(typist_.screens.size(), 1u);
  EXPECT_EQ(Lines(typist_.screens[0]), Numbered("member", 1, 24, "\n") + "-- More --\n");
  EXPECT_EQ(Screen(), Numbered("member", 7, 30, "\n"));
}

// DIR's header, a line per entry, the count and the bytes free; /W, a directory, a name without its
// extension, lower-case host names shown by their DOS names, and nothing found.
TEST_F(BatchLanguageTest, DirListsAsDos) {
  const fs::path d = Map('D', "d", {.sizeLimit = 1000000, .volumeLabel = "SUITE"});
  ASSERT_EQ(WriteFile("D:\\ORBA01.EXE", std::string(12345, 'x')), 0);
  ASSERT_EQ(WriteFile("D:\\README", "hi"), 0);
  ASSERT_EQ(dos_.MakeDirectory("D:\\DOCS"), 0);
  Touch(d / "DOCS" / "notes.txt", "abc");
  EXPECT_EQ(pc_.loader().Exec("DIR D:"), 0);
  const std::string screen = Screen();
  EXPECT_EQ(screen.substr(0, screen.find("DOCS ")), "\n Volume in drive D is SUITE\n Directory of D:\\\n\n");
  EXPECT_NE(screen.find("\nDOCS         <DIR>        "), std::string::npos) << screen;
  EXPECT_NE(screen.find("\nORBA01   EXE        12,345 05-06-24  12:30p\n"
                        "README                   2 05-06-24  12:30p\n"
                        "        3 file(s)         12,347 bytes\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find(" bytes free\n"), std::string::npos) << screen;

  const std::vector<std::pair<std::string, std::string>> cases = {
      {"DIR D:\\ /W", "[DOCS]          ORBA01.EXE      README\n        3 file(s)         12,347 bytes\n"},
      {"DIR D:\\DOCS", "\n Volume in drive D is SUITE\n Directory of D:\\DOCS\n\n"},
      {"DIR D:ORBA01",
       "ORBA01   EXE        12,345 05-06-24  12:30p\n        1 file(s)         12,345 bytes\n"},
      {"DIR D:\\DOCS\\NOTES.TXT", "NOTES    TXT             3 "},
      {"DIR D:\\*.BAK", " Directory of D:\\\n\nFile not found\n"},
  };
  for (const auto& [command, part] : cases) {
    pc_.video().SetMode(0x03);
    pc_.loader().Exec(command);
    EXPECT_NE(Screen().find(part), std::string::npos) << command << "\n" << Screen();
  }
  EXPECT_EQ(pc_.loader().Exec("DIR Q:"), 1);
}

// DIR /P waits after each screenful and says where it goes on.
TEST_F(BatchLanguageTest, DirWaitsAfterEachScreenfulWithP) {
  for (int i = 1; i <= 30; ++i) Touch(c_ / ("F" + std::to_string(100 + i) + ".TXT"));
  typist_.Give("Space");
  EXPECT_EQ(pc_.loader().Exec("DIR /P"), 0);
  ASSERT_EQ(typist_.screens.size(), 1u);
  const std::string first = Lines(typist_.screens[0]);
  EXPECT_NE(first.find("Press any key to continue . . .\n"), std::string::npos) << first;
  EXPECT_NE(Screen().find("(continuing C:\\)"), std::string::npos) << Screen();
}

// A program started from a batch file that runs batch files of its own (the batch editor's run) does so
// as a shell of its own would: a batch of its stopped with Ctrl+Break ends neither its later runs nor the
// batch file that started the program, and its ECHO OFF stays its own.
TEST_F(BatchLanguageTest, AProgramsOwnBatchRunsAreApartFromTheCallingBatch) {
  Touch(c_ / "STOP.BAT", "@ECHO OFF\r\nPAUSE\r\nECHO never\r\n");
  pc_.loader().Register("NEST.EXE", [](Pc& pc, const std::string&) {
    pc.loader().Exec("STOP");
    pc.loader().Exec("ECHO second run");
    return 0;
  });
  Touch(c_ / "RUN.BAT", "NEST\r\nECHO went on\r\n");
  typist_.Give("Ctrl+Break\nY");
  pc_.loader().Exec("RUN");
  EXPECT_EQ(Screen(),
            "\nC:\\>NEST\nPress any key to continue . . .\n^C\nTerminate batch job (Y/N)?Y\nsecond run\n"
            "\nC:\\>ECHO went on\nwent on\n");
}

// A batch that calls itself without end stops at the deepest level DOS allows, with its message, and
// every level goes on after its CALL, as after any CALL that fails.
TEST_F(BatchLanguageTest, EndlessCallRecursionStopsWithAMessage) {
  Touch(c_ / "REC.BAT", "@ECHO OFF\r\nCALL REC\r\nECHO back\r\n");
  pc_.loader().Exec("REC");
  std::string backs;
  for (int level = 0; level < 16; ++level) backs += "back\n";
  EXPECT_EQ(Screen(), "Batch file nesting too deep\n" + backs);
}

// Output redirected onto a full or write-protected drive that cannot take it is said once, on the
// screen, instead of being lost as though it had been written; the batch goes on.
TEST_F(BatchLanguageTest, OutputThatCannotBeWrittenIsSaid) {
  const fs::path d = Map('D', "d", {.sizeLimit = 100});
  Touch(d / "FILL.BIN", std::string(90, 'x'));
  const fs::path e = Map('E', "e", {.writeProtected = true});
  Touch(e / "OLD.TXT", "old\r\n");
  Touch(c_ / "RUN.BAT",
        "@ECHO OFF\r\nDIR > D:LIST.TXT\r\nECHO hello there > D:E.TXT\r\nECHO more >> E:OLD.TXT\r\n"
        "ECHO went on\r\n");
  EXPECT_EQ(pc_.loader().Exec("RUN"), 0);
  EXPECT_EQ(Screen(),
            "Insufficient disk space\nInsufficient disk space\nWrite protect error\n"
            "went on\n");
  EXPECT_EQ(Contents(e / "OLD.TXT"), "old\r\n");
}

// A copy to a printer that cannot take it says why, as DOS names the critical error, not a full disk.
TEST_F(BatchLanguageTest, CopyToAPrinterThatCannotPrintSaysWhy) {
  Touch(c_ / "A.TXT", "text\r\n");
  Touch(c_ / "RUN.BAT", "@ECHO OFF\r\nCLS\r\nCOPY A.TXT PRN\r\n");
  const struct {
    PrinterState state;
    const char* said;
  } cases[] = {{PrinterState::kOffline, "Not ready error\n"},
               {PrinterState::kOutOfPaper, "Printer out of paper error\n"}};
  for (const auto& c : cases) {
    pc_.printers().SetState(0, c.state);
    EXPECT_EQ(pc_.loader().Exec("RUN"), 1);  // the level COPY leaves
    EXPECT_EQ(Screen(), std::string(c.said) + "        0 file(s) copied\n");
  }
}

// A command that meets a write-protected diskette says so, as DOS names the critical error.
TEST_F(BatchLanguageTest, FileCommandsOnAProtectedDiskSayWriteProtect) {
  const fs::path e = Map('E', "e", {.writeProtected = true});
  Touch(e / "OLD.TXT", "old\r\n");
  fs::create_directories(e / "SUB");
  Touch(c_ / "RUN.BAT", "@ECHO OFF\r\nREN E:OLD.TXT NEW.TXT\r\nDEL E:OLD.TXT\r\nMD E:NEW\r\nRD E:SUB\r\n");
  EXPECT_EQ(pc_.loader().Exec("RUN"), 1);
  EXPECT_EQ(Screen(), "Write protect error\nWrite protect error\nWrite protect error\nWrite protect error\n");
  EXPECT_EQ(Contents(e / "OLD.TXT"), "old\r\n");
  EXPECT_TRUE(fs::is_directory(e / "SUB"));
}

// User folders are Linux folders: lower-case names are reached by their DOS names, a long name by its
// alias, and a copy of either is made under the DOS name.
TEST_F(BatchLanguageTest, LinuxNamesAreReachedByTheirDosNames) {
  Touch(c_ / "readme.txt", "lower\r\n");
  Touch(c_ / "a long file name.text", "long\r\n");
  const std::vector<std::string> aliases = Names("C:\\*.TEX", 0);
  ASSERT_EQ(aliases.size(), 1u);
  const std::string& alias = aliases.front();
  Touch(c_ / "RUN.BAT",
        "@ECHO OFF\r\nTYPE readme.txt\r\nTYPE " + alias + "\r\nMD COPIES\r\nCOPY *.* COPIES > NUL\r\n");
  EXPECT_EQ(pc_.loader().Exec("RUN"), 0);
  EXPECT_EQ(Screen(), "lower\nlong\n");
  EXPECT_EQ(Contents(c_ / "COPIES" / "README.TXT"), "lower\r\n");
  EXPECT_EQ(Contents(c_ / "COPIES" / alias), "long\r\n");
  pc_.video().SetMode(0x03);
  EXPECT_EQ(pc_.loader().Exec("DIR"), 0);
  EXPECT_NE(Screen().find("\nREADME   TXT             7 "), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("\n" + alias.substr(0, alias.find('.'))), std::string::npos) << Screen();
}

// A file or folder the host will not let be read is "Access denied", not a missing one, and a copy of
// it leaves nothing behind. Run without root's rights, so the host refuses.
TEST_F(BatchLanguageTest, WhatTheHostWillNotLetBeReadIsAccessDenied) {
  Touch(c_ / "SECRET.TXT", "secret");
  Touch(c_ / "SHUT" / "IN.TXT", "inside");
  ASSERT_EQ(chmod((c_ / "SECRET.TXT").c_str(), 0), 0);
  ASSERT_EQ(chmod((c_ / "SHUT").c_str(), 0300), 0);  // may be searched, not listed
  const std::string answer = RunUnprivileged(temp_, [&] {
    Touch(c_ / "RUN.BAT",
          "@ECHO OFF\r\nTYPE SECRET.TXT\r\nCOPY SECRET.TXT C.TXT\r\nDIR SHUT\r\nDEL SHUT\\*.TXT\r\n");
    pc_.loader().Exec("RUN");
    return Screen() + (fs::exists(c_ / "C.TXT") ? "C.TXT made\n" : "") +
           (fs::exists(c_ / "COPY0.$$$") ? "work file left\n" : "");
  });
  EXPECT_EQ(answer,
            "Access denied\nAccess denied\n        0 file(s) copied\n\n Volume in drive C has no label\n"
            " Directory of C:\\SHUT\n\nAccess denied\nAccess denied\n");
  EXPECT_EQ(chmod((c_ / "SHUT").c_str(), 0700), 0);
}

}  // namespace
}  // namespace machine::testing
