// The interpreter's file commands, on the machine's drives through DOS: TYPE, DIR, COPY, DEL, REN, MD
// and RD. Each takes what follows its name (redirections taken out), prints to standard output as DOS's
// commands do, and gives 0, or 1 when it failed.
#pragma once

#include <string_view>

namespace machine {

class Pc;

int TypeCommand(Pc& pc, std::string_view arguments);
int DirCommand(Pc& pc, std::string_view arguments);
int CopyCommand(Pc& pc, std::string_view arguments);
int DeleteCommand(Pc& pc, std::string_view arguments);
int RenameCommand(Pc& pc, std::string_view arguments);
int MakeDirectoryCommand(Pc& pc, std::string_view arguments);
int RemoveDirectoryCommand(Pc& pc, std::string_view arguments);

}  // namespace machine
