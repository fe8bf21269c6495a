/*
 * Skips the rebuild of the tree files when GetAttributes returns 0 for NOTREE.DAT, meaning it
 * exists.
 */
#include "app/tree_at_start.h"

#include "common/program.h"
#include "common/tree_files.h"

void UpdateTreeAtStart(machine::Pc& pc) {
  uint16_t attributes = 0;
  if (pc.dos().GetAttributes("NOTREE.DAT", attributes) == 0) return;
  Program prog(pc);
  UpdateDirectoryTreeImage(prog);
}
