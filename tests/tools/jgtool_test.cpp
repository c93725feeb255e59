// jgtool itself, run as a program: help, version, and a command it does not
// know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Process.h"

namespace {

// Puts the program's own path in front of the arguments, because RunProgram takes the path and the
// arguments as one list. Jgtool({"-h"}) passes two entries; an empty list passes the path alone.
platform::ProgramResult Jgtool(std::vector<std::string> args) {
  args.insert(args.begin(), JGTOOL_EXE_PATH);
  return platform::RunProgram(args);
}

TEST(Jgtool, HelpListsEveryCommandOnStandardOutput) {
  for (const char* flag : {"--help", "-h"}) {
    const auto r = Jgtool({flag});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exit_code, 0) << flag;
    EXPECT_EQ(r.err, "") << flag;
    // rfind from position 0 can match only at index 0, so this holds when the output begins with
    // the usage line; find would also accept it further down.
    EXPECT_EQ(r.out.rfind("usage:\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("  jgtool preview COMMANDS [--base HOSTFILE] -o OUT.svg [--png OUT.png]\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  jgtool resend [--curves] FILE A1 A2 A3 A4 A5 A6 A7 A8 [-o OUT]\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  jgtool table export SETTINGS N FILE\n  jgtool table import SETTINGS N FILE\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  jgtool --version\n"), std::string::npos) << r.out;
  }
}

TEST(Jgtool, VersionIsTheProjectVersion) {
  const auto r = Jgtool({"--version"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, std::string("jgtool ") + VEMORA_VERSION + "\n");
  EXPECT_EQ(r.err, "");
}

// No command, or one it does not know: the same usage, on standard error.
TEST(Jgtool, MissingOrUnknownCommandExitsWithUsage) {
  // Taken from a real run, so the cases below are held to the very bytes that help prints.
  const std::string help = Jgtool({"--help"}).out;
  // "Preview" pins that command names are case-sensitive, and {""} passes one empty argument,
  // unlike the empty list.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"draw"}, {"--bogus"}, {"Preview", "x"}, {""}}) {
    const auto r = Jgtool(args);
    EXPECT_EQ(r.exit_code, 2) << args.size();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, help);
  }
}

}  // namespace
