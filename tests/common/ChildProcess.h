// Child processes with a limit on file sizes, so that tests can make a write
// fail part-way (or kill the writer there) even when they run as root. A
// test-only helper for POSIX systems: it includes the system's headers
// itself, which the program's own code outside platform/ never does.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_process {

// How a child ended: its exit status, or the signal that killed it.
struct ChildEnd {
  bool started = false;
  int exit_code = -1;  // -1 unless it exited
  int signal = 0;      // 0 unless a signal ended it
};

// What a write beyond the limit does in the child.
enum class SizeSignal {
  Ignored,  // the write fails with EFBIG
  Default,  // SIGXFSZ ends the child in the middle of the write
};

// Runs fn in a child process whose files may grow to at most
// max_file_bytes. fn's result passes as an exit status (0 to 255); an
// exception from fn gives 127.
inline ChildEnd RunChild(std::uint64_t max_file_bytes, SizeSignal size_signal,
                         const std::function<int()>& fn) {
  std::fflush(nullptr);  // nothing buffered may be written twice
  ChildEnd end;
  const pid_t pid = ::fork();
  if (pid < 0) return end;
  if (pid == 0) {
    ::signal(SIGXFSZ, size_signal == SizeSignal::Ignored ? SIG_IGN : SIG_DFL);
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
  end.started = true;
  int status = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, 0);
    if (r == pid) break;
    if (r < 0 && errno == EINTR) continue;
    return end;
  }
  if (WIFEXITED(status)) end.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

// Runs fn in a child whose writes beyond max_file_bytes fail instead of
// killing it, and returns fn's result, or -1 when the child did not end
// normally.
inline int RunChildWithFileSizeLimit(std::uint64_t max_file_bytes, const std::function<int()>& fn) {
  return RunChild(max_file_bytes, SizeSignal::Ignored, fn).exit_code;
}

// Runs the program argv[0] (a path) with its arguments in the folder cwd,
// its files limited to max_file_bytes and SIGXFSZ at the system's default,
// as a shell's "ulimit -f" leaves it: unless the program ignores the
// signal itself, a write beyond the limit kills it. Standard output and
// error go to /dev/null. exit_code 127 when it could not be run.
inline ChildEnd RunProgramWithFileSizeLimit(const std::vector<std::string>& argv, const std::string& cwd,
                                            std::uint64_t max_file_bytes) {
  return RunChild(max_file_bytes, SizeSignal::Default, [&] {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (::chdir(cwd.c_str()) != 0) return 127;
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) return 127;
    ::execv(args[0], args.data());
    return 127;
  });
}

}  // namespace test_process
