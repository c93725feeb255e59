// A child process with a limit on file sizes, so that tests can make a write
// fail part-way even when they run as root. A test-only helper: it includes
// the system's headers itself, which the program's own code outside
// platform/ never does.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_process {

// Runs fn in a child process whose files may grow to at most max_file_bytes
// (writes beyond fail instead of killing the child) and returns fn's result,
// or -1 when the child did not end normally. fn's result passes as an exit
// status, so only 0 to 255 come back unchanged; an exception from fn gives
// 127.
inline int RunChildWithFileSizeLimit(std::uint64_t max_file_bytes, const std::function<int()>& fn) {
  std::fflush(nullptr);  // nothing buffered may be written twice
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // A write beyond the limit then fails with EFBIG instead of killing us.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{};
    if (::getrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(127);
    const rlim_t wanted = static_cast<rlim_t>(max_file_bytes);
    lim.rlim_cur = (lim.rlim_max != RLIM_INFINITY && lim.rlim_max < wanted) ? lim.rlim_max : wanted;
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(127);
    int code = 127;
    try {
      code = fn();
    } catch (...) {
      code = 127;
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, 0);
    if (r == pid) break;
    if (r < 0 && errno == EINTR) continue;
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_process
