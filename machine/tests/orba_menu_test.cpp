// The main menu stand-in: the programs it lists, APP.DAT before the folder editor, and the log-off.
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
    RegisterStandIns(pc_.loader());
  }

  fs::path c_;
  std::vector<std::string> started_;
};

TEST_F(OrbaMenuTest, WritesTheEditRequestStartsTheEditorAndNoticesTheLogOff) {
  std::string request;
  pc_.loader().Register("ORBA01.EXE", [&](Pc&, const std::string&) {
    request = Contents(c_ / "APP.DAT");
    Touch(c_ / "END.DAT", "LogOff\r\n");
    return 0;
  });
  HeadlessHost host(
      ParseScript("key e\ntype FOLDER01.DAT\nkey Enter\ntype 25\nkey Enter\ntype 21\nkey Backspace\n"
                  "key Enter\ntext " +
                  (temp_ / "menu.txt").string() + "\nkey Esc\n"));
  pc_.SetHost(&host);
  EXPECT_EQ(pc_.loader().RunTop("ORBA"), 0);
  pc_.SetHost(nullptr);

  EXPECT_EQ(request, "\"FOLDER01.DAT\",2\r\n");  // 25 is no slot and was asked again
  EXPECT_FALSE(fs::exists(c_ / "END.DAT"));
  const std::string screen = Contents(temp_ / "menu.txt");
  EXPECT_NE(screen.find("You have logged off."), std::string::npos) << screen;
  EXPECT_NE(screen.find("E   Edit a folder or function key (ORBA01.EXE)"), std::string::npos) << screen;
}

TEST_F(OrbaMenuTest, ListsOnlyRegisteredProgramsAndStartsThem) {
  for (const char* name : {"ORBA02.EXE", "ORBA05.EXE"}) {
    pc_.loader().Register(name, [this, name](Pc&, const std::string&) {
      started_.push_back(name);
      return 0;
    });
  }
  HeadlessHost host(
      ParseScript("key 3\nkey 2\nkey 4\ntext " + (temp_ / "menu.txt").string() + "\nkey Esc\n"));
  pc_.SetHost(&host);
  EXPECT_EQ(pc_.loader().RunTop("ORBA"), 0);
  pc_.SetHost(nullptr);

  EXPECT_EQ(started_, (std::vector<std::string>{"ORBA05.EXE"}));
  const std::string screen = Contents(temp_ / "menu.txt");
  EXPECT_NE(screen.find("3   Phone book (ORBA05.EXE)"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("ORBA04"), std::string::npos);
  EXPECT_EQ(screen.find("ORBA01"), std::string::npos);
}

TEST_F(OrbaMenuTest, DiskUtilitiesReplaceTheMenu) {
  int menus = 0;
  pc_.loader().Register("ORBA06.EXE", [&](Pc& pc, const std::string&) -> int {
    EXPECT_EQ(pc.loader().Depth(), 1);
    ++menus;
    pc.loader().ReplaceProgram("ORBA.EXE");
  });
  HeadlessHost host(ParseScript("key 4\nkey Esc\n"));
  pc_.SetHost(&host);
  EXPECT_EQ(pc_.loader().RunTop("ORBA"), 0);
  pc_.SetHost(nullptr);
  EXPECT_EQ(menus, 1);
}

}  // namespace
}  // namespace machine::testing
