// VGAPICK: the pick window over a list it builds itself from one of four sources, and ORBA04's note pad
// chooser over the same window.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"

// The sources of PickFromSource.
namespace pick_mode {
constexpr int16_t kFolderTitles = 0;  // the 20 titles of the folder file that APP.DAT names
constexpr int16_t kDrives = 1;        // the drives A: to the last drive
constexpr int16_t kDirectories = 2;   // the directories of the drive whose letter begins source
constexpr int16_t kFiles = 3;         // the files of the directory source ("C:" or "C:\DOS")
}  // namespace pick_mode

// Builds the list for mode, shows the window (rows from text row top and column left + 1, its last row
// at most bottom, width characters wide) and puts the chosen entry's value into result:
// - folder titles ("Select Title"): the picked slot's number in the first three characters, left-aligned
//   and blank-padded, then its title and dots up to 30 characters, so the slot read back from the first
//   three characters is always the row that was picked;
// - drives ("Drive"): the drive letter, or an empty text for a drive that is not valid;
// - directories ("Directory"): the path without drive, colon and first backslash ("DOS\TEMP"); width
//   comes back as the window's width, the longest path clamped to 12 .. 34;
// - files ("Command"): the name without trailing blanks.
// result is left as it was after Esc, and when there is nothing to show: a drive that is not ready, no
// directories or files, a missing list file, an unknown mode. Tab calls prog.LogOff.
void PickFromSource(Program& prog, const std::string& source, std::string& result, int16_t mode, int16_t top,
                    int16_t left, int16_t bottom, int16_t& width);

// ORBA04's note pad chooser ("Notes List"): "Create New  " and then the names matching directory +
// "*.PAD", sorted, blank-padded to 12 characters. result gets the chosen entry as it is listed; it is left
// as it was after Esc. Tab calls prog.LogOff (ORBA04 leaves through its exit procedure there).
void PickNotePad(Program& prog, const std::string& directory, std::string& result, int16_t top, int16_t left,
                 int16_t bottom, int16_t width);
