// VIEWFILE: the viewer loop over one text file, and the preparation of the lines it shows.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"
#include "viewer/text_screen.h"

// Every tab at 0-based column c of the text as expanded so far becomes tabSize - c mod tabSize blanks.
std::string ExpandTabs(const std::string& text, int tabSize);
// Expands the tabs at 8; with plainText set also clears bit 7 and turns control characters into blanks.
void PrepareViewLine(std::string& line, bool plainText);

// Why BrowseTextFile returned.
enum class BrowseEnd {
  kLeft,        // Esc
  kPrint,       // P or the key line's "(P)rint"
  kCannotOpen,  // the file could not be opened
  kTooLarge,    // larger than a DOS file position reaches
};

// Shows the file (name trimmed and upper-cased) in rows text rows of width columns from the cursor's
// row + 1, until the user leaves or asks to print.
BrowseEnd BrowseTextFile(Program& prog, TextVideo& video, std::string& fileName, int16_t width, int16_t rows,
                         int16_t mousePresent);
