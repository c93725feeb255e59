// Module names and search on POSIX systems: "<name>.so", '/' as the
// separator, the system's library path never searched (tests/platform/win32/
// has the Windows twins).
#include "platform/SharedModule.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Process.h"
#include "platform_test_util.h"

namespace {

using platform::SharedModule;
using platform_test::ScratchDir;
using platform_test::U16;
namespace fs = platform_test::fs;

const char* const kAnswer = "vemora_test_module_answer";

TEST(SharedModule, ANameWithoutAFolderIsNeverSearchedFor) {
  // The C library is on every library path, but not in this folder.
  ScratchDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  SharedModule libc;
  EXPECT_FALSE(libc.Open(u"libc.so.6"));
  // A module that is in the current folder is found there.
  fs::copy_file(VEMORA_TEST_MODULE_PATH, dir / "copy.so");
  SharedModule copy;
  EXPECT_TRUE(copy.Open(u"copy.so")) << copy.Error();
  EXPECT_NE(copy.Symbol(kAnswer), nullptr);
  copy.Close();
  fs::current_path(before);
}

TEST(SharedModule, ModulesAreFoundBesideTheExecutable) {
  EXPECT_EQ(platform::SharedModuleFileName(u"vemora-gui"), u"vemora-gui.so");
  const std::u16string exe = platform::ExecutablePath();
  const std::u16string beside = platform::PathBesideExecutable(u"x.so");
  const std::u16string folder = U16(fs::path(exe).parent_path()) + u"/";
  EXPECT_EQ(beside, folder + u"x.so");
}

}  // namespace
