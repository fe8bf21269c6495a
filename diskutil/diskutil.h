// ORBA06: the disk utilities. One lettered menu of seven tools; the program is left only by starting
// the main menu or the file manager in its place.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"
#include "machine/shell/loader.h"

int Orba06Main(machine::Pc& pc, const std::string& tail);
void RegisterOrba06(machine::Loader& loader);

// Item G: every selectable drive's capacity and free space in a scrolling list.
void ShowDriveSizes(Program& prog);
// Items F and E: the keyboard repeat and the mouse sensitivity dialogs.
void SetKeyboardRate(Program& prog);
void SetMouseSensitivity(Program& prog);

// The striped panel of a wait: "Updating Tree File.  Please Wait !!" and the like, at text x.
void ShowWaitPanel(Program& prog, const std::string& text, int16_t x, int16_t dx);
// A rounding to the nearest integer with halves to the even neighbour.
int16_t RoundToEven(double value);
