/*
 * Protects a folder by a password file of its own, named after the folder file, which itself is
 * not touched. Yes writes the entered password as the one line of that file; No removes the file
 * if there is one. The operations screen is redrawn here after a password entry or a reported
 * failure, because RunFolderEditor does not redraw it after this operation.
 */
#include "folders/folder_password.h"

#include "common/colours.h"
#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/line_forms.h"
#include "common/password_entry.h"
#include "common/yes_no_question.h"
#include "folders/messages.h"
#include "folders/operations_menu.h"
#include "folders/orba01.h"

using namespace colour;

std::string FolderPasswordFile(const std::string& fileName) {
  const size_t dot = fileName.find('.');
  // In "FOLDER01.DAT" the dot is at index 8, so nine characters, dot included, are kept before
  // "PAS" is added.
  return dot == std::string::npos ? "PAS" : fileName.substr(0, dot + 1) + "PAS";
}

void SetFolderPassword(FolderEditor& editor) {
  constexpr YesNoQuestion kLayout = {.panel = {125, 202, 502, 253},
                                     .strip = {133, 210, 411, 244},
                                     .text = {139, 213, 9},
                                     .yes = {414, 209, 454, 246, kLightGreen, kGreen, "Yes", 422, 223, 8, 1},
                                     .no = {455, 209, 495, 246, kLightRed, kRed, "No", 467, 223, 8, 1}};
  Program& prog = editor.prog;
  PressOperation(prog, 'G');
  DrawTabButton(prog, 2);
  const bool protect = AskYesNo(prog, kLayout, "Password Protect This Folder ?");

  const std::string passwordFile = FolderPasswordFile(editor.request.FileName);
  if (!protect) {
    // Without this test, answering No for a folder that has no password would try to delete a
    // missing file and could report a failure.
    if (CheckFileExists(prog, passwordFile) != 0) {
      DeleteDosFile(prog, passwordFile);
      if (DosErrorOccurred(prog) != 0) {
        ShowWriteFailure(prog);
        DrawOperationsScreen(editor);
      }
    }
    return;
  }
  TextWriter writer;
  PlainLine(writer, EnterPassword(prog, LeadingBang::kAllowed));
  if (SaveTextFile(prog, passwordFile, writer) == 0) ShowWriteFailure(prog);
  DrawOperationsScreen(editor);
}
