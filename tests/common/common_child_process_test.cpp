// The test helper that makes writes fail part-way: the failure tests of the
// writers rely on it returning what the child returned.
#include "tests/common/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(RunChildWithFileSizeLimit, ReturnsResultOrMinusOne) {
  if (!test_process::CanLimitFileSize()) GTEST_SKIP() << test_process::kNoFileSizeLimit;

  EXPECT_EQ(test_process::RunChildWithFileSizeLimit(1024, [] { return 7; }), 7);
  EXPECT_EQ(test_process::RunChildWithFileSizeLimit(1024, [] {
              std::raise(SIGTERM);
              return 0;
            }),
            -1);
}

}  // namespace
