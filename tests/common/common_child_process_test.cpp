// The test helpers that make writes fail part-way, or kill the writer
// there: the failure tests of the writers rely on them reporting how the
// child ended.
#include "tests/common/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "tests/common/TestFiles.h"

namespace {

TEST(RunChildWithFileSizeLimit, ReturnsResultOrMinusOne) {
  EXPECT_EQ(test_process::RunChildWithFileSizeLimit(1024, [] { return 7; }), 7);
  EXPECT_EQ(test_process::RunChildWithFileSizeLimit(1024, [] {
              std::raise(SIGKILL);
              return 0;
            }),
            -1);
}

// Beyond the limit a write fails when the signal is ignored, and kills the
// child when it is not.
TEST(RunChild, WriteBeyondTheLimitFailsOrKillsAsAsked) {
  test_files::ScratchDir dir;
  const std::string path = (dir / "f").string();
  const auto write_4k = [&] {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 2;
    const std::string bytes(4096, 'x');
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    std::fclose(f);
    return ok ? 0 : 1;
  };
  const auto ignored = test_process::RunChild(1024, test_process::SizeSignal::Ignored, write_4k);
  EXPECT_EQ(ignored.exit_code, 1);
  EXPECT_EQ(ignored.signal, 0);
  const auto killed = test_process::RunChild(1024, test_process::SizeSignal::Default, write_4k);
  EXPECT_EQ(killed.exit_code, -1);
  EXPECT_EQ(killed.signal, SIGXFSZ);
  EXPECT_EQ(test_process::RunChild(8192, test_process::SizeSignal::Default, write_4k).exit_code, 0);
}

TEST(RunProgramWithFileSizeLimit, LeavesTheSizeSignalAtItsDefault) {
  test_files::ScratchDir dir;
  // dd does not ignore the signal: the write beyond 1 KiB kills it.
  const auto end = test_process::RunProgramWithFileSizeLimit(
      {"/bin/dd", "if=/dev/zero", "of=f", "bs=4096", "count=1"}, dir.path().string(), 1024);
  EXPECT_TRUE(end.started);
  EXPECT_EQ(end.signal, SIGXFSZ);
  EXPECT_EQ(test_process::RunProgramWithFileSizeLimit({"/bin/sh", "-c", "exit 3"}, dir.path().string(), 1024)
                .exit_code,
            3);
  EXPECT_EQ(test_process::RunProgramWithFileSizeLimit({"/no/such/program"}, dir.path().string(), 1024)
                .exit_code,
            127);
}

}  // namespace
