// orba: the suite on its own small PC. See README.md for the options and the script format.
#include "app/options.h"
#include "app/session.h"
#include "machine/host/sdl_window.h"

int main(int argc, char** argv) {
  Options options;
  if (int status = ParseOptions(argc, argv, options); status != kOptionsRead) return status;
  if (options.initDirectory) return RunInit(*options.initDirectory);
  return RunSession(options, [](std::string& error) -> std::unique_ptr<machine::Host> {
    return machine::SdlWindow::Open(error);
  });
}
