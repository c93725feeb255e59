// The executable's path and running programs on POSIX systems, with the
// system's own tools as the programs run (tests/platform/win32/ has the
// Windows twins).
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform_test_util.h"

namespace {

TEST(ExecutablePath, NamesThisTestProgram) {
  const std::u16string path = platform::ExecutablePath();
  // Stops the test here when the path is empty, because front() on an empty string is undefined.
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), u'/');
  EXPECT_TRUE(path.ends_with(u"/platform_tests"));
  EXPECT_TRUE(platform::IsExistingFile(path));
}

TEST(RunProgram, CapturesOutputAndExitCode) {
  // A shell in between would expand $HOME and run ls as a second command, so the literal text
  // coming back shows there is none.
  auto r = platform::RunProgram({"/bin/echo", "hello", "$HOME;ls *"});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "hello $HOME;ls *\n");  // arguments reach the program as given
  EXPECT_EQ(r.err, "");

  r = platform::RunProgram({"sh", "-c", "echo out; echo err >&2; exit 3"});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.out, "out\n");
  EXPECT_EQ(r.err, "err\n");
}

TEST(RunProgram, LargeOutputOnBothStreamsDoesNotStall) {
  // The child fills standard error before and after standard output, so a parent that drained one
  // pipe to its end before reading the other could leave both waiting; 300000 + 300000 gives the
  // 600000 checked below.
  auto r = platform::RunProgram(
      {"sh", "-c", "head -c 300000 /dev/zero >&2; head -c 500000 /dev/zero; head -c 300000 /dev/zero >&2"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out.size(), 500000u);
  EXPECT_EQ(r.err.size(), 600000u);
}

TEST(RunProgram, InputIsEmptyAndFolderIsChosen) {
  // Without arguments cat copies its standard input until end of file, so it returns only if that
  // input ends.
  auto r = platform::RunProgram({"cat"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "");

  platform_test::ScratchDir dir;
  r = platform::RunProgram({"pwd"}, dir.path().string());
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, dir.path().string() + "\n");
}

TEST(RunProgram, MissingProgramDoesNotStart) {
  auto r = platform::RunProgram({"/nonexistent/program"});
  EXPECT_FALSE(r.started);
  r = platform::RunProgram({"no-such-program-vemora"});
  EXPECT_FALSE(r.started);
  // Here the program exists and only the folder is missing, which must also count as not started.
  r = platform::RunProgram({"pwd"}, "/nonexistent/folder");
  EXPECT_FALSE(r.started);
  r = platform::RunProgram({});
  EXPECT_FALSE(r.started);
}

}  // namespace
