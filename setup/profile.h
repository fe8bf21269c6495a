// What the set-up program differs in from the other programs, for the toolkit.
#pragma once

#include "common/program_profile.h"

const ProgramProfile& SetUpProfile();
