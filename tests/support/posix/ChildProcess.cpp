// The file-size-limited child on POSIX systems: fork and setrlimit
// (tests/common/ChildProcessPosix.h).
#include "tests/common/ChildProcessPosix.h"

namespace test_process {

bool CanLimitFileSize() { return true; }

int RunChildWithFileSizeLimit(std::uint64_t max_file_bytes, const std::function<int()>& fn) {
  return RunChild(max_file_bytes, SizeSignal::Ignored, fn).exit_code;
}

}  // namespace test_process
