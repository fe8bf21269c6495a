/*
 * Draws a dialog from an InputPanelLook and edits its field in a loop that only Enter or Esc ends.
 * A click becomes one of those two keys through the same button rectangles that were drawn, so a
 * moved button stays clickable. The message functions draw a separate panel, built on
 * DrawCommandMessage, and return with it still on the screen.
 */
#include "filemgr/input_panel.h"

#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/scrollin.h"
#include "machine/pc.h"

// line and sunken stay all zero, and DrawInputPanel takes an x1 of 0 to mean that the part is not
// drawn.
const InputPanelLook kFileInputPanel{
    .panel = {125, 126, 504, 237},
    .line = {},
    .strip = {133, 134, 495, 168},
    .enter = {132, 204, 315, 230, 10, 2, 2, "Enter", 203, 214, 10, 9, 0},
    .esc = {316, 204, 497, 230, 12, 4, 4, "Esc", 400, 214, 12, 9, 0},
    .sunken = {},
    .titleX = 145,
    .titleY = 135,
    .titleDx = 12,
};

void DrawInputPanel(Program& prog, const InputPanelLook& look, const std::string& title) {
  DrawPanel(prog, look.panel.x1, look.panel.y1, look.panel.x2, look.panel.y2, 15, 8, 7, 0, -1);
  if (look.line.x1 != 0) prog.pc.graphics().Line(look.line.x1, look.line.y1, look.line.x2, look.line.y2, 0);
  DrawStripedStrip(prog, look.strip.x1, look.strip.y1, look.strip.x2, look.strip.y2);
  int16_t x = look.titleX, y = look.titleY;
  DrawShadowText(prog, title, x, y, look.titleDx, 0, 2);
  DrawCommandButton(prog, look.enter, false);
  DrawCommandButton(prog, look.esc, false);
  if (look.sunken.x1 != 0)
    DrawSunkenBox(prog, look.sunken.x1, look.sunken.y1, look.sunken.x2, look.sunken.y2);
}

void DrawInputPanel(Program& prog, const std::string& title) {
  DrawInputPanel(prog, kFileInputPanel, title);
}

namespace {

// The border pixels do not count: on kFileInputPanel a click at x 315 or 316, where Enter ends and
// Esc begins, hits neither button.
bool Inside(const CommandButton& button, int16_t x, int16_t y) {
  return x > button.x1 && x < button.x2 && y > button.y1 && y < button.y2;
}

// Enter or Esc for a click on the panel's buttons, else kNone.
int16_t ClickedAnswer(Program& prog, const InputPanelLook& look) {
  int16_t x = 0, y = 0, buttons = 0;
  ReadMouseState(prog, x, y, buttons);
  if (Inside(look.enter, x, y)) return key_code::kEnter;
  if (Inside(look.esc, x, y)) return key_code::kEsc;
  return key_code::kNone;
}

}  // namespace

bool EditPanelField(Program& prog, const InputPanelLook& look, std::string& text, int16_t row, int16_t column,
                    int16_t width, int16_t maxLen, int16_t& key) {
  while (true) {
    ShowMouseCursor(prog);
    // Set afresh on each pass, so a field entered again starts at its first column; text and key
    // carry over from the pass before.
    int16_t offset = 1, cursorColumn = column, foreground = 1, background = 7;
    EditField(prog, text, offset, width, maxLen, field_filter::kAny, key, row, cursorColumn, foreground,
              background, 0, 7);
    // A click beside both buttons turns into kNone, which does not end the loop, so editing goes
    // on with the text as it stands.
    if (key == key_code::kClickOutside) key = ClickedAnswer(prog, look);
    if (key == key_code::kEnter || key == key_code::kEsc) break;
  }
  const bool entered = key == key_code::kEnter;
  DrawCommandButton(prog, entered ? look.enter : look.esc, true);
  // Without this wait the press that chose the button could still be down when the next screen
  // reads the mouse.
  WaitMouseRelease(prog);
  return entered;
}

int16_t AwaitPanelAnswer(Program& prog, const InputPanelLook& look, bool& clicked) {
  const AnswerArea answers[] = {
      {look.enter.x1, look.enter.y1, look.enter.x2, look.enter.y2, key_code::kEnter},
      {look.esc.x1, look.esc.y1, look.esc.x2, look.esc.y2, key_code::kEsc},
  };
  return AwaitAnswer(prog, answers, clicked);
}

void DrawCommandMessage(Program& prog, const std::string& text, int16_t x, int16_t dx, int16_t right) {
  DrawPanel(prog, 80, 220, right, 280, 15, 8, 7, 0, -1);
  // The strip follows the panel's right edge: with right at 550 it runs from x 88 to 541.
  DrawStripedStrip(prog, 88, 228, static_cast<int16_t>(right - 9), 271);
  int16_t y = 235;
  DrawShadowText(prog, text, x, y, dx, 0, 2);
}

void ShowCommandMessage(Program& prog, const std::string& text, int16_t x, int16_t dx) {
  DrawCommandMessage(prog, text, x, dx, 550);
  WaitTicks(prog, kMessageTicks);
}

std::string LastErrorText(Program& prog) {
  // The numbered text goes in first, so it remains as the answer when GetErrorText has no text of
  // its own for the code.
  std::string text = "Error " + std::to_string(ReadDosErrorCode(prog));
  GetErrorText(prog, text);
  return text;
}

void ShowErrorMessage(Program& prog) {
  ShowCommandMessage(prog, LastErrorText(prog), 100, 11);
}

void ShowNothingTagged(Program& prog) {
  ShowCommandMessage(prog, "No Files Have Been Tagged !!", 120, 14);
}

// "C:NAME" and "SUB/NAME" give true; "NAME.TXT" and an empty text give false.
bool HoldsPath(const std::string& text) {
  return text.find_first_of("\\/:") != std::string::npos;
}
