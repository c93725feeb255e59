// Processor time used by finished child processes, for the start-up
// benchmark. A benchmark-only helper, so it may include the system's header
// itself.
#pragma once

#include <sys/resource.h>

namespace bench {

// User plus system time, in seconds, of all child processes of this process
// that have ended and been waited for (platform::RunProgram waits for its
// child), since the process started. Differences around a call give that
// child's time.
inline double ChildProcessesCpuSeconds() {
  rusage usage{};
  if (::getrusage(RUSAGE_CHILDREN, &usage) != 0) return 0.0;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace bench
