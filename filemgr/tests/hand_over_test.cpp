// ORBA08's hand-overs to the editor, the viewer and a started program, and the list it comes back to.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "filemgr/tests/orba08_fixture.h"

namespace orba08_test {
namespace {

// A host that notes whether the mouse pointer is shown at each poll since the last poll on the text
// screen (or since `Restart`): the polls of the screens that come back after a child.
class PointerHost : public machine::HeadlessHost {
 public:
  explicit PointerHost(const std::string& script) : HeadlessHost(machine::ParseScript(script), 400) {}
  void Poll(machine::Pc& pc, machine::PollKind kind) override {
    if (pc.video().Mode() == machine::video_mode::kText)
      Restart();
    else
      shown.push_back(pc.mouse().PointerVisible());
    HeadlessHost::Poll(pc, kind);
  }
  void Restart() { shown.clear(); }
  std::vector<bool> shown;
};

class ChildTest : public Orba08Scenario {
 protected:
  ChildTest() {
    for (const char* name : {"ORBA07.EXE", "ORBA09.EXE"}) {
      pc.loader().Register(name, [this, name](machine::Pc&, const std::string& tail) {
        started.push_back(name + tail);
        if (on) on->Restart();
        return 0;
      });
    }
  }
  std::vector<std::string> started;
  PointerHost* on = nullptr;
};

// Edit and View name the chosen file (the first tagged, else the current one; Edit with nothing tagged
// the directory); Start runs the batch file in its own directory with the parameters and then puts the
// current drive and directory back. Each comes back to the list with the pointer shown.
TEST_F(ChildTest, EditViewAndStartHandOverTheChosenFileAndComeBack) {
  const std::filesystem::path d = MapDrive('D');
  std::filesystem::create_directories(d / "Project Notes");
  std::ofstream(d / "Project Notes" / "tool.bat") << "@ECHO %1 %2> out.txt\r\nCD \\\r\n";
  std::ofstream(d / "Project Notes" / "long notes.txt") << "notes\r\n";
  struct Case {
    std::string keys;
    std::vector<std::string> started;
  };
  const std::string notes = PickDrive(4) + "key Down\nkey Enter\n";  // D:\PROJE~3B
  const Case cases[] = {
      {notes + "key Down\nkey Enter\nkey Up\nkey V\n", {"ORBA09.EXE D:\\PROJE~3B\\TOOL.BAT"}},
      {notes + "key E\n", {"ORBA07.EXE D:\\PROJE~3B\\"}},
      {notes + "key Down\nkey S\ntype  one two \nkey Enter\n", {}},
  };
  for (const Case& c : cases) {
    started.clear();
    PointerHost watcher(c.keys + "key Home\n" + kLeave);
    on = &watcher;
    RunOn(watcher);
    EXPECT_EQ(started, c.started) << c.keys;
    EXPECT_FALSE(watcher.shown.empty());
    EXPECT_TRUE(std::ranges::all_of(watcher.shown, [](bool shown) { return shown; }))
        << c.keys << ::testing::PrintToString(watcher.shown);
    std::string current;
    EXPECT_EQ(pc.dos().CurrentDrive(), 2);
    pc.dos().GetCurrentDirectory(0, current);
    EXPECT_EQ(current, "ORBA");
  }
  std::ifstream out(d / "Project Notes" / "OUT.TXT");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(out), {}), "one two\r\n");
}

}  // namespace
}  // namespace orba08_test
