// A folder's password: the name of its password file and operation G of the menu, which protects the
// folder or lifts its protection.
#pragma once

#include <string>

struct FolderEditor;

// The folder's password file: the folder file's name up to and including its first ".", then "PAS"
// (FOLDER01.DAT gives FOLDER01.PAS; a name without a dot gives PAS).
std::string FolderPasswordFile(const std::string& fileName);

// Operation G: asks "Password Protect This Folder ?"; Yes takes a password and writes the password file,
// No deletes it.
void SetFolderPassword(FolderEditor& editor);
