// Every program `orba` can run, registered with the loader by its DOS name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "machine/shell/loader.h"

void RegisterPrograms(machine::Loader& loader);

// The registered name a user means by `name` ("orba01", "ORBA01", "ORBA01.EXE"); nothing when it is not a
// registered program.
std::optional<std::string> ResolveProgram(const machine::Loader& loader, const std::string& name);

// The suite's own programs among the registered ones (ORBA.EXE, ORBA01.EXE, ...): the files of \ORBA.
std::vector<std::string> SuiteProgramFiles(const machine::Loader& loader);
