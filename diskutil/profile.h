// The disk utilities' variant of the toolkit's rules.
#pragma once

#include "common/program_profile.h"

const ProgramProfile& DiskUtilitiesProfile();
