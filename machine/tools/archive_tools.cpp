#include "machine/tools/archive_tools.h"

#include "machine/pc.h"
#include "machine/tools/archive_common.h"
#include "machine/tools/zip_records.h"

namespace machine {

namespace {

// A self-extracting archive runs as PKUNZIP with itself as the archive; any other .EXE file does not run.
int RunSelfExtracting(Pc& pc, const std::string& file, const std::string& tail) {
  archive::DosReader reader(pc.dos());
  if (!reader.Open(file) || !archive::FindEndRecord(reader)) {
    Print(pc.dos(), file + " is not a self-extracting archive");
    return 1;
  }
  return pc.loader().Run("PKUNZIP.EXE", " " + file + tail);
}

}  // namespace

void RegisterArchiveTools(Loader& loader) {
  loader.Register("PKZIP.EXE", archive::Pkzip);
  loader.Register("PKUNZIP.EXE", archive::Pkunzip);
  loader.Register("ZIP2EXE.EXE", archive::Zip2exe);
  loader.Register("PKZIPFIX.EXE", archive::Pkzipfix);
  loader.SetFileRunner(RunSelfExtracting);
}

}  // namespace machine
