// Operation A: the application entry form. Edits one slot of the folder, or the entry of a function-key
// file, in nine fields with help texts and pick windows; Esc asks "Save Changes ?" and Yes checks the
// entry and rewrites the file. Opened for one slot by APP.DAT or in function-key mode, the program ends
// when the form is left; from the menu the form returns to it.
#pragma once

struct FolderEditor;

void EditApplicationEntry(FolderEditor& editor);
