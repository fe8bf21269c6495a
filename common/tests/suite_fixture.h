// A suite drive for program scenarios: C:\ORBA holds ORBAVER.DAT and a font and is the current
// directory, and the printer ports LPT1 and LPT2 write to LPT1.OUT and LPT2.OUT there.
#pragma once

#include <string>
#include <utility>

#include "common/tests/machine_fixture.h"
#include "machine/hardware/vga.h"

class SuiteFixture : public MachineFixture {
 protected:
  explicit SuiteFixture(ProgramProfile profile) : MachineFixture(std::move(profile)) {
    WriteSuiteFile("ORBAVER.DAT", "\"2.1\"\r\n");
    const std::string header = {'\xFD', 0, 0, 0, 0, 0x00, 0x10};
    WriteSuiteFile("FONT4.FNT", header + std::string(4096, '\x3C'));
    pc.dos().ChangeDirectory("\\ORBA");
    pc.printers().SetOutput(0, HostFile("ORBA/LPT1.OUT"));
    pc.printers().SetOutput(1, HostFile("ORBA/LPT2.OUT"));
  }

  void WriteSuiteFile(const std::string& name, const std::string& bytes) const {
    WriteHostFile("ORBA/" + name, bytes);
  }
  std::string ReadSuiteFile(const std::string& name) const { return ReadHostFile("ORBA/" + name); }
  bool SuiteFileExists(const std::string& name) const { return HostFileExists("ORBA/" + name); }

  // True when the toolkit has drawn text since the screen was last cleared.
  bool Drawn(const std::string& text) {
    for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
      if (drawn.text == text) return true;
    }
    return false;
  }
};
