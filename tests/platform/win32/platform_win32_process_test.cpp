// The executable's path, the command line and running programs on Windows:
// the twins of the POSIX tests, which run the system's own tools. The child
// is platform_echo_args (echo/EchoArgs.cpp), a program that enters through
// the same entry point as ours.
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform_test_util.h"
#include "util/Utf.h"

namespace {

const std::string kEcho = VEMORA_ECHO_ARGS_PATH;

TEST(ExecutablePath, NamesThisTestProgram) {
  const std::u16string path = platform::ExecutablePath();
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.substr(1, 2), u":\\");
  EXPECT_TRUE(path.ends_with(u"\\platform_tests.exe"));
  EXPECT_TRUE(platform::IsExistingFile(path));
}

// Every argument reaches the child as it was given, through the quoting of
// the command line and the child's reading of the wide command line:
// blanks, quotes, backslashes before quotes, empty, Japanese, and what a
// shell would interpret.
TEST(RunProgram, ArgumentsReachTheProgramAsGiven) {
  const std::vector<std::string> args = {
      "1",  "two words", "quote\"inside", "ends in backslash\\", "back\\\\\"slash",
      "",   "\\\\server\\share\\", "a\tb", "\xE5\x9B\xB3\xE9\x9D\xA2 \xE7\xB7\x9A\xE2\x91\xA0",
      "%PATH%&|<>^",
  };
  std::vector<std::string> argv = {kEcho};
  argv.insert(argv.end(), args.begin(), args.end());
  const platform::ProgramResult r = platform::RunProgram(argv);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 7);
  std::string expected;
  for (const std::string& a : args) expected += "[" + a + "]\n";
  EXPECT_EQ(r.out.substr(0, expected.size()), expected);
  EXPECT_EQ(r.err, "to stderr\n");
}

TEST(RunProgram, LargeOutputOnBothStreamsDoesNotStall) {
  const platform::ProgramResult r = platform::RunProgram({kEcho, "--flood"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out.size(), 500000u);
  EXPECT_EQ(r.err.size(), 600000u);
}

TEST(RunProgram, InputIsEmptyAndFolderIsChosen) {
  platform_test::ScratchDir dir;
  const std::string folder = util::Utf16ToUtf8(dir.path().u16string());
  const platform::ProgramResult r = platform::RunProgram({kEcho}, folder);
  ASSERT_TRUE(r.started);
  EXPECT_NE(r.out.find("cwd " + folder + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("stdin 0\n"), std::string::npos) << r.out;
}

TEST(RunProgram, MissingProgramOrFolderDoesNotStart) {
  EXPECT_FALSE(platform::RunProgram({"C:\\no\\such\\program.exe"}).started);
  EXPECT_FALSE(platform::RunProgram({"no-such-program-vemora"}).started);
  EXPECT_FALSE(platform::RunProgram({kEcho}, "C:\\no\\such\\folder").started);
  EXPECT_FALSE(platform::RunProgram({}).started);
}

}  // namespace
