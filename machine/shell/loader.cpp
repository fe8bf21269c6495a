// The program loader: programs by DOS name, each run as a nested call.
#include "machine/shell/loader.h"

#include "machine/dos/dos_names.h"
#include "machine/pc.h"

namespace machine {

namespace {

// The vectors DOS restores when a program ends: terminate address, Ctrl-Break and critical error.
constexpr uint8_t kFirstSavedVector = 0x22;
constexpr uint8_t kLastSavedVector = 0x24;

}  // namespace

void Loader::Register(const std::string& name, ProgramEntry entry) {
  programs_[dos_names::UpperAscii(name)] = std::move(entry);
}

bool Loader::IsRegistered(std::string_view name) const {
  return programs_.count(dos_names::UpperAscii(name)) != 0;
}

std::vector<std::string> Loader::RegisteredNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : programs_) names.push_back(name);
  return names;
}

int Loader::Exec(std::string_view commandLine) {
  std::string line(commandLine);
  for (;;) {
    try {
      return interpreter_.Run(line);
    } catch (const ProgramReplaced& replaced) {
      line = replaced.commandLine;
    } catch (const ProgramEnded& ended) {
      // A program's own end stops at Run; this one ended the interpreter (an "abort" answered to
      // a critical error of its own DOS calls), which goes back to the caller as DOS's COMMAND /C does.
      return ended.code;
    }
  }
}

std::optional<int> Loader::RunFile(const std::string& file, const std::string& tail) {
  uint16_t attributes = 0;
  if (!fileRunner_ || pc_.dos().GetAttributes(file, attributes) != 0 ||
      (attributes & attr::kDirectory) != 0) {
    return std::nullopt;
  }
  return fileRunner_(pc_, file, tail);
}

int Loader::RunTop(std::string_view commandLine) {
  return Exec(commandLine);
}

void Loader::EndProgram(int code) {
  throw ProgramEnded{code};
}

void Loader::ReplaceProgram(std::string_view commandLine) {
  throw ProgramReplaced{std::string(commandLine)};
}

const std::string& Loader::CommandTail() const {
  static const std::string kNone;
  return stack_.empty() ? kNone : stack_.back().tail;
}

const std::string& Loader::ProgramName() const {
  static const std::string kNone;
  return stack_.empty() ? kNone : stack_.back().name;
}

int Loader::Run(const std::string& name, const std::string& tail) {
  const ProgramEntry entry = programs_.at(name);
  const Pc::VectorState vectors = pc_.SaveVectors();
  const DosControls::Holdings held = pc_.dosControls().Held();
  auto restore = [&] {
    for (uint8_t n = kFirstSavedVector; n <= kLastSavedVector; ++n) pc_.SetVector(n, vectors.vectors[n]);
    pc_.ReleaseHandlersSince(vectors);
    pc_.dosControls().ReleaseSince(held);
    stack_.pop_back();
  };
  stack_.push_back({name, tail});
  int code = 0;
  try {
    code = entry(pc_, tail);
  } catch (const ProgramEnded& ended) {
    code = ended.code;
  } catch (...) {
    restore();
    throw;
  }
  restore();
  pc_.trace().Log("exit", name + " " + std::to_string(code));
  return code;
}

}  // namespace machine
