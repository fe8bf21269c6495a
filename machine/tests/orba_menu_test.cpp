// The main menu stand-in: it lists every program registered with the loader but the stand-ins, starts
// each with what it needs, keeps its own failures on screen, and notices a log-off.
#include "machine/tools/orba_menu.h"

#include <gtest/gtest.h>

#include "machine/host/headless.h"
#include "machine/host/screen.h"
#include "machine/tests/dos_fixture.h"
#include "machine/tools/standins.h"

namespace machine::testing {
namespace {

class OrbaMenuTest : public DosTest {
 protected:
  OrbaMenuTest() {
    c_ = Map('C', "c");
    dos_.SelectDrive(2);
    RegisterStandIns(pc_.loader(), [this](Pc&) { ++menuStarts_; });
  }

  // A program that notes its name and command tail when it runs.
  void Register(const std::string& name) {
    pc_.loader().Register(name, [this, name](Pc&, const std::string& tail) {
      started_.push_back(name + tail);
      return 0;
    });
  }
  // Runs the menu on `script`, which ends with a text dump of the screen and Esc; the screen dumped.
  std::string RunMenu(const std::string& script) {
    const fs::path screen = temp_ / "menu.txt";
    HeadlessHost host(ParseScript(script + "text " + screen.string() + "\nkey Esc\n"));
    pc_.SetHost(&host);
    EXPECT_EQ(pc_.loader().RunTop("ORBA"), 0);
    pc_.SetHost(nullptr);
    return Contents(screen);
  }

  fs::path c_;
  std::vector<std::string> started_;
  int menuStarts_ = 0;
};

// Programs registered after the stand-ins show with no change to the menu: the suite's with their
// titles, any other by its name; the stand-ins (the tree scanners) and the menu itself do not.
TEST_F(OrbaMenuTest, ListsEveryRegisteredProgramButTheStandIns) {
  for (const char* name : {"ORBA05.EXE", "ORBA02.EXE", "ORBA11.EXE"}) Register(name);
  const std::string screen = RunMenu("key 2\nkey 3\nkey 4\n");
  EXPECT_EQ(started_, (std::vector<std::string>{"ORBA05.EXE", "ORBA11.EXE"}));
  EXPECT_NE(screen.find("1   System set-up (ORBA02.EXE)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("2   Phone book (ORBA05.EXE)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("3   ORBA11.EXE"), std::string::npos) << screen;
  for (const char* absent : {"ORBA03", "TOLVSCAN", "ORBA.EXE", "4   "}) {
    EXPECT_EQ(screen.find(absent), std::string::npos) << absent << "\n" << screen;
  }
  EXPECT_EQ(menuStarts_, 1);
}

// The editor and the viewer get a file name asked for, the dialer a number, as their command tail; Esc
// at the question starts nothing, and an empty answer starts the program with no tail.
TEST_F(OrbaMenuTest, AsksWhatTheEditorTheViewerAndTheDialerNeed) {
  const std::string kDeepPath = "D:\\PROJECTS\\REPORTS1\\YEAR2026\\QUARTER4\\DRAFTS\\FINAL\\SUMMARY.TXT";
  for (const char* name : {"ORBA07.EXE", "ORBA09.EXE", "ORBA10.EXE"}) Register(name);
  struct Case {
    std::string keys;
    std::vector<std::string> started;
  };
  const Case cases[] = {
      {"key 1\ntype C:\\DOCS\\A.BAT\nkey Enter\n", {"ORBA07.EXE C:\\DOCS\\A.BAT"}},
      {"key 1\nkey Enter\n", {"ORBA07.EXE"}},
      {"key 2\ntype readme.txt\nkey Enter\n", {"ORBA09.EXE readme.txt"}},
      {"key 2\ntype x\nkey Esc\n", {}},
      {"key 3\ntype 555-0100\nkey Enter\n", {"ORBA10.EXE 555-0100"}},
      // A long path is taken whole, though it is longer than the row after the prompt.
      {"key 1\ntype " + kDeepPath + "\nkey Enter\n", {"ORBA07.EXE " + kDeepPath}},
  };
  for (const Case& c : cases) {
    started_.clear();
    const std::string screen = RunMenu(c.keys);
    EXPECT_EQ(started_, c.started) << c.keys;
    EXPECT_NE(screen.find("1   Batch and text file editor (ORBA07.EXE)"), std::string::npos) << screen;
  }
}

TEST_F(OrbaMenuTest, WritesTheEditRequestStartsTheEditorAndNoticesTheLogOff) {
  std::string request;
  pc_.loader().Register("ORBA01.EXE", [&](Pc&, const std::string&) {
    request = Contents(c_ / "APP.DAT");
    Touch(c_ / "END.DAT", "LogOff\r\n");
    return 0;
  });
  const std::string screen =
      RunMenu("key 1\ntype FOLDER01.DAT\nkey Enter\ntype 25\nkey Enter\ntype 21\nkey Backspace\nkey Enter\n");
  EXPECT_EQ(request, "\"FOLDER01.DAT\",2\r\n");  // 25 is no slot and was asked again
  EXPECT_FALSE(fs::exists(c_ / "END.DAT"));
  EXPECT_NE(screen.find("You have logged off."), std::string::npos) << screen;
  EXPECT_NE(screen.find("1   Folders and applications editor (ORBA01.EXE)"), std::string::npos) << screen;
}

// The menu's own failure stays on the screen it draws again, and the editor is not started.
TEST_F(OrbaMenuTest, ShowsThatAppDatCannotBeWritten) {
  Register("ORBA01.EXE");
  fs::create_directory(c_ / "APP.DAT");
  const std::string screen = RunMenu("key 1\ntype FOLDER01.DAT\nkey Enter\ntype 0\nkey Enter\n");
  EXPECT_TRUE(started_.empty());
  EXPECT_NE(screen.find("Cannot write APP.DAT."), std::string::npos) << screen;
  EXPECT_NE(screen.find("1   Folders and applications editor"), std::string::npos) << screen;
}

// The disk utilities and the file manager start in the menu's place and end by starting it again, which
// is a new start of the menu.
TEST_F(OrbaMenuTest, DiskUtilitiesAndFileManagerReplaceTheMenu) {
  for (const char* name : {"ORBA06.EXE", "ORBA08.EXE"}) {
    pc_.loader().Register(name, [this, name](Pc& pc, const std::string&) -> int {
      EXPECT_EQ(pc.loader().Depth(), 1);
      started_.push_back(name);
      pc.loader().ReplaceProgram("ORBA.EXE");
    });
  }
  RunMenu("key 1\nkey 2\n");
  EXPECT_EQ(started_, (std::vector<std::string>{"ORBA06.EXE", "ORBA08.EXE"}));
  EXPECT_EQ(menuStarts_, 3);
}

}  // namespace
}  // namespace machine::testing
