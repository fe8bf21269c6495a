// ORBA04: the calendar and note pad program.
#pragma once

#include <string>

#include "machine/shell/loader.h"

int Orba04Main(machine::Pc& pc, const std::string& tail);
void RegisterOrba04(machine::Loader& loader);
