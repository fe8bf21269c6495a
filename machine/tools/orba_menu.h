// ORBA.EXE, a stand-in for the suite's main menu: a small text-screen menu that starts the suite's
// programs, writes APP.DAT before the folder editor and notices a log-off (END.DAT).
#pragma once

#include <string>

namespace machine {

class Pc;

int OrbaMenu(Pc& pc, const std::string& tail);

}  // namespace machine
