// ORBA.EXE, a stand-in for the suite's main menu: a small text-screen menu that lists every program of
// the suite registered with the loader and starts each with what it needs (APP.DAT before the folder
// editor, a file name for the editor and the viewer, a number for the dialer), and notices a log-off
// (END.DAT).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace machine {

class Pc;

struct OrbaMenuSetup {
  // Registered programs that are not the suite's (the machine's stand-ins): not listed.
  std::vector<std::string> standIns;
  // Run at every start of the menu, before it draws (the suite makes its tree files there).
  std::function<void(Pc&)> atStart;
};

int OrbaMenu(Pc& pc, const std::string& tail, const OrbaMenuSetup& setup);

}  // namespace machine
