// Helpers shared by the DOS service routines (not for the programs).
#pragma once

#include <cstdint>
#include <string>

#include "common/error_framework.h"
#include "common/program.h"

// The DOS drive number of a drive text: 0 (the default drive) for an empty text, 1 for A, ...; 0xFF when
// the first character is not a letter.
uint8_t DriveNumber(const std::string& drive);
constexpr uint8_t kNoSuchDrive = 0xFF;

// After a create (file, directory or label) that failed: access denied (75) is told apart as 67 when no
// file of that name exists and 87 when that file is read-only; other codes stay.
void ExplainCreateRefusal(DosCall& call, Program& prog, const std::string& name);
