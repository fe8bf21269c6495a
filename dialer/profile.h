// What the dialer ORBA10 differs in from the other programs of the suite.
#pragma once

#include "common/program_profile.h"

const ProgramProfile& DialerProfile();
