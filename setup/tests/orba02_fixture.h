// ORBA02 run headless on a suite drive: C:\ORBA holds ORBAVER.DAT and the font and is the current
// directory. The program runs through the loader on a script and must end by itself before the script is
// used up; the settings files it leaves are compared byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/tests/suite_fixture.h"
#include "machine/host/headless.h"
#include "setup/orba02.h"
#include "setup/profile.h"

namespace orba02_test {

class Orba02Scenario : public SuiteFixture {
 protected:
  Orba02Scenario() : SuiteFixture(SetUpProfile()) { RegisterOrba02(pc.loader()); }

  // Runs ORBA02 on script; fails the test when the program still waits for input at its end.
  void Run(const std::string& script) {
    host = std::make_unique<machine::HeadlessHost>(machine::ParseScript(script), 400);
    pc.SetHost(host.get());
    try {
      pc.loader().RunTop("ORBA02.EXE");
    } catch (const machine::ScriptExhausted&) {
      ADD_FAILURE() << "ORBA02 still waits for input after the script";
    }
    EXPECT_TRUE(host->Finished()) << "ORBA02 ended before the script was used up";
  }

  // The suite file's bytes, or "(none)" when it does not exist.
  std::string SuiteFileOrNone(const std::string& name) const {
    return SuiteFileExists(name) ? ReadSuiteFile(name) : "(none)";
  }

  std::unique_ptr<machine::HeadlessHost> host;
};

}  // namespace orba02_test
