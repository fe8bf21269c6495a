// Standard input and output pointed at a file or a pipe while one command runs, and back afterwards,
// however the command ends (DOS's duplicate and force-duplicate of a handle).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "machine/shell/command_line.h"

namespace machine {

class Dos;
class Pc;

class StandardHandle {
 public:
  StandardHandle(Dos& dos, uint16_t standard) : dos_(dos), standard_(standard) {}
  StandardHandle(const StandardHandle&) = delete;
  StandardHandle& operator=(const StandardHandle&) = delete;
  ~StandardHandle();

  // Makes the standard handle name what `handle` names until this ends; false when it cannot.
  bool Redirect(uint16_t handle);

 private:
  Dos& dos_;
  uint16_t standard_;
  std::optional<uint16_t> saved_;
};

// The redirections of one command put in place. Open() gives false, after DOS's message on the screen,
// when a file cannot be opened or made; nothing is redirected then.
class Redirected {
 public:
  explicit Redirected(Pc& pc);
  bool Open(const command_line::Redirections& redirections);

 private:
  bool Point(StandardHandle& standard, uint16_t handle);
  Pc& pc_;
  StandardHandle input_, output_;
};

}  // namespace machine
