/*
 * Lets each tool group register its programs with the loader, then registers a menu program that
 * is handed the names those groups added.
 */
#include "machine/tools/standins.h"

#include <algorithm>

#include "machine/shell/more.h"
#include "machine/tools/archive_tools.h"
#include "machine/tools/format.h"
#include "machine/tools/orba_menu.h"
#include "machine/tools/tree_scanner.h"

namespace machine {

void RegisterStandIns(Loader& loader, std::function<void(Pc&)> menuStart) {
  const std::vector<std::string> before = loader.RegisteredNames();
  RegisterTreeScanners(loader);
  RegisterArchiveTools(loader);
  RegisterFormat(loader);
  RegisterMore(loader);
  OrbaMenuSetup setup{.atStart = std::move(menuStart)};
  // Names registered before this function ran are left out, and the menu's own name is registered
  // only after the list is complete.
  for (const std::string& name : loader.RegisteredNames()) {
    if (std::find(before.begin(), before.end(), name) == before.end()) setup.standIns.push_back(name);
  }
  loader.Register("ORBA.EXE", [setup](Pc& pc, const std::string& tail) { return OrbaMenu(pc, tail, setup); });
}

}  // namespace machine
