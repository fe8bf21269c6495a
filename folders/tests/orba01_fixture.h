// ORBA01 run headless on a suite drive: C:\ORBA holds ORBAVER.DAT, the font and APP.DAT, and is the
// current directory; the program runs through the loader on a script of keys and clicks, and must end by
// itself before the script is used up.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/tests/suite_fixture.h"
#include "folders/orba01.h"
#include "machine/host/headless.h"

namespace orba01_test {

// The title line and the blank slot line of a folder file.
const std::string kBlankSlotLine = "\"\",\"C:\",\"\",\"\",\"B\",\"qsfvlc\",\"\",\"\"\r\n";

inline std::string Repeat(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// A folder file with title and the given lines for slots 1, 2, ..., the rest blank.
inline std::string FolderText(const std::string& title, const std::string& firstSlots = "",
                              int firstCount = 0) {
  return "\"" + title + "\"\r\n" + firstSlots + Repeat(kBlankSlotLine, 20 - firstCount);
}

// The headless host, noting at every keyboard poll whether the mouse pointer is shown.
class WatchingHost : public machine::Host {
 public:
  explicit WatchingHost(std::vector<machine::ScriptEvent> script) : inner_(std::move(script), 400) {}
  void Poll(machine::Pc& pc, machine::PollKind kind) override {
    if (kind == machine::PollKind::kKeyboard) pointerShown_ = pc.mouse().PointerVisible();
    inner_.Poll(pc, kind);
  }
  void Beep(machine::Pc& pc) override { inner_.Beep(pc); }
  bool Finished() const { return inner_.Finished(); }
  int Beeps() const { return inner_.Beeps(); }
  // Whether the pointer was shown when the program last looked for a key.
  bool PointerShownAtLastKey() const { return pointerShown_; }

 private:
  machine::HeadlessHost inner_;
  bool pointerShown_ = false;
};

class Orba01Scenario : public SuiteFixture {
 protected:
  Orba01Scenario() : SuiteFixture(FolderEditorProfile()) { RegisterOrba01(pc.loader()); }

  // Writes APP.DAT asking for fileName and entryNumber.
  void Request(const std::string& fileName, int entryNumber) const {
    WriteSuiteFile("APP.DAT", fileName + "\r\n " + std::to_string(entryNumber) + " \r\n");
  }

  // Runs ORBA01 on script; fails the test when the program is still waiting for input at its end.
  void Run(const std::string& script) {
    host = std::make_unique<WatchingHost>(machine::ParseScript(script));
    pc.SetHost(host.get());
    try {
      pc.loader().RunTop("ORBA01.EXE");
    } catch (const machine::ScriptExhausted&) {
      ADD_FAILURE() << "ORBA01 still waits for input after the script";
    }
    EXPECT_TRUE(host->Finished()) << "ORBA01 ended before the script was used up";
    pc.printers().Flush();
  }

  std::unique_ptr<WatchingHost> host;
};

}  // namespace orba01_test
