// The calendar's note screens: the note editor on one note, the note pad chooser and the erase list.
#pragma once

#include <string>

#include "calendar/calendar.h"

// How the note editor uses the text editor: its button bar as hot zones, F10 printing the clipboard
// in pages, the first line of every copied block kept for dialling.
EditorProfile NoteEditorProfile();
// Edits the note file name; kindLabel is what the kind box shows. Returns when the user leaves.
void EditNote(Calendar& calendar, const std::string& name, const std::string& kindLabel);
// Lets the user pick a note pad or name a new one: true with name the pad's full file name.
bool ChooseNotePad(Calendar& calendar, std::string& name);
// Lists the dated notes for tagging and deletes the tagged ones after one question.
void EraseNotes(Calendar& calendar);
