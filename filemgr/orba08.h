// ORBA08, the file manager: the program's entry, its per-run record and the main loop that walks the
// user from the drive choice through the directory tree to the file list and back.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"
#include "common/tree_files.h"
#include "filemgr/profile.h"
#include "machine/pc.h"
#include "machine/shell/loader.h"

// Where the tree screen's cursor stood when the user left a tree with Enter, kept for one side (the
// chosen drive's tree or the destination's).
struct TreePosition {
  bool flag = false;
  std::string drive;
  int32_t entries = 0;
  int32_t cursor = 1;
  int32_t top = 1;
};

// What one run of ORBA08 keeps.
struct FileManager {
  explicit FileManager(machine::Pc& pc) : prog(pc, FileManagerProfile()) {}

  Program prog;
  std::string chosenDrive;       // "C:": the source drive of every file command
  std::string destinationDrive;  // "A:": the last destination picked by Copy or Move
  TreeTable tree = TreeTable(2);
  int32_t treeSize = 0;
  TreePosition sourcePosition;
  TreePosition destinationPosition;
};

// The drive choice window: result is the picked drive's letter, or empty after Esc.
void PickDrive(FileManager& fm, std::string& result);

// Drive choice, tree and file list until the user leaves the drive choice or the drive is not ready.
void RunMainLoop(FileManager& fm);

// The program: start-up, the main loop, then ORBA06.EXE in this program's place. Never returns.
[[noreturn]] void StartFileManager(FileManager& fm);

int Orba08Main(machine::Pc& pc, const std::string& tail);

// Registers ORBA08.EXE with the loader.
void RegisterOrba08(machine::Loader& loader);
