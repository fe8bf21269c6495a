// The application entry: one slot of a folder file, a function-key file or AUTORUN.DAT, kept as one
// QuotedLine of eight texts and read back with one read of eight InputFields.
#pragma once

#include <string>

#include "common/line_forms.h"

// APP.DAT, the main menu's request to the folder editor: the folder or function-key file to edit, then
// the slot to open.
inline constexpr char kFolderEditRequestFile[] = "APP.DAT";
// A folder file holds its title and 20 slots.
constexpr int kFolderSlots = 20;

// Put in front of the commands of an entry that asks for a command-line parameter at run time.
constexpr char ParameterMark = static_cast<char>(254);
// The password field of an entry without password protection.
inline constexpr char kNoPassword[] = "qsfvlc";

// One slot: what the main menu shows, where and what it runs, and how.
struct ApplicationEntry {
  std::string Title;
  std::string Drive = "C:";  // one letter and ":"
  std::string Directory;     // without drive and leading "\"; empty for the root
  std::string Commands;      // "^"-separated, ParameterMark first when a parameter is asked for
  std::string Option = "B";  // the OptionLetter
  std::string Password = kNoPassword;
  std::string PromptBefore;
  std::string PromptAfter;
  friend bool operator==(const ApplicationEntry&, const ApplicationEntry&) = default;
};

// The blank slot: every field empty but drive "C:", option "B" and password "qsfvlc".
inline ApplicationEntry BlankSlot() {
  return {};
}

// The eight fields of one entry, read with one read (it continues across line ends).
void ReadApplicationEntry(TextReader& reader, ApplicationEntry& entry);
// The entry as one QuotedLine.
void WriteApplicationEntry(TextWriter& writer, const ApplicationEntry& entry);
