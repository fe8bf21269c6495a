// The phone book's and the calendar's data paths: a Yes/No question, then a drive and a directory from
// the pick windows, written as one quoted line.
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/line_forms.h"
#include "common/vgapick.h"
#include "setup/pages.h"
#include "setup/settings_files.h"
#include "setup/yes_no_panel.h"

namespace {

void ShowCurrentPath(Program& prog, const std::string& file) {
  if (CheckFileExists(prog, file) == 0) return;
  std::string path;
  TextReader reader(prog);
  if (OpenTextFile(reader, file) != 0) InputField(reader, path);
  DrawPanel(prog, 22, 340, 606, 378, 15, 8, 7, 0, -1);
  int16_t x = 34;
  DrawLabel(prog, "Current Path:", x, 355, 1, 15, 8, 0, 0);
  x = 141;
  DrawLabel(prog, path, x, 355, 1, 15, 8, 0, 0);
}

// The drive letter and the directory below its root, or nothing after Esc in either window.
std::string PickDataPath(Program& prog) {
  std::string drive;
  int16_t width = 7;
  PickFromSource(prog, "", drive, pick_mode::kDrives, 10, 35, 23, width);
  LoadFont(prog, prog.settings.FontNumber);
  if (drive.empty()) return "";
  std::string directory;
  width = 12;
  PickFromSource(prog, drive, directory, pick_mode::kDirectories, 10, 35, 23, width);
  LoadFont(prog, prog.settings.FontNumber);
  if (directory.empty()) return "";
  std::string path = drive.substr(0, 1) + ":\\" + directory;
  return path.substr(0, path.find_last_not_of(' ') + 1);
}

void SetDataPath(Program& prog, const std::string& question, const std::string& file) {
  const bool yes = AskSetupQuestion(prog, question, 144, 9, [&] { ShowCurrentPath(prog, file); });
  if (yes) {
    if (const std::string path = PickDataPath(prog); !path.empty()) {
      TextWriter writer;
      QuotedLine(writer, {path});
      SaveSettingsFile(prog, file, writer);
    }
  }
  DrawBackground(prog);
}

}  // namespace

void SetPhonebookPath(Program& prog) {
  SetDataPath(prog, "Set Default Phonebook Path ?", "PHONPATH.DAT");
}

void SetCalendarPath(Program& prog) {
  SetDataPath(prog, "Set Default Calendar Path ?", "NOTEPATH.DAT");
}
