// The member picker of Un ZIP (Tag): the members of one archive with their sizes, to tag the ones to
// extract.
#pragma once

#include <string>
#include <vector>

#include "common/program.h"

// The list of members picked for extraction, in the current directory; the archive tools read it
// through an "@" argument.
inline constexpr char kZipListFile[] = "ZIPLIST.DAT";

// Shows the members of the archive path. U writes the whole names of the tagged members (of every
// member when none is tagged) to ZIPLIST.DAT; Esc deletes ZIPLIST.DAT and cancels; Tab deletes it and
// logs off. An archive whose directory cannot be read, or that holds no member, shows "ZIP signature
// cannot be found !!" and returns not cancelled, leaving the extraction to take every member.
void ShowZipContents(Program& prog, const std::string& path, bool& cancelled);

// Replaces ZIPLIST.DAT with one name a line. False, with the error shown, when it could not be written:
// without it the archive tools would take every member.
bool WriteZipList(Program& prog, const std::vector<std::string>& names);
// Deletes ZIPLIST.DAT when it exists.
void DeleteZipList(Program& prog);
