/*
 * Asks for the name of a new archive and for the archive tool's options. Both questions take one
 * line from a panel field, check it, and set cancelled to false just on the path that accepts it.
 * The options are also kept in a file, which supplies the starting text next time.
 */
#include "filemgr/zip_ask.h"

#include <algorithm>

#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/frame.h"
#include "common/line_forms.h"
#include "common/strings.h"
#include "filemgr/input_panel.h"

namespace {

constexpr int16_t kBadNameTicks = 50;

}  // namespace

void AskZipFileName(Program& prog, std::string& name, bool& cancelled) {
  cancelled = true;
  DrawTabButton(prog, 0);
  DrawInputPanel(prog, "Enter ZIP Filename");
  DrawSunkenBox(prog, 140, 174, 243, 194);
  std::string text(8, ' ');
  int16_t key = 0;
  if (!EditPanelField(prog, kFileInputPanel, text, 12, 19, 12, 12, key)) return;
  std::string entry = TrimBothEnds(text);
  UppercaseInPlace(entry);
  // A name only: the destination chosen next gives the archive's place.
  if (HoldsPath(entry) || ValidateFileName(entry) == 0) {
    DrawCommandMessage(prog, entry + " Is Not A Valid Filename !!", 105, 11, 550);
    WaitTicks(prog, kBadNameTicks);
    return;
  }
  name = entry;
  cancelled = false;
}

// Goes from word to word: in "-e -o" the words start at 0 and 3 and both pass, while "-e FILE"
// fails at the F. Empty or blank text has no word to refuse and gives true.
bool AreZipOptions(const std::string& options) {
  size_t at = 0;
  while ((at = options.find_first_not_of(' ', at)) != std::string::npos) {
    if (options[at] != '-') return false;
    const size_t end = std::min(options.find(' ', at), options.size());
    if (options.substr(at, end - at).find_first_of("<>|") != std::string::npos) return false;
    at = end;
  }
  return true;
}

void AskZipOptions(Program& prog, std::string& options, bool& cancelled, const std::string& optionFile) {
  cancelled = true;
  if (CheckFileExists(prog, optionFile) != 0) {
    TextReader reader(prog);
    if (OpenTextFile(reader, optionFile) != 0) InputField(reader, options);
  }
  DrawInputPanel(prog, "Enter ZIP Options");
  DrawSunkenBox(prog, 140, 174, 491, 194);
  // Set once, outside the loop, so that a refused entry comes back for correction instead of the
  // saved options.
  std::string text = options;
  while (true) {
    int16_t key = 0;
    if (!EditPanelField(prog, kFileInputPanel, text, 12, 19, 43, 60, key)) return;
    const std::string entry = TrimBothEnds(text);
    if (!AreZipOptions(entry)) {
      // Refused: a word that is no option could name a file or redirect the command.
      DrawCommandButton(prog, kFileInputPanel.enter, false);
      continue;
    }
    TextWriter writer;
    PlainLine(writer, entry);
    SaveTextFile(prog, optionFile, writer);
    options = entry;
    cancelled = false;
    return;
  }
}
