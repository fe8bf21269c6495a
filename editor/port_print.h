// Printing a text on a parallel printer through the printer BIOS, character by character.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

// Prints text's characters on printer port (1 = LPT1), each tried at most twice. result: -1 when all
// were printed, else the number printed before the one that failed. Nothing is added to the text.
void PrintTextToPort(Program& prog, int16_t port, const std::string& text, int16_t& result);
