// A child process with a limit on file sizes, so that tests can make a write
// fail part-way even when they run as root. A test-only helper; its system
// part is in tests/support/<system>/ChildProcess.cpp.
#pragma once

#include <cstdint>
#include <functional>

namespace test_process {

// Why a test that needs the limit is skipped where there is none.
inline constexpr const char* kNoFileSizeLimit =
    "makes a write fail part-way with a per-process file size limit, which this system lacks";

// True where the system can limit the size of a process's files (POSIX:
// RLIMIT_FSIZE); Windows has no such limit.
bool CanLimitFileSize();

// Runs fn in a child process whose files may grow to at most max_file_bytes
// (writes beyond fail instead of killing the child) and returns fn's result,
// or -1 when the child did not end normally or the system has no such
// limit. fn's result passes as an exit status, so only 0 to 255 come back
// unchanged; an exception from fn gives 127.
int RunChildWithFileSizeLimit(std::uint64_t max_file_bytes, const std::function<int()>& fn);

}  // namespace test_process
