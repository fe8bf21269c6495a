// A machine for the editor's tests: the graphics screen, a mouse driver, and input from a script run by
// the headless host.
#pragma once

#include <memory>
#include <string>

#include "common/devices.h"
#include "common/tests/machine_fixture.h"
#include "machine/bios/video_bios.h"
#include "machine/host/headless.h"

class EditorFixture : public MachineFixture {
 protected:
  EditorFixture() {
    pc.video().SetMode(machine::video_mode::kGraphics);
    int16_t present = 0;
    ResetMouse(prog, present);
  }

  // Input for what runs next; a test ends by checking that all of it was taken.
  void Script(const std::string& text) {
    host = std::make_unique<machine::HeadlessHost>(machine::ParseScript(text), 200);
    pc.SetHost(host.get());
  }

  std::unique_ptr<machine::HeadlessHost> host;
};
