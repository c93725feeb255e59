// The command line, as every system's entry point hands it over (UTF-8).
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommandLine, ArgumentsAfterTheProgramNameWidenedFromUtf8) {
  std::string a0 = "prog", a1 = "1", a2 = "\xE3\x83\xAC x";
  char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
  platform::SetCommandLine(3, argv);
  EXPECT_EQ(platform::CommandLineArgs(), (std::vector<std::u16string>{u"1", u"レ x"}));
  platform::SetCommandLine(1, argv);
  EXPECT_TRUE(platform::CommandLineArgs().empty());
}

}  // namespace
