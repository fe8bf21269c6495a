// ORBA02, the set-up program: one lettered menu of fifteen pages, each writing, rewriting or deleting
// one of the suite's settings or start-up option files.
#pragma once

#include <string>

#include "common/program.h"
#include "machine/pc.h"
#include "machine/shell/loader.h"

// The start-up and the menu loop; ends the program on Esc (nothing written) or with a log-off.
[[noreturn]] void StartSetup(Program& prog);

int Orba02Main(machine::Pc& pc, const std::string& tail);

// Registers ORBA02.EXE with the loader.
void RegisterOrba02(machine::Loader& loader);
