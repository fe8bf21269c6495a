// The file list screen: the files of one directory that match a file pattern, with their sizes,
// dates and times, tagging, and every file command on them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "filemgr/orba08.h"

// The entries of the list: FileListLines 1 to N (element 0 holds the path and spec while the directory
// is read), their tags (" " or "*") and their sizes, and the totals.
struct FileList {
  std::vector<std::string> lines;
  std::vector<std::string> tags;
  std::vector<int64_t> sizes;
  int32_t count = 0;
  int64_t totalBytes = 0;
  int32_t taggedCount = 0;
  int64_t taggedBytes = 0;
  std::string volumeLabel;
  int64_t totalSpace = 0;
  int64_t freeSpace = 0;
};

// Sets every tag to " " and the tagged totals to zero.
void ClearTags(FileList& list);

// path: the chosen drive and the directory ("C:" for the root, C:\DOS). Runs until Esc.
void ShowFileList(FileManager& fm, const std::string& path);

// The name field (CONFIG  .SYS) without its trailing blanks and the blanks before its dot.
void SqueezeFileName(std::string& name);

// The scroll buttons of the window at text column and row, then the command panel and its buttons.
void DrawFileCommandPanel(Program& prog, int16_t column, int16_t row);

// The destination choice of Copy, Move, Un ZIP and ZIP Up: a drive, its readiness (ShowDriveNotReady
// when it is not ready) and a directory of its tree titled "Destination"; Esc in the tree draws the list
// again with redrawList and offers the drives again. destination: the drive, the path and "\".
enum class DestinationChoice { kNone, kNotReady, kChosen };
DestinationChoice ChooseDestination(FileManager& fm, const std::function<void()>& redrawList,
                                    std::string& destination);

// A size or total as the screen shows it: the number with a leading blank.
std::string NumberText(int64_t value);
