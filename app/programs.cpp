#include "app/programs.h"

#include <cctype>

#include "app/tree_at_start.h"
#include "batchedit/orba07.h"
#include "calendar/orba04.h"
#include "dialer/orba10.h"
#include "diskutil/diskutil.h"
#include "filemgr/orba08.h"
#include "folders/orba01.h"
#include "machine/tools/standins.h"
#include "phonebook/orba05.h"
#include "setup/orba02.h"
#include "viewer/orba09.h"

void RegisterPrograms(machine::Loader& loader) {
  machine::RegisterStandIns(loader, UpdateTreeAtStart);
  RegisterOrba01(loader);
  RegisterOrba02(loader);
  RegisterOrba04(loader);
  RegisterOrba05(loader);
  RegisterOrba06(loader);
  RegisterOrba07(loader);
  RegisterOrba08(loader);
  RegisterOrba09(loader);
  RegisterOrba10(loader);
}

std::optional<std::string> ResolveProgram(const machine::Loader& loader, const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A name with a dot is tried as it is. "orba01" is tried as ORBA01.EXE, then as ORBA01.COM, and
  // the first one registered is taken.
  const std::vector<std::string> candidates = upper.find('.') == std::string::npos
                                                  ? std::vector<std::string>{upper + ".EXE", upper + ".COM"}
                                                  : std::vector<std::string>{upper};
  for (const std::string& candidate : candidates) {
    if (loader.IsRegistered(candidate)) return candidate;
  }
  return std::nullopt;
}

std::vector<std::string> SuiteProgramFiles(const machine::Loader& loader) {
  std::vector<std::string> files;
  for (const std::string& name : loader.RegisteredNames()) {
    // Goes by the prefix alone: a program registered under another kind of name gets no
    // placeholder in \ORBA.
    if (name.starts_with("ORBA")) files.push_back(name);
  }
  return files;
}
