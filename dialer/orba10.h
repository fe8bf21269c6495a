// ORBA10: the modem dialer. It dials the number handed over in LASTDIAL.DAT (or its command line)
// through the modem on the port CONFIG.DAT names, waits for the user and hangs up.
#pragma once

#include <string>

#include "machine/shell/loader.h"

int Orba10Main(machine::Pc& pc, const std::string& tail);
void RegisterOrba10(machine::Loader& loader);
