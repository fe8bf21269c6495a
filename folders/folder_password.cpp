#include "folders/folder_password.h"

#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/key_input.h"
#include "common/line_forms.h"
#include "common/panel_button.h"
#include "common/password_entry.h"
#include "folders/messages.h"
#include "folders/operations_menu.h"
#include "folders/orba01.h"

std::string FolderPasswordFile(const std::string& fileName) {
  const size_t dot = fileName.find('.');
  return dot == std::string::npos ? "PAS" : fileName.substr(0, dot + 1) + "PAS";
}

void SetFolderPassword(FolderEditor& editor) {
  Program& prog = editor.prog;
  constexpr PanelButton yes = {414, 209, 454, 246, 10, 2, "Yes", 422, 223, 8, 1};
  constexpr PanelButton no = {455, 209, 495, 246, 12, 4, "No", 467, 223, 8, 1};

  PressOperation(prog, 'G');
  DrawTabButton(prog, 2);
  DrawPanel(prog, 125, 202, 502, 253, 15, 8, 7, 0, -1);
  DrawStripedStrip(prog, 133, 210, 411, 244);
  DrawPanelButton(prog, yes, ButtonLook::kRaised);
  DrawPanelButton(prog, no, ButtonLook::kRaised);
  int16_t x = 139, y = 213;
  DrawShadowText(prog, "Password Protect This Folder ?", x, y, 9, 0, 2);
  ShowMouseCursor(prog);
  const int16_t answer = AwaitAnswer(prog, {{414, 209, 454, 246, 'Y'}, {455, 209, 495, 246, 'N'}});
  HideMouseCursor(prog);

  const std::string passwordFile = FolderPasswordFile(editor.request.FileName);
  if (answer == 'N') {
    DrawPanelButton(prog, no, ButtonLook::kPressed);
    WaitMouseRelease(prog);
    if (CheckFileExists(prog, passwordFile) != 0) {
      DeleteDosFile(prog, passwordFile);
      if (DosErrorOccurred(prog) != 0) {
        ShowWriteFailure(prog);
        DrawOperationsScreen(editor);
      }
    }
    return;
  }
  DrawPanelButton(prog, yes, ButtonLook::kPressed);
  WaitMouseRelease(prog);
  TextWriter writer;
  PlainLine(writer, EnterPassword(prog, LeadingBang::kAllowed));
  if (SaveTextFile(prog, passwordFile, writer) == 0) ShowWriteFailure(prog);
  DrawOperationsScreen(editor);
}
