#include "machine/tools/archive_tools.h"

#include "machine/tools/archive_common.h"

namespace machine {

void RegisterArchiveTools(Loader& loader) {
  loader.Register("PKZIP.EXE", archive::Pkzip);
  loader.Register("PKUNZIP.EXE", archive::Pkunzip);
}

}  // namespace machine
