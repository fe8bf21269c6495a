/*
 * Carries out the operations that change or remove the folder, and the one that rebuilds the
 * directory tree image. Each shows its menu item pressed through PressOperation, then draws its
 * own panels over the menu and leaves restoring the screen to its caller. The two that edit the
 * folder copy it first, change it in memory and call SaveFolder, which brings the copy back when
 * the write fails.
 */
#include "folders/folder_operations.h"

#include <string>

#include "common/colours.h"
#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/panel_button.h"
#include "common/scrollin.h"
#include "common/strings.h"
#include "common/tree_files.h"
#include "common/vgapick.h"
#include "common/yes_no_question.h"
#include "folders/messages.h"
#include "folders/operations_menu.h"
#include "folders/orba01.h"

using namespace colour;

namespace {

// The Yes/No question of the delete operations, in a panel at the bottom.
bool ConfirmDelete(Program& prog, const std::string& question) {
  constexpr YesNoQuestion kLayout = {.panel = {40, 300, 587, 350},
                                     .strip = {48, 308, 476, 341},
                                     .text = {60, 310, 10},
                                     .yes = {479, 307, 529, 343, kLightGreen, kGreen, "Yes", 491, 321, 8, 1},
                                     .no = {530, 307, 580, 343, kLightRed, kRed, "No", 546, 321, 8, 1}};
  return AskYesNo(prog, kLayout, question);
}

// Rewrites the folder file; when that fails the folder in memory is put back as the file still holds it.
void SaveFolder(FolderEditor& editor, const Folder& before) {
  if (WriteFolderFile(editor.prog, editor.request.FileName, editor.folder) != 0) return;
  editor.folder = before;
  ShowWriteFailure(editor.prog);
}

}  // namespace

void DeleteApplicationEntry(FolderEditor& editor) {
  Program& prog = editor.prog;
  PressOperation(prog, 'B');
  ShowMouseCursor(prog);
  std::string picked;
  int16_t width = 33;
  PickFromSource(prog, std::string(), picked, pick_mode::kFolderTitles, 9, 35, 22, width);
  DrawTabButton(prog, 2);
  LoadFont(prog, prog.settings.FontNumber);
  const int32_t slot = ParseLongNumber(picked.substr(0, 3));
  // The first three characters of the picked line hold the slot number. This check ends the
  // operation when the pick names no slot, and keeps the index off the unused element 0 and inside
  // the array.
  if (slot < 1 || slot > kFolderSlots) return;

  // Keeps the last 30 characters for the question; a line of 33 characters loses exactly the three
  // that hold the number.
  const std::string shown = picked.size() > 30 ? picked.substr(picked.size() - 30) : picked;
  if (!ConfirmDelete(prog, "Delete:  " + shown)) return;
  const Folder before = editor.folder;
  // The slot is blanked in place, so the numbers of the slots after it do not change.
  editor.folder.Slot[slot] = BlankSlot();
  SaveFolder(editor, before);
}

void ChangeFolderTitle(FolderEditor& editor) {
  Program& prog = editor.prog;
  PressOperation(prog, 'C');
  DrawTabButton(prog, 2);
  DrawPanel(prog, 120, 290, 500, 336, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  int16_t x = 138;
  DrawLabel(prog, "Current Folder Title:", x, 309, 1, kWhite, 8, 0, 0);
  DrawSunkenBox(prog, 309, 302, 483, 323);

  ShowMouseCursor(prog);
  // The field works on a copy, so leaving it with a key other than Enter does not touch the
  // folder.
  std::string title = editor.folder.FolderTitle;
  int16_t offset = 1, key = 0, column = 40, foreground = 1, background = 7;
  EditField(prog, title, offset, kFolderTitleLength, kFolderTitleLength, field_filter::kAny, key, 20, column,
            foreground, background, 0, 7);
  if (key != key_code::kEnter) return;
  const Folder before = editor.folder;
  // For "TOOLS  " the last non-blank is at index 4, so five characters stay. With blanks only, or
  // nothing, find_last_not_of gives npos, which wraps to 0 when 1 is added, and the title becomes
  // empty. Leading blanks are kept, unlike in CreateFolder.
  editor.folder.FolderTitle = title.substr(0, title.find_last_not_of(' ') + 1);
  SaveFolder(editor, before);
}

void DeleteFolder(FolderEditor& editor) {
  Program& prog = editor.prog;
  PressOperation(prog, 'E');
  DrawTabButton(prog, 2);
  if (!ConfirmDelete(prog, "Delete Folder:  " + editor.folder.FolderTitle)) return;
  DeleteDosFile(prog, editor.request.FileName);
  // With the file gone there is no folder left to edit, and a later save would write it anew, so
  // the program ends. After an error the folder stays loaded and the menu goes on.
  if (DosErrorOccurred(prog) == 0) prog.pc.loader().EndProgram(0);
  ShowWriteFailure(prog);
}

void RunTreeImageUpdate(FolderEditor& editor) {
  Program& prog = editor.prog;
  PressOperation(prog, 'F');
  DrawPanel(prog, 145, 200, 480, 250, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawStripedStrip(prog, 153, 208, 471, 241);
  int16_t x = 188, y = 211;
  // The notice has to be drawn before the update starts, since nothing more is drawn here until
  // that call returns.
  DrawShadowText(prog, "Working.   Please Wait !!", x, y, 10, 0, 2);
  UpdateDirectoryTreeImage(prog);
}
