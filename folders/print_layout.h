// The printed list of a folder: a header with the title and the date, one line per slot, a footer, and
// empty lines to the end of the page. Fields stand at fixed columns; when the text before a field already
// reaches the field's column the field starts at that column on the next line, and a line longer than
// the printer's 80 characters goes on at column 1 of the next line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "folders/folder_file.h"

// The lines of the list for a page of pageLength lines, each with its CR LF (a line that had to go on
// to a next printed line holds that CR LF too). date is "MM-DD-YYYY".
std::vector<std::string> ApplicationListLines(const Folder& folder, const std::string& versionText,
                                              const std::string& date, int16_t pageLength);
