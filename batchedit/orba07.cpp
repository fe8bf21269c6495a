/*
 * Runs the text and batch file editor from the command line to exit: opens the start file, draws
 * the screen, then loops between typing, the F1 menu and Esc until the text may be left. The steps
 * share one BatchEditor, which holds the lines, the edit state, the file's place and name, and the
 * batchRun flag that ends the typing loop. The name must be settled before the edit state is set
 * up, since tab and margin depend on it. The start drive and directory are recorded before
 * opening, which may move elsewhere, and restored at the end.
 */
#include "batchedit/orba07.h"

#include <cctype>
#include <string>

#include "batchedit/batch_editor.h"
#include "batchedit/profile.h"
#include "common/blitter.h"
#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawboxf.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/startup.h"
#include "editor/clipboard_print.h"
#include "editor/yes_no_box.h"
#include "machine/pc.h"

namespace {

// An extended key is two characters, a zero and its scan code. The brace list keeps the zero,
// which would end a plain C string.
const std::string kEsc{"\x1B"}, kF1{'\0', 59};

EditorProfile BatchEditorEditorProfile() {
  // The second zone is the rectangle of DrawF1Button; both must change together, or clicks miss
  // the drawn button.
  return EditorProfile{.hotZones = {kEscHotZone, {{569, 6, 635, 27}, kF1}},
                       .rulerScrolledColour = colour::kCyan,
                       .printKey = std::string{'\0', 62},
                       .printClipboard = PrintClipboardToPort,
                       .keepsDialText = false,
                       // A loaded text is never rewrapped on its own: it is saved as it was read
                       // except where the user edited it.
                       .rewrapsOnDraw = false};
}

std::string CurrentDirectory(Program& prog) {
  return ReadCurrentDirectory(prog, std::string());
}

// Makes drive (a letter, or 0 for the current one) and directory current; a failure keeps the
// current ones.
void ChangePlace(BatchEditor& b, char drive, const std::string& directory) {
  if (drive != 0) SelectDrive(b.prog, std::string(1, drive) + ":");
  // An empty directory stands for the root: "C:\X.TXT" is cut before its backslash to "C:", and
  // without the drive nothing is left.
  ChangeDirectory(b.prog, directory.empty() ? "\\" : directory);
}

// The command line: empty, a bare file name, a file's path, or a directory path ending in "\".
void OpenStartFile(BatchEditor& b) {
  ClearLines(b);
  const std::string& line = b.commandLine;
  const size_t slash = line.rfind('\\');
  if (line.empty() || slash == std::string::npos) {
    TakeCurrentPlace(b);
    b.fileName = line;
    if (!line.empty()) LoadTextFile(b, b.fileName);
    return;
  }
  std::string directory = line.substr(0, slash);
  char drive = 0;
  if (directory.size() >= 2 && directory[1] == ':') {
    drive = directory[0];
    directory.erase(0, 2);
  }
  // Asked before the place changes, because a relative path such as "SUB\X.TXT" is only right from
  // the old directory.
  const bool isFile = CheckFileExists(b.prog, line) != 0;
  ChangePlace(b, drive, directory);
  TakeCurrentPlace(b);
  if (isFile) {
    b.fileName = line.substr(slash + 1);
    LoadTextFile(b, b.fileName);
  }
}

// A button of the top bar, raised or pressed (light and dark swapped, the label engraved).
void DrawTopBarButton(Program& prog, const Rectangle& r, int16_t light, int16_t fill, int16_t labelX,
                      const char* label, bool pressed) {
  DrawPanel(prog, r.x1, r.y1, r.x2, r.y2, pressed ? 8 : light, pressed ? light : 8, fill, fill, -1);
  int16_t x = labelX;
  DrawLabel(prog, label, x, 13, 1, light, 8, 0, pressed ? 1 : 0);
}

void DrawEscButton(Program& prog, bool pressed) {
  DrawTopBarButton(prog, {8, 6, 45, 27}, 12, 4, 14, "Esc", pressed);
}

void DrawEditorScreen(BatchEditor& b) {
  Program& prog = b.prog;
  prog.pc.graphics().FilledBox(1, 1, 639, 479, 1);
  DrawBevelBar(prog, 1, 1, 640, 32, 0, 15, 8, 7);
  DrawBevelBar(prog, 52, 7, 452, 27, 0, 8, 15, 7);
  DrawBevelBar(prog, 460, 7, 566, 27, 0, 8, 15, 7);
  DrawF1Button(prog, false);
}

void SetUpEditState(BatchEditor& b) {
  b.state.Rows = 25;
  b.state.Cols = 78;
  b.state.Margin = 0;
  b.state.TabSize = 4;
  b.state.Reserved4 = 7;
  b.state.Framed = 1;
  // Replaces the values above only where a setting file holds a number, so they must be set first.
  ApplyTabAndMargin(b);
}

// Esc with a changed text: true when the text may be left (not saved on purpose, or saved).
bool MayLeave(BatchEditor& b) {
  if (b.state.Modified == 0) return true;
  std::string answer;
  AskSaveChanges(b.prog, kJoinedButtonsBox, "Save Changes ?", 11, answer);
  if (answer != "Y") return true;
  // Changes the editor's own file name. An empty name or a failed save gives false, and EditLoop
  // goes back to editing with the text still marked as changed.
  AskSaveAsName(b, b.fileName);
  return !b.fileName.empty() && SaveTextFile(b, b.fileName);
}

void EditLoop(BatchEditor& b) {
  Program& prog = b.prog;
  while (true) {
    DrawEscButton(prog, false);
    int16_t mode = 1;
    DrawPlaceAndName(b);
    ShowMouseCursor(prog);
    LoadFont(prog, prog.settings.FontNumber);
    std::string key;
    while (!b.batchRun && key != kEsc) {
      EditText(prog, b.editor, b.lines, key, mode, b.state);
      if (key == kF1) {
        key.clear();
        OpenCommandMenu(b, mode);
        // The menu may have stored a new tab or margin, so both are read again; a BAT or SYS name
        // gets margin 0 and tab 4 whatever the files hold.
        ApplyTabAndMargin(b);
      }
    }
    if (b.batchRun) {
      // The lines are kept; only the screen and the settings are rebuilt. With the flag left set,
      // the typing loop would be skipped on each pass.
      b.batchRun = false;
      DrawEditorScreen(b);
      SetUpEditState(b);
      continue;
    }
    HideMouseCursor(prog);
    DrawEscButton(prog, true);
    if (MayLeave(b)) return;
  }
}

void Leave(BatchEditor& b) {
  Program& prog = b.prog;
  HideMouseCursor(prog);
  std::string key;
  int16_t mode = 5;
  EditText(prog, b.editor, b.lines, key, mode, b.state);
  ChangePlace(b, b.startDrive, b.startDirectory);
  prog.pc.loader().EndProgram(0);
}

}  // namespace

void TakeCurrentPlace(BatchEditor& b) {
  b.fileDrive = static_cast<char>(ReadCurrentDrive(b.prog));
  b.fileDirectory = CurrentDirectory(b.prog);
}

void DrawF1Button(Program& prog, bool pressed) {
  DrawTopBarButton(prog, {569, 6, 635, 27}, 11, 3, 574, "F1=Menu", pressed);
}

void DrawPlaceAndName(BatchEditor& b) {
  Program& prog = b.prog;
  int16_t x = 56, y = 13;
  DrawRom8Text(prog, (std::string(1, b.fileDrive) + ":" + b.fileDirectory).substr(0, 56), x, y, 8, 0, 4);
  x = 465;
  y = 13;
  DrawRom8Text(prog, b.fileName.substr(0, 12), x, y, 8, 0, 1);
}

BatchEditor::BatchEditor(machine::Pc& pc)
    : prog(pc, BatchEditorProfile()), editor(BatchEditorEditorProfile()) {}

int Orba07Main(machine::Pc& pc, const std::string& tail) {
  BatchEditor b(pc);
  StartProgram(b.prog);
  b.startDrive = static_cast<char>(ReadCurrentDrive(b.prog));
  b.startDirectory = CurrentDirectory(b.prog);
  b.commandLine = TrimBothEnds(tail);
  // toupper is undefined for negative values, so characters above 127 go through unsigned char.
  for (char& c : b.commandLine) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  OpenStartFile(b);
  DrawEditorScreen(b);
  SetUpEditState(b);
  EditLoop(b);
  Leave(b);
  return 0;
}

void RegisterOrba07(machine::Loader& loader) {
  loader.Register("ORBA07.EXE", Orba07Main);
}
