/*
 * Runs the masked password dialog and scrambles the result. EnterPassword calls TypePassword for
 * each of the two entries, compares them as typed and scrambles only after they match. The drawing
 * helpers hide the pointer while they paint and show it again afterwards.
 */
#include "common/password_entry.h"

#include "common/blitter.h"
#include "common/colours.h"
#include "common/devices.h"
#include "common/drawvga.h"
#include "common/scrollin.h"
#include "machine/pc.h"

using namespace colour;

namespace {

constexpr size_t kMaxPasswordLength = 20;
constexpr char kRoomForPassword[] = ":....................";

// The masked row: one "*" per typed character, from the colon on.
void DrawStars(Program& prog, size_t count) {
  HideMouseCursor(prog);
  PrintBiosFontText(prog, std::string(count, '*'), 10, 52, kRed, kCyan);
  ShowMouseCursor(prog);
}

void DrawPrompt(Program& prog, const std::string& prompt) {
  HideMouseCursor(prog);
  DrawBevelBox(prog, 50, 130, 585, 170, kLightCyan, kDarkGrey, kCyan, kBlack, -1);
  int16_t x = 64;
  // Both prompts are 42 characters long, so at 8 pixels each the colon falls at 64 + 42 x 8 = 400,
  // where the Backspace step repaints it. A prompt of another length would break that.
  DrawLabel(prog, prompt + kRoomForPassword, x, 148, 1, kLightCyan, 8, 0, 0);
  ShowMouseCursor(prog);
}

// A white text in the red box for 40 ticks; the caller draws the prompt again.
void ShowRefusal(Program& prog, const std::string& text) {
  HideMouseCursor(prog);
  DrawBevelBox(prog, 50, 130, 585, 170, kLightRed, kDarkGrey, kRed, kBlack, -1);
  int16_t x = 68;
  DrawLabel(prog, text, x, 148, 1, kWhite, 13, 0, 0);
  WaitTicks(prog, kMessageTicks);
  ShowMouseCursor(prog);
}

// One entry of the password with its prompt; only Enter ends it.
std::string TypePassword(Program& prog, const std::string& prompt, LeadingBang leadingBang) {
  DrawPrompt(prog, prompt);
  std::string typed;
  while (true) {
    const int16_t key = ReadKeyNoWait(prog);
    if (key == key_code::kEnter) return typed;
    if (key == key_code::kBackspace && !typed.empty()) {
      typed.pop_back();
      HideMouseCursor(prog);
      // DrawStars only adds stars, so the field is cleared and its dots redrawn before the shorter
      // row is painted.
      prog.pc.graphics().FilledBox(400, 140, 570, 160, kCyan);
      int16_t x = 400;
      DrawLabel(prog, kRoomForPassword, x, 148, 1, kLightCyan, 8, 0, 0);
      ShowMouseCursor(prog);
      DrawStars(prog, typed.size());
    } else if (typed.empty() && key == '!' && leadingBang == LeadingBang::kRefused) {
      ShowRefusal(prog, "A password cannot begin with !");
      DrawPrompt(prog, prompt);
    } else if (key >= '!' && key <= '~') {
      if (typed.size() >= kMaxPasswordLength) {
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
  // Counting down to 1 lets an empty text skip the loop. "a!" gives "#b": "!" is raised by 2 and
  // comes first, then "a" by 1.
  for (size_t position = typed.size(); position >= 1; --position) {
    stored.push_back(static_cast<char>(static_cast<unsigned char>(typed[position - 1]) + position));
  }
  return stored;
}

std::string EnterPassword(Program& prog, LeadingBang leadingBang) {
  while (true) {
    const std::string first = TypePassword(prog, "Enter Password (twenty characters or less)", leadingBang);
    const std::string second = TypePassword(prog, "     Enter Password Again For Verification", leadingBang);
    if (first == second) return ScrambledPassword(first);
    // A mismatch discards both entries, and the loop starts again with the first prompt.
    ShowRefusal(prog, "Passwords did not match.   Try Again !!");
  }
}
