// ORBA06: the disk utilities. One lettered menu of seven tools; the program is left only by starting
// the main menu or the file manager in its place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/program.h"
#include "machine/shell/loader.h"

int Orba06Main(machine::Pc& pc, const std::string& tail);
void RegisterOrba06(machine::Loader& loader);

// Item A: three pick windows, then the FORMAT command on the text screen.
void FormatDiskettes(Program& prog);

// Item B: the single-pass copy of a diskette through \ONE_PASS on a work drive.
void PickCopyDrives(Program& prog);
void CopyThroughWorkDrive(Program& prog, const std::string& source, const std::string& destination);
// A question with an Enter and an Esc button: answer -1 for Enter, 0 for Esc.
void AskEnterOrEsc(Program& prog, const std::string& text, int16_t& answer);

// The entries "A Drive       " ... of the selectable drives that `offered` takes ("A" ...); element 0
// is unused, as the pick window wants.
std::vector<std::string> DrivePickItems(Program& prog,
                                        const std::function<bool(const std::string&)>& offered);
// The number of the entry picked from items at row 12, column 25, down to bottom (0 for Esc); the font
// is loaded again after the window.
int16_t PickListEntry(Program& prog, const std::vector<std::string>& items, const std::string& title,
                      int16_t bottom);
// The picked drive as "A:", or empty for Esc.
std::string PickDrive(Program& prog, const std::vector<std::string>& items, const std::string& title);

// Item G: every selectable drive's capacity and free space in a scrolling list.
void ShowDriveSizes(Program& prog);
// Items F and E: the keyboard repeat and the mouse sensitivity dialogs.
void SetKeyboardRate(Program& prog);
void SetMouseSensitivity(Program& prog);

// The striped panel of a wait: "Updating Tree File.  Please Wait !!" and the like, at text x.
void ShowWaitPanel(Program& prog, const std::string& text, int16_t x, int16_t dx);
// A rounding to the nearest integer with halves to the even neighbour.
int16_t RoundToEven(double value);
