// Writing and deleting the set-up program's settings files, with a message when the disk refuses.
#pragma once

#include <string>

#include "common/line_forms.h"
#include "common/program.h"

// Replaces name with the writer's text; false, after the message, when it could not be written (the old
// file is then unchanged).
bool SaveSettingsFile(Program& prog, const std::string& name, const TextWriter& writer);
bool SaveSettingsFile(Program& prog, const std::string& name, int16_t saveResult);

// Deletes name when it exists; false, after the message, when it could not be deleted.
bool DeleteSettingsFile(Program& prog, const std::string& name);
