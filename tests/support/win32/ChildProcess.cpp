// Windows has neither fork nor a per-process limit on file sizes: the tests
// that need one are skipped (tests/common/ChildProcess.h).
#include "tests/common/ChildProcess.h"

namespace test_process {

bool CanLimitFileSize() { return false; }

int RunChildWithFileSizeLimit(std::uint64_t, const std::function<int()>&) { return -1; }

}  // namespace test_process
