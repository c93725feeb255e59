// Module names and search on Windows: "<name>.dll", either separator, and
// never the system's search for a name without a folder (the twins of the
// POSIX tests).
#include "platform/SharedModule.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Process.h"
#include "platform_test_util.h"

namespace {

using platform::SharedModule;
using platform_test::ScratchDir;
namespace fs = platform_test::fs;

const char* const kAnswer = "vemora_test_module_answer";

TEST(SharedModule, ANameWithoutAFolderIsNeverSearchedFor) {
  // kernel32.dll is in the system's folder, which a bare name would search,
  // but not in this folder.
  ScratchDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  SharedModule kernel;
  EXPECT_FALSE(kernel.Open(u"kernel32.dll"));
  EXPECT_NE(kernel.Error().find("kernel32.dll"), std::string::npos) << kernel.Error();
  // A module that is in the current folder is found there.
  fs::copy_file(VEMORA_TEST_MODULE_PATH, dir / "copy.dll");
  SharedModule copy;
  EXPECT_TRUE(copy.Open(u"copy.dll")) << copy.Error();
  EXPECT_NE(copy.Symbol(kAnswer), nullptr);
  copy.Close();
  fs::current_path(before);
}

TEST(SharedModule, ModulesAreFoundBesideTheExecutable) {
  EXPECT_EQ(platform::SharedModuleFileName(u"vemora-gui"), u"vemora-gui.dll");
  const std::u16string exe = platform::ExecutablePath();
  ASSERT_TRUE(exe.ends_with(u"\\platform_tests.exe"));
  const std::u16string folder = exe.substr(0, exe.size() - std::u16string_view(u"platform_tests.exe").size());
  EXPECT_EQ(platform::PathBesideExecutable(u"x.dll"), folder + u"x.dll");
}

}  // namespace
