// Operations B to F of the folder operations menu: delete one entry, change the folder's title, print the
// folder's entries, delete the folder, and rebuild the directory tree image of drive C:.
#pragma once

struct FolderEditor;

// B: picks a slot and, after Yes, writes it back as the blank slot; the other slots stay where they are.
void DeleteApplicationEntry(FolderEditor& editor);
// C: edits the title; Enter stores it without its trailing blanks, any other key changes nothing.
void ChangeFolderTitle(FolderEditor& editor);
// D: prints the folder's list on the printer of CONFIG.DAT, with its page length.
void PrintApplicationList(FolderEditor& editor);
// E: after Yes deletes the folder file and ends the program (its password file stays).
void DeleteFolder(FolderEditor& editor);
// F: runs the tree scanner for drive C: and builds CDIRTREE.002 from its CDIRTREE.001.
void RunTreeImageUpdate(FolderEditor& editor);
