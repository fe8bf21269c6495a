// The batch editor's variant of the toolkit's rules.
#pragma once

#include "common/program_profile.h"

const ProgramProfile& BatchEditorProfile();
