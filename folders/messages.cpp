/*
 * Shows a general failure text unless GetErrorText replaces it with a more specific one.
 */
#include "folders/messages.h"

#include <string>

#include "common/devices.h"
#include "common/frame.h"

void ShowWriteFailure(Program& prog) {
  std::string text = "The file could not be changed !!";
  GetErrorText(prog, text);
  ShowMessagePanel(prog, text);
  WaitTicks(prog, kMessageTicks);
}
