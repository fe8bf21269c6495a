// ORBA08 run headless on a suite drive: C:\ORBA holds ORBAVER.DAT and the font and is the current
// directory; the program runs through the loader on a script of keys and clicks. Its hand-overs land in
// stand-ins for ORBA06.EXE and ORBA.EXE that note they were started and end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/tests/suite_fixture.h"
#include "common/tree_files.h"
#include "filemgr/orba08.h"
#include "filemgr/profile.h"
#include "machine/host/headless.h"
#include "machine/tools/tree_scanner.h"

namespace orba08_test {

// Keys that pick drive n of the drive choice (A: is 1) and take the tree's root.
inline std::string PickDrive(int n) {
  std::string keys;
  for (int i = 1; i < n; ++i) keys += "key Down\n";
  return keys + "key Enter\n";
}
// Drive C:, the root of its tree, and the file list of the root.
inline const std::string kRootOfC = PickDrive(3) + "key Enter\n";
// Leaves the file list, the tree and the drive choice.
inline const std::string kLeave = "key Esc\nkey Esc\nkey Esc\n";

// A headless host on which another program acts: `action` runs once, at the first poll after a text
// holding `trigger` was drawn (a file removed, keys typed into the window at once).
class ActingHost : public machine::HeadlessHost {
 public:
  ActingHost(const std::string& script, std::string trigger, std::function<void(machine::Pc&)> action)
      : HeadlessHost(machine::ParseScript(script), 400),
        trigger_(std::move(trigger)),
        action_(std::move(action)) {}
  void Poll(machine::Pc& pc, machine::PollKind kind) override {
    if (!acted && std::ranges::any_of(pc.graphics().DrawnTexts(), [this](const machine::DrawnText& drawn) {
          return drawn.text.find(trigger_) != std::string::npos;
        })) {
      acted = true;
      action_(pc);
    }
    HeadlessHost::Poll(pc, kind);
  }
  bool acted = false;

 private:
  std::string trigger_;
  std::function<void(machine::Pc&)> action_;
};

class Orba08Scenario : public SuiteFixture {
 protected:
  Orba08Scenario() : SuiteFixture(test_profile::FileManager()) {
    RegisterOrba08(pc.loader());
    machine::RegisterTreeScanners(pc.loader());
    for (const char* name : {"ORBA06.EXE", "ORBA.EXE"}) {
      pc.loader().Register(name, [this, name](machine::Pc&, const std::string&) {
        handedTo = name;
        return 0;
      });
    }
    pc.printers().SetOutput(0, HostFile("LPT1.OUT"));
  }
  ~Orba08Scenario() override {
    for (const auto& folder : extraFolders) std::filesystem::remove_all(folder);
  }

  // A drive of its own beside C:'s folder.
  std::filesystem::path MapDrive(char letter, machine::DriveConfig config = {}) {
    const std::filesystem::path folder = root.string() + "-" + letter;
    std::filesystem::create_directories(folder);
    extraFolders.push_back(folder);
    if (config.folder.empty() && !config.removable) config.folder = folder;
    pc.dosControls().MapDrive(letter, config);
    return folder;
  }

  // Runs ORBA08 on script; fails the test when the program is still waiting for input at its end.
  void Run(const std::string& script) {
    host = std::make_unique<machine::HeadlessHost>(machine::ParseScript(script), 400);
    RunOn(*host);
  }
  // The same on a host of the test's own.
  void RunOn(machine::HeadlessHost& on) {
    handedTo.clear();
    pc.SetHost(&on);
    try {
      pc.loader().RunTop("ORBA08.EXE");
    } catch (const machine::ScriptExhausted&) {
      ADD_FAILURE() << "ORBA08 still waits for input after the script";
    }
    EXPECT_TRUE(on.Finished()) << "ORBA08 ended before the script was used up";
    pc.printers().Flush();
  }

  // Rebuilds C:'s tree image; the keys that move the tree's cursor from the root to path (C:\WORK),
  // wherever the scanner put it.
  std::string TreeKeysTo(const std::string& path) {
    Program scanner(pc, FileManagerProfile());
    UpdateDirectoryTreeImage(scanner);
    const std::string list = ReadHostFile("ORBA/CDIRTREE.001");
    std::string keys = "key Down\n";
    for (size_t at = 0, end = list.find("\r\n");
         end != std::string::npos && list.substr(at, end - at) != path;
         at = end + 2, end = list.find("\r\n", at)) {
      keys += "key Down\n";
    }
    return keys;
  }

  // Whether text was drawn as (part of) one of the toolkit's texts.
  bool DrawnContaining(const std::string& text) {
    for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
      if (drawn.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::unique_ptr<machine::HeadlessHost> host;
  std::string handedTo;
  std::vector<std::filesystem::path> extraFolders;
};

}  // namespace orba08_test
