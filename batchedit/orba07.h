// ORBA07: the batch and text file editor.
#pragma once

#include <string>

#include "machine/shell/loader.h"

int Orba07Main(machine::Pc& pc, const std::string& tail);
void RegisterOrba07(machine::Loader& loader);
