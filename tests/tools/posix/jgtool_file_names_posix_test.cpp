// File names that are not UTF-8, which only POSIX systems can pass: jgtool
// reads its arguments as UTF-8, and such a name would reach the system as
// another name (the bad bytes read as U+FFFD). Every command refuses it as a
// wrong argument and touches no file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "tests/common/TestFiles.h"

namespace {

using test_files::ReadBytes;
using test_files::ScratchDir;
using test_files::WriteBytes;

const std::string kData = std::string(VEMORA_TEST_DATA_DIR);

platform::ProgramResult Jgtool(std::vector<std::string> args) {
  args.insert(args.begin(), JGTOOL_EXE_PATH);
  return platform::RunProgram(args);
}

TEST(JgtoolFileNames, NamesThatAreNotUtf8AreRefused) {
  ScratchDir dir;
  // A host file that is really there under a name that is not UTF-8.
  const std::string input = (dir / "in\xFF.txt").string();
  WriteBytes(input, ReadBytes(kData + "/tools/resend_utf8.txt"));
  const std::string host = kData + "/tools/resend_utf8.txt";
  const std::string cmds = kData + "/preview/frame.txt";
  const std::string out = (dir / "out.svg").string();
  const std::vector<std::string> keep = {"-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"};
  auto resend = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "resend");
    args.insert(args.begin() + 2, keep.begin(), keep.end());
    return args;
  };
  const std::vector<std::vector<std::string>> cases = {
      resend({input}),
      resend({host, "-o", (dir / "out\xFF.txt").string()}),
      {"preview", input, "-o", out},
      {"preview", cmds, "-o", (dir / "out\xFF.svg").string()},
      {"preview", cmds, "--base", input, "-o", out},
      {"preview", cmds, "-o", out, "--png", (dir / "out\xFF.png").string()},
      {"table", "import", input, "1", kData + "/app/short.dat"},
      {"table", "export", kData + "/app/short.dat", "1", (dir / "t\xFF.vtbl").string()},
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    const auto r = Jgtool(args);
    EXPECT_EQ(r.exit_code, 2) << joined;
    EXPECT_NE(r.err.find("file name is not UTF-8"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << joined;
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"in\xFF.txt"}) << joined;
  }
}

}  // namespace
