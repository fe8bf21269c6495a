// The archive menu of the file list (the Zip button, key Z): its seven commands hand the tagged files
// to the archive tools PKZIP, PKUNZIP, ZIP2EXE and PKZIPFIX, run through the command interpreter.
#pragma once

#include <functional>
#include <string>

#include "filemgr/file_list.h"
#include "filemgr/orba08.h"

// The pick window "ZIP Menu": command is the picked entry without its trailing blanks, or empty.
void ChooseZipCommand(Program& prog, std::string& command);

// The menu and the command picked on the tagged entries of list, which shows path ("C:" or "C:\DOS");
// redrawList draws the list again (a destination choice left in its tree). True when the list must read
// its directory again (Fix ZIP, ZIP To EXE), false when it is redrawn with its tags.
bool RunZipCommand(FileManager& fm, FileList& list, const std::string& path,
                   const std::function<void()>& redrawList);
