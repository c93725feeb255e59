// Processor time used by finished child processes.
#pragma once

namespace platform {

// User plus system time, in seconds, of all child processes of this process
// that have ended and been waited for (RunProgram waits for its child), since
// the process started. Differences around a call give that child's time.
double ChildProcessesCpuSeconds();

}  // namespace platform
