// What the batch editor keeps for one run, and the routines its screens share.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"
#include "editor/qedit.h"

// Lines 1 to 666 of a text; element 0 is not used.
constexpr int16_t kMaxLines = 666;

struct BatchEditor {
  explicit BatchEditor(machine::Pc& pc);

  Program prog;
  Editor editor;
  EditLines lines;
  EditState state;
  std::string commandLine;  // the command tail without leading blanks, in capitals
  char startDrive = 'C';
  std::string startDirectory;  // "\" and the path, as the drive's current directory reads
  std::string fileName;        // relative to the current directory; empty: none yet
  char fileDrive = 'C';
  std::string fileDirectory;
  bool lineFeedsOnly = false;  // every line of the loaded file ended in a lone LF: saved the same way
  bool batchRun = false;       // the command menu ran the text as a batch file
};

// A striped panel with one line of tall text; returns at once, the panel stays until drawn over.
void ShowBatchEditorMessage(BatchEditor& b, const std::string& text);
// Empties the text: 666 empty lines after the unused element 0.
void ClearLines(BatchEditor& b);
// True when name, without trailing blanks, ends in BAT or SYS (in either case): such files keep word wrap
// off and never get a paragraph mark.
bool IsBatchOrSystemName(const std::string& name);

// Loads name into the lines (see the file's comment for the rules).
void LoadTextFile(BatchEditor& b, const std::string& name);
// Writes lines 1 .. LineCount to name, replacing the file only once all was written. True when saved.
bool SaveTextFile(BatchEditor& b, const std::string& name);
// The save-as dialog: name is edited (12 characters) until Enter.
void AskSaveAsName(BatchEditor& b, std::string& name);

// The file's place and name in the two fields of the top bar.
void DrawPlaceAndName(BatchEditor& b);
void DrawF1Button(Program& prog, bool pressed);
// The file drive and directory become the current ones.
void TakeCurrentPlace(BatchEditor& b);

// F1 in the edit loop: the command menu. mode becomes 2 (draw anew) unless the text was run as a batch
// file (batchRun), after which the whole screen is drawn again.
void OpenCommandMenu(BatchEditor& b, int16_t& mode);

// The tab width and margin: 4 and 0 for batch and system files, else TAB.DAT and MARGIN.DAT of the
// home directory when they exist.
void ApplyTabAndMargin(BatchEditor& b);
