#include "machine/tools/standins.h"

namespace machine {

void RegisterStandIns(Loader&) {}

}  // namespace machine
