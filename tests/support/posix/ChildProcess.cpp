// The file-size-limited child on POSIX systems: fork and setrlimit.
#include "tests/common/ChildProcess.h"

#include <cerrno>
#include <cstdio>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_process {

bool CanLimitFileSize() { return true; }

int RunChildWithFileSizeLimit(std::uint64_t max_file_bytes, const std::function<int()>& fn) {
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
