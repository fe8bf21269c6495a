// What the file manager differs in from the other programs, for the toolkit.
#pragma once

#include "common/program_profile.h"

const ProgramProfile& FileManagerProfile();
