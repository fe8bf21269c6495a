// Files through DOS for the stand-ins: a file is read in pieces DOS can hand over, and a file is
// replaced only once its new contents are written in full, by one rename onto it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "machine/dos/dos.h"

namespace machine {

// The directory part of a DOS path with its "\" or ":" ("C:\WORK\" of "C:\WORK\A.TXT").
std::string DirectoryOf(const std::string& path);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWhole(Dos& dos, const std::string& path);

struct ReplaceOptions {
  std::optional<std::pair<uint16_t, uint16_t>> stamp;  // DOS time and date for the new file
  // Puts the written temporary in place (a name DOS cannot hold needs the host's); DOS's rename when empty.
  std::function<bool(const std::string& temporary)> putInPlace;
};

// Writes a piece of the new contents; false when it could not be written.
using Sink = std::function<bool(const char* data, size_t size)>;

// Writes what `fill` hands to its sink under `temporaryName` beside `path`, then puts it in place; false
// (and the old file kept) when `fill` or anything else failed.
bool ReplaceStreamed(Dos& dos, const std::string& path, const std::string& temporaryName,
                     const std::function<bool(const Sink&)>& fill, const ReplaceOptions& options = {});
// The same for contents held whole.
bool ReplaceWhole(Dos& dos, const std::string& path, const std::string& data,
                  const std::string& temporaryName, const ReplaceOptions& options = {});
// Writes `size` bytes to the open `handle` in pieces DOS takes; false when any piece fell short.
bool WriteAll(Dos& dos, uint16_t handle, const char* data, size_t size);

// Prints a line on standard output (handle 1, so a redirection takes it); Say prints without ending it.
void Print(Dos& dos, const std::string& line);
void Say(Dos& dos, const std::string& text);

}  // namespace machine
