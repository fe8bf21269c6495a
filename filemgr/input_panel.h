// The one-line input dialogs of the file manager: a panel with a striped title strip, an Enter and an
// Esc button and a sunken field, the field edited until Enter or Esc (typed, or a click on the buttons
// once the field was left by a click), and the message panel of the file commands.
#pragma once

#include <cstdint>
#include <string>

#include "common/program.h"
#include "common/rectangle.h"
#include "filemgr/screen_keys.h"

struct InputPanelLook {
  Rectangle panel;
  Rectangle line;  // a black line across the panel; none when x1 is 0
  Rectangle strip;
  CommandButton enter;
  CommandButton esc;
  Rectangle sunken;  // none when x1 is 0
  int16_t titleX = 0, titleY = 0, titleDx = 0;
};

// The look of DrawInputPanel, the dialog of the file list's Query and the file commands.
extern const InputPanelLook kFileInputPanel;

void DrawInputPanel(Program& prog, const InputPanelLook& look, const std::string& title);
// DrawInputPanel of the file commands with its title.
void DrawInputPanel(Program& prog, const std::string& title);

// Edits text in the field at row and column (width cells, at most maxLen characters, colours 1 on 7
// then 0 on 7) until Enter or Esc; other ending keys return to the field. True for Enter, with text the
// field's working copy. The pressed button is drawn pressed.
bool EditPanelField(Program& prog, const InputPanelLook& look, std::string& text, int16_t row, int16_t column,
                    int16_t width, int16_t maxLen, int16_t& key);

// Waits for Enter or Esc, typed or clicked on the panel's buttons; clicked tells which.
int16_t AwaitPanelAnswer(Program& prog, const InputPanelLook& look, bool& clicked);

// The file commands' message panel with text at (x, y), shown for 40 ticks.
void ShowCommandMessage(Program& prog, const std::string& text, int16_t x, int16_t dx);
// The text of the last DOS error: the library's text, or "Error " and the code; ShowErrorMessage shows it
// on the message panel for 40 ticks.
std::string LastErrorText(Program& prog);
void ShowErrorMessage(Program& prog);
// The message panel without the wait: (80,220)-(right,280).
void DrawCommandMessage(Program& prog, const std::string& text, int16_t x, int16_t dx, int16_t right);

// Whether a typed name or pattern names a place too: a path separator ("\", or "/", which DOS takes for
// one as well) or a drive's colon. The name fields take a name in the directory shown, nothing more.
bool HoldsPath(const std::string& text);

// "No Files Have Been Tagged !!" for 40 ticks.
void ShowNothingTagged(Program& prog);
