// Runs part of a test in a child process that has no power over file permissions, so that a file the
// user may not read cannot be read there, also when the tests run as root (as they do in CI). A child of
// root hands `folder` and everything in it to the user and group "nobody" (65534) and becomes that user
// before it runs `work`; a child of any other user runs it as it is. What `work` returns comes back
// through a pipe. Nothing is skipped: a child that cannot give up root's rights says so in its answer.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace machine::testing {

namespace unprivileged_detail {

constexpr uid_t kNobody = 65534;

// Empty once the process is "nobody" and owns `folder`; else what went wrong.
inline std::string BecomeNobody(const std::filesystem::path& folder) {
  std::error_code ec;
  if (lchown(folder.c_str(), kNobody, kNobody) != 0) return "cannot hand " + folder.string() + " over";
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (lchown(it->path().c_str(), kNobody, kNobody) != 0)
      return "cannot hand " + it->path().string() + " over";
  }
  if (ec) return "cannot walk " + folder.string();
  if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
    return "cannot become the user nobody";
  }
  if (geteuid() == 0 || setuid(0) == 0) return "still root";
  return {};
}

}  // namespace unprivileged_detail

inline std::string RunUnprivileged(const std::filesystem::path& folder,
                                   const std::function<std::string()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe to the child";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return "no child process";
  if (child == 0) {
    close(fds[0]);
    std::string answer = geteuid() == 0 ? unprivileged_detail::BecomeNobody(folder) : std::string();
    if (answer.empty()) answer = work();
    for (size_t at = 0; at < answer.size();) {
      const ssize_t wrote = write(fds[1], answer.data() + at, answer.size() - at);
      if (wrote <= 0) break;
      at += static_cast<size_t>(wrote);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string answer;
  char buffer[4096];
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<size_t>(got));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + answer;
  return answer;
}

}  // namespace machine::testing
