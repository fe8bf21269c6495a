/*
 * Takes passwords from the keyboard and turns them into the form that is stored. EnterPassword
 * runs TypePassword twice, compares the two clear texts and passes the agreed one through
 * ScrambledPassword, so callers receive only the scrambled bytes. SetFolderPassword builds on
 * this: Yes writes those bytes to the file named by FolderPasswordFile, No removes that file.
 */
#include "folders/password.h"

#include "common/blitter.h"
#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/line_forms.h"
#include "common/scrollin.h"
#include "common/key_input.h"
#include "folders/messages.h"
#include "folders/operations_menu.h"
#include "folders/orba01.h"
#include "common/panel_button.h"
#include "machine/pc.h"

namespace {

// One dot of kRoomForPassword stands for each character allowed here, so the two constants change
// together.
constexpr size_t kMaxPasswordLength = 20;
constexpr char kRoomForPassword[] = ":....................";

// The masked row: one "*" per typed character, from the colon on.
void DrawStars(Program& prog, size_t count) {
  // Only count stars are drawn, so a shortened password needs its field repainted before this
  // call.
  HideMouseCursor(prog);
  PrintBiosFontText(prog, std::string(count, '*'), 10, 52, 4, 3);
  ShowMouseCursor(prog);
}

// One entry of the password with its prompt; only Enter ends it.
std::string TypePassword(Program& prog, const std::string& prompt, LeadingBang leadingBang) {
  HideMouseCursor(prog);
  DrawBevelBox(prog, 50, 130, 585, 170, 11, 8, 3, 0, -1);
  int16_t x = 64;
  // Both prompts are 42 characters long. At 8 pixels each, the colon lands at 64 + 42 * 8 = 400,
  // the x that the Backspace branch clears and redraws from; a prompt of another length would
  // break this.
  DrawLabel(prog, prompt + kRoomForPassword, x, 148, 1, 11, 8, 0, 0);
  ShowMouseCursor(prog);
  std::string typed;
  while (true) {
    const int16_t key = ReadKeyNoWait(prog);
    if (key == key_code::kEnter) return typed;
    if (key == key_code::kBackspace && !typed.empty()) {
      typed.pop_back();
      HideMouseCursor(prog);
      prog.pc.vga().FilledBox(400, 140, 570, 160, 3);
      x = 400;
      DrawLabel(prog, kRoomForPassword, x, 148, 1, 11, 8, 0, 0);
      ShowMouseCursor(prog);
      DrawStars(prog, typed.size());
    } else if (key >= '!' && key <= '~') {
      // Only "!" (33) in position 1 can give 34, the double quote; in position 2 it gives 35, so
      // later ones are accepted.
      const bool refused = typed.size() >= kMaxPasswordLength ||
                           (typed.empty() && key == '!' && leadingBang == LeadingBang::kRefused);
      if (refused) {
        prog.pc.Beep();
      } else {
        typed.push_back(static_cast<char>(key));
      }
      DrawStars(prog, typed.size());
    }
  }
}

}  // namespace

std::string ScrambledPassword(const std::string& typed) {
  std::string stored;
  // Counting position from size down to 1 keeps the unsigned counter from passing below zero, and
  // an empty password skips the loop.
  for (size_t position = typed.size(); position >= 1; --position) {
    stored.push_back(static_cast<char>(static_cast<unsigned char>(typed[position - 1]) + position));
  }
  return stored;
}

std::string FolderPasswordFile(const std::string& fileName) {
  const size_t dot = fileName.find('.');
  return dot == std::string::npos ? "PAS" : fileName.substr(0, dot + 1) + "PAS";
}

std::string EnterPassword(Program& prog, LeadingBang leadingBang) {
  while (true) {
    const std::string first = TypePassword(prog, "Enter Password (twenty characters or less)", leadingBang);
    const std::string second = TypePassword(prog, "     Enter Password Again For Verification", leadingBang);
    // On a mismatch both entries are dropped and asked for anew; the next prompt's box has the
    // same corners and covers the message.
    if (first == second) return ScrambledPassword(first);
    HideMouseCursor(prog);
    DrawBevelBox(prog, 50, 130, 585, 170, 12, 8, 4, 0, -1);
    int16_t x = 68;
    DrawLabel(prog, "Passwords did not match.   Try Again !!", x, 148, 1, 15, 13, 0, 0);
    WaitTicks(prog, 40);
    ShowMouseCursor(prog);
  }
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
  // These click areas repeat the corners of the two buttons above and must move with them.
  const int16_t answer = AwaitAnswer(prog, {{414, 209, 454, 246, 'Y'}, {455, 209, 495, 246, 'N'}});
  HideMouseCursor(prog);

  const std::string passwordFile = FolderPasswordFile(editor.request.FileName);
  if (answer == 'N') {
    DrawPanelButton(prog, no, ButtonLook::kPressed);
    WaitMouseRelease(prog);
    // A folder without a password has no such file, so No then passes without a DOS error.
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
