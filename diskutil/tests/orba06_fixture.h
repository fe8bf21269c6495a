// ORBA06 run headless on a suite drive from a script, with the main menu a stand-in that just ends.
#pragma once

#include <memory>
#include <string>

#include "common/tests/suite_fixture.h"
#include "diskutil/diskutil.h"
#include "diskutil/profile.h"
#include "machine/host/headless.h"

class Orba06Run : public SuiteFixture {
 protected:
  Orba06Run() : SuiteFixture(DiskUtilitiesProfile()) {}

  void Register() {
    RegisterOrba06(pc.loader());
    pc.loader().Register("ORBA.EXE", [](machine::Pc&, const std::string&) { return 0; });
  }

  void Run(const std::string& script) {
    host = std::make_unique<machine::HeadlessHost>(machine::ParseScript("wait 3\n" + script), 400);
    pc.SetHost(host.get());
    ended = true;
    try {
      pc.loader().RunTop("ORBA06.EXE");
    } catch (const machine::ScriptExhausted&) {
      ended = false;
    }
  }

  std::unique_ptr<machine::HeadlessHost> host;
  bool ended = false;
};
