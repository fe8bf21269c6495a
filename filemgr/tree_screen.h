// The directory tree screen: the tree table of one drive in a scrolling list with a red cursor bar, the
// path of the directory chosen with Enter, and the commands that rename, create and delete a directory,
// print the tree and switch the scanner's sort option.
#pragma once

#include <cstdint>
#include <string>

#include "filemgr/orba08.h"

// The single character the screen returns when the user left it with Esc.
inline constexpr char kTreeEscaped[] = "\xFE";

// titleAndPath in: "Source" or "Destination"; out: the chosen directory's path from its first backslash
// (empty for the root), or kTreeEscaped. Tab logs off.
void ShowDirectoryTree(FileManager& fm, std::string& titleAndPath);

// The scroll buttons of the window at text column and row, and the five command buttons below them.
void DrawTreeCommandPanel(Program& prog, int16_t column, int16_t row);

// The printed tree: pages of 66 lines, 57 entries each, for the tree's drive.
void PrintDirectoryTree(FileManager& fm, const std::string& drive, int32_t entries);
