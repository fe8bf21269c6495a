// ORBA01, the folders and applications editor: the program's entry and its per-run record.
#pragma once

#include <string>

#include "common/program.h"
#include "folders/folder_file.h"
#include "folders/profile.h"
#include "machine/pc.h"
#include "machine/shell/loader.h"

// What one run of ORBA01 keeps: the routine library's record, the request of APP.DAT and the folder
// being edited.
struct FolderEditor {
  explicit FolderEditor(machine::Pc& pc) : prog(pc, FolderEditorProfile()) {}

  Program prog;
  FolderEditRequest request;
  Folder folder;
};

// True when name can stand for a file of the suite's directory: a valid DOS name without a drive, a "\"
// or "..". APP.DAT naming anything else is taken as no request at all.
bool IsSuiteFileName(const std::string& name);

// The program: start-up, the request of APP.DAT, the folder, then the entry form or the operations menu.
// It only ever ends (through the loader).
int Orba01Main(machine::Pc& pc, const std::string& tail);

// Registers ORBA01.EXE with the loader.
void RegisterOrba01(machine::Loader& loader);
