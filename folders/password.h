// Passwords of application entries and folders: the scrambled form they are stored in, the name of a
// folder's password file, the masked entry typed twice, and operation G of the menu (folder protection).
// A typed password never leaves EnterPassword in the clear.
#pragma once

#include <string>

#include "common/program.h"

struct FolderEditor;

// The stored form of a typed password: its characters from last to first, each raised by its 1-based
// position in the typed text ("abc" gives "fdb"). Codes run from 34 to 146 and are kept as single bytes.
std::string ScrambledPassword(const std::string& typed);

// The folder's password file: the folder file's name up to and including its first ".", then "PAS"
// (FOLDER01.DAT gives FOLDER01.PAS; a name without a dot gives PAS).
std::string FolderPasswordFile(const std::string& fileName);

// Whether "!" may start the password. It may not where the stored form goes into an entry's quoted line:
// the first character "!" would be stored as a double quote and break the line.
enum class LeadingBang { kAllowed, kRefused };

// Asks for a password twice, masked, until both entries agree, and returns its scrambled form. Enter is
// the only way out; an empty password is accepted.
std::string EnterPassword(Program& prog, LeadingBang leadingBang);

// Operation G: asks "Password Protect This Folder ?"; Yes takes a password and writes the password file,
// No deletes it.
void SetFolderPassword(FolderEditor& editor);
