// ORBA09: the file viewer on the 80 x 25 text screen.
#pragma once

#include <string>

#include "machine/shell/loader.h"

int Orba09Main(machine::Pc& pc, const std::string& tail);
void RegisterOrba09(machine::Loader& loader);
