// The two questions of the archive commands: the name of a new archive and the options handed to the
// archive tool, each in the file commands' input panel.
#pragma once

#include <string>

#include "common/program.h"

// The option files of the commands, in the current directory, and their options when the file is
// missing.
inline constexpr char kZipUpOptionFile[] = "ZIPUP.OPT";
inline constexpr char kZipUpOptions[] = "-a";
inline constexpr char kUnZipOptionFile[] = "UNZIP.OPT";
inline constexpr char kUnZipOptions[] = "-e -o -d";
inline constexpr char kTestOptionFile[] = "TEST.OPT";
inline constexpr char kTestOptions[] = "-t";
inline constexpr char kViewOptionFile[] = "VIEW.OPT";
inline constexpr char kViewOptions[] = "-vn";

// The archive's name, upper-cased and trimmed; cancelled after Esc or a name that is not a valid file
// name (shown for 50 ticks).
void AskZipFileName(Program& prog, std::string& name, bool& cancelled);

// The options, starting from the option file's when it exists; Enter writes them (trimmed) to the option
// file and returns them. Words that do not all begin with "-", or that hold a redirection or a pipe, are
// refused: the field comes back and nothing is written.
void AskZipOptions(Program& prog, std::string& options, bool& cancelled, const std::string& optionFile);

// Whether every blank-separated word of options is an option ("-" first, no "<", ">" or "|").
bool AreZipOptions(const std::string& options);
