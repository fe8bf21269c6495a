// The text of a command line: blanks, words, the command word and the redirections "<", ">" and ">>",
// as DOS's command interpreter reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace machine::command_line {

bool IsBlank(char c);
// Blanks, commas, semicolons and equal signs part a command's parameters.
bool IsDelimiter(char c);
std::string_view TrimLeft(std::string_view text);
// Blanks at both ends, and the CR and LF a line read from a file ends in.
std::string_view Trim(std::string_view text);

// The parameters of `text`, parted by delimiters.
std::vector<std::string> Words(std::string_view text);

// When `line` starts with the internal command `word` (any case) followed by what ends a command name
// (a blank, "\", ".", "/", or the end: "CD\DOS", "CD..", "ECHO.", "DIR/W"), the rest after the word.
bool StartsWithCommand(std::string_view line, std::string_view word, std::string_view& rest);

struct Redirections {
  std::string input;   // "<"
  std::string output;  // ">" or ">>"
  bool append = false;
};
// `line` without its redirections, which go to `redirections` (the last of each kind counts). A file
// name ends at a blank or at the next "<", ">" or "|".
std::string TakeRedirections(std::string_view line, Redirections& redirections);

// DOS's "?" and "*" of `pattern` filled from `name` ("*.BAK" on "A.TXT" gives "A.BAK").
std::string ApplyWildcards(std::string_view name, std::string_view pattern);
// "C:\WORK\" of "C:\WORK\A.TXT", "C:" of "C:A.TXT", "" of "A.TXT".
std::string DirectoryPart(std::string_view path);
std::string NamePart(std::string_view path);

}  // namespace machine::command_line
