// ORBA05, the phone book: the program's entry and its registration with the loader.
#pragma once

#include <string>

#include "machine/pc.h"
#include "machine/shell/loader.h"

// The program: start-up, the list screen and its commands; it only ever ends (through the loader).
int Orba05Main(machine::Pc& pc, const std::string& tail);

// Registers ORBA05.EXE with the loader.
void RegisterOrba05(machine::Loader& loader);
