// The password entry of the folder editor and the set-up program: the masked entry typed twice and the
// scrambled form a password is stored in. A typed password never leaves EnterPassword in the clear.
#pragma once

#include <string>

#include "common/program.h"

// The stored form of a typed password: its characters from last to first, each raised by its 1-based
// position in the typed text ("abc" gives "fdb"). Codes run from 34 to 146 and are kept as single bytes.
std::string ScrambledPassword(const std::string& typed);

// Whether "!" may start the password. It may not where the stored form goes into an entry's quoted line:
// the first character "!" would be stored as a double quote and break the line. A refused "!" shows
// "A password cannot begin with !" for 40 ticks, then the prompt again.
enum class LeadingBang { kAllowed, kRefused };

// Asks for a password twice, masked, until both entries agree, and returns its scrambled form. Enter is
// the only way out; an empty password is accepted.
std::string EnterPassword(Program& prog, LeadingBang leadingBang);
