// The folder operations menu of ORBA01: the folder's title and the seven lettered operations A to G.
#pragma once

#include <cstdint>

#include "common/program.h"

struct FolderEditor;

// The program after its start-up: reads APP.DAT and the folder, then runs the entry form at once (a slot
// or a function key was asked for) or the menu until Esc, log-off or the folder's deletion end the
// program. Never returns.
[[noreturn]] void RunFolderEditor(FolderEditor& editor);

// Draws the menu item of operation letter ("A" to "G") pressed, with its letter and text as one label,
// and waits until the mouse button is released: the start of every operation.
void PressOperation(Program& prog, char letter);

// The work area and the menu frame with the folder's title.
void DrawOperationsScreen(FolderEditor& editor);
