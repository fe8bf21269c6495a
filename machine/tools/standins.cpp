#include "machine/tools/standins.h"

#include "machine/tools/orba_menu.h"
#include "machine/tools/tree_scanner.h"

namespace machine {

void RegisterStandIns(Loader& loader) {
  loader.Register("ORBA.EXE", OrbaMenu);
  RegisterTreeScanners(loader);
}

}  // namespace machine
