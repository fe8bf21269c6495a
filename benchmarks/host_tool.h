// Runs a host tool for a benchmark beside the suite's own: no shell, its output thrown away or written to
// a file.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

// The tool's exit status, or -1 when it cannot be started.
inline int SpawnHostTool(std::vector<std::string> arguments, const char* output = "/dev/null") {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

inline void RunHostTool(benchmark::State& state, std::vector<std::string> arguments,
                        const char* output = "/dev/null") {
  if (SpawnHostTool(std::move(arguments), output) < 0) state.SkipWithError("the host tool cannot be started");
}
