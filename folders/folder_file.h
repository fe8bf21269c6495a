// The folder file, the function-key file and the application entry they hold; APP.DAT, the request by
// which the main menu says what to edit; loading a folder and creating an untitled one; the writers.
//
// A FolderFile is 21 QuotedLines: the title, then the entries of slots 1 to 20. A FunctionKeyFile is one
// QuotedLine: its entry. In memory a folder always holds 20 slots: a short file is completed with blank
// slots, lines after the twentieth are ignored, and the writers write the title and all 20 slots.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/application_entry.h"
#include "common/program.h"

constexpr int kFolderTitleLength = 21;
// The EntryNumber of function-key mode, set by LoadFolder (never read from APP.DAT).
constexpr int16_t kFunctionKeyMode = 100;
// APP.DAT, written by the main menu: the file to edit and the slot to open at once (0: the operations
// menu).
struct FolderEditRequest {
  std::string FileName;
  int16_t EntryNumber = 0;
};

// The folder being edited. Slot[n] is slot n (1 to 20); element 0 is not used. EntryCount is the number
// of entry lines LoadFolder read (20 for a folder CreateFolder has just written, 1 for a function key).
struct Folder {
  std::string FolderTitle;
  std::array<ApplicationEntry, kFolderSlots + 1> Slot;
  int16_t EntryCount = 0;
};

// ---- OptionLetter: password protection and fast load in one letter ----
// "N" neither, "A" both, "B" fast load only, "Y" password only. The answers are "Y" or "N".
std::string OptionLetterFor(const std::string& passwordAnswer, const std::string& fastLoadAnswer);
// "Y" for a letter that asks for a password ("A", "Y"), else "N".
std::string PasswordAnswerOf(const std::string& optionLetter);
// "Y" for a letter that asks for fast load ("A", "B"), else "N".
std::string FastLoadAnswerOf(const std::string& optionLetter);

// ---- ParameterMark ----
// "Y" when commands begin with the ParameterMark, else "N".
std::string ParameterAnswerOf(const std::string& commands);
// commands without a leading ParameterMark.
std::string CommandsWithoutMark(const std::string& commands);
// commands (without mark) with the ParameterMark in front when parameterAnswer is "Y".
std::string CommandsWithMark(const std::string& commands, const std::string& parameterAnswer);

// True when fileName names a FolderFile (its first six characters are exactly "FOLDER"); every other
// name is a FunctionKeyFile.
bool IsFolderFile(const std::string& fileName);

// Reads APP.DAT (its existence is tested at start). An EntryNumber outside 0 to 20, or one that is not a
// number, becomes 0: the operations menu. A file that cannot be read leaves an empty FileName.
void ReadFolderEditRequest(Program& prog, FolderEditRequest& request);

// Reads request.FileName into folder. A folder file that does not exist is created (CreateFolder). A
// function-key file gets the title FileName + " Function Key Title" and its entry in slot 1 (the blank
// slot when the file is missing), and request.EntryNumber becomes kFunctionKeyMode. A file that is there
// but cannot be read (or cannot be told from a missing one) is not taken for a missing or empty one:
// "Cannot read " + its name + " !!" shows for 40 ticks and the program ends, so it is never written over.
void LoadFolder(Program& prog, FolderEditRequest& request, Folder& folder);

// Asks for the title of a folder file that does not exist yet in a panel of its own and writes the new
// folder (the title and 20 blank slots). An empty title or Esc ends the program without writing; a
// write that fails is reported and ends it too.
void CreateFolder(Program& prog, const std::string& fileName, Folder& folder);

// Replace the file whole: the title and all 20 slots, or the function key's slot 1. -1 when the file was
// written, 0 with the last-error code set when the old file is left unchanged.
int16_t WriteFolderFile(Program& prog, const std::string& fileName, const Folder& folder);
int16_t WriteFunctionKeyFile(Program& prog, const std::string& fileName, const ApplicationEntry& entry);
