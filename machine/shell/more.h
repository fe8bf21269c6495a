// MORE, the pager of DOS: standard input (or the file named in its command tail) shown one screen at a
// time, with "-- More --" and a key to go on. Registered with the loader as MORE.COM, so "TYPE X | MORE"
// and "MORE < X" work as in DOS.
#pragma once

#include <string>

namespace machine {

class Loader;
class Pc;

int MoreProgram(Pc& pc, const std::string& tail);
void RegisterMore(Loader& loader);

}  // namespace machine
