// Command line, executable path and running programs on POSIX systems.
#include "platform/Process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "util/Utf.h"

extern char** environ;

namespace platform {
namespace {

std::vector<std::u16string>& Args() {
  static std::vector<std::u16string> args;
  return args;
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Waits for the child and turns its status into an exit code, -1 when it
// did not end by exiting.
int WaitExitCode(pid_t pid) {
  int status = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, 0);
    if (r == pid) break;
    if (r < 0 && errno == EINTR) continue;
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void PrepareProcess() {
  // Beyond a file-size limit the system would end the process with SIGXFSZ
  // in the middle of a write; ignored, the write fails with EFBIG instead
  // and the program takes its failure path (the half-written new file is
  // removed, the host's file does not stay behind as an answer).
  ::signal(SIGXFSZ, SIG_IGN);
}

void ShowUserMessage(std::u16string_view text) {
  const std::string bytes = util::Utf16ToUtf8(text);
  std::fprintf(stderr, "%s\n", bytes.c_str());
}

void SetCommandLine(int argc, char** argv) {
  auto& args = Args();
  args.clear();
  for (int i = 1; i < argc && argv && argv[i]; ++i) args.push_back(util::Utf8ToUtf16(argv[i]));
}

const std::vector<std::u16string>& CommandLineArgs() { return Args(); }

std::u16string ExecutablePath() {
  std::string buf(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < buf.size()) {
      buf.resize(static_cast<std::size_t>(n));
      return util::Utf8ToUtf16(buf);
    }
    buf.resize(buf.size() * 2);  // possibly cut short: try a larger buffer
  }
}

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& cwd) {
  ProgramResult result;
  if (argv.empty()) return result;

  int out_pipe[2] = {-1, -1};
  int err_pipe[2] = {-1, -1};
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) return result;
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) {
    CloseFd(out_pipe[0]);
    CloseFd(out_pipe[1]);
    return result;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = -1;
  const int spawn_error = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  CloseFd(out_pipe[1]);
  CloseFd(err_pipe[1]);
  if (spawn_error != 0) {
    CloseFd(out_pipe[0]);
    CloseFd(err_pipe[0]);
    return result;
  }
  result.started = true;

  // Both pipes are drained together, so a child that fills one while we
  // wait on the other cannot stall.
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_count = 2;
  char buf[65536];
  while (open_count > 0) {
    const int r = ::poll(fds, 2, -1);
    if (r < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;  // poll skips negative descriptors
        --open_count;
      }
    }
  }
  for (pollfd& p : fds)
    if (p.fd >= 0) ::close(p.fd);
  result.exit_code = WaitExitCode(pid);
  return result;
}

}  // namespace platform
