/*
 * Runs two nested loops: the outer one asks for a drive, the inner one alternates between that
 * drive's tree and the file list of the chosen directory. Esc in the tree leads back to the drive
 * choice, and Esc there ends the program by handing over to ORBA06.EXE. The screens share their
 * state through the one FileManager record.
 */
#include "filemgr/orba08.h"

#include "common/devices.h"
#include "common/dos_services.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/startup.h"
#include "common/vgapick.h"
#include "filemgr/file_list.h"
#include "filemgr/tree_screen.h"

namespace {

constexpr char kEscapeResult = '\xFE';

void ShowChosenDriveNotReady(Program& prog) {
  DrawPanel(prog, 100, 200, 530, 300, 12, 8, 4, 14, 1);
  int16_t x = 220;
  DrawLabel(prog, "Drive is not ready !!", x, 240, 2, 12, 9, 0, 0);
  WaitTicks(prog, kMessageTicks);
}

}  // namespace

void PickDrive(FileManager& fm, std::string& result) {
  result.clear();
  int16_t width = 12;
  PickFromSource(fm.prog, "", result, pick_mode::kDrives, 12, 40, 21, width);
}

void RunMainLoop(FileManager& fm) {
  Program& prog = fm.prog;
  while (true) {
    std::string picked;
    PickDrive(fm, picked);
    LoadFont(prog, prog.settings.FontNumber);
    if (picked.empty()) return;
    fm.chosenDrive = std::string(1, picked[0]) + ":";
    while (true) {
      fm.tree[0].clear();
      // Checked before every tree, also after a return from the file list, as the disk may have
      // been taken out meanwhile. A drive that is not ready ends the main loop instead of asking
      // for another.
      if (CheckDriveReady(prog, fm.chosenDrive) == 0) {
        ShowChosenDriveNotReady(prog);
        return;
      }
      LoadDriveTree(prog, fm.chosenDrive, fm.tree, fm.treeSize);
      // path carries "Source" in and the answer out: the chosen directory, or the single character
      // kEscapeResult.
      std::string path = "Source";
      ShowDirectoryTree(fm, path);
      LoadFont(prog, prog.settings.FontNumber);
      if (path == std::string(1, kEscapeResult)) break;
      ShowFileList(fm, fm.chosenDrive + path);
      LoadFont(prog, prog.settings.FontNumber);
    }
  }
}

void StartFileManager(FileManager& fm) {
  Program& prog = fm.prog;
  StartProgram(prog);
  DrawTabButton(prog, 1);
  ShowMouseCursor(prog);
  RunMainLoop(fm);
  prog.pc.loader().ReplaceProgram("ORBA06.EXE");
}

int Orba08Main(machine::Pc& pc, const std::string& /*tail*/) {
  FileManager fm(pc);
  StartFileManager(fm);
}

void RegisterOrba08(machine::Loader& loader) {
  loader.Register("ORBA08.EXE", Orba08Main);
}
