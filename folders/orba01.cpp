/*
 * Registers the program under its DOS file name and, once started, builds the run's record and
 * hands it to RunFolderEditor, which ends only by leaving the program.
 */
#include "folders/orba01.h"

#include "common/dos_services.h"
#include "common/frame.h"
#include "folders/operations_menu.h"

bool IsSuiteFileName(const std::string& name) {
  return ValidateFileName(name) != 0 && name.find(':') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

int Orba01Main(machine::Pc& pc, const std::string& /*tail*/) {
  FolderEditor editor(pc);
  RunFolderEditor(editor);
}

void RegisterOrba01(machine::Loader& loader) {
  loader.Register("ORBA01.EXE", Orba01Main);
}
