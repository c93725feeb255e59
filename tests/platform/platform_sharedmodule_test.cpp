// Loading the program's modules: only from the path given, resolved at
// once, with a reason on every failure.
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

TEST(SharedModule, OpensAModuleAndFindsItsFunctions) {
  SharedModule m;
  ASSERT_TRUE(m.Open(U16(VEMORA_TEST_MODULE_PATH))) << m.Error();
  EXPECT_TRUE(m.IsOpen());
  auto answer = m.Find<int (*)()>(kAnswer);
  ASSERT_NE(answer, nullptr) << m.Error();
  EXPECT_EQ(answer(), 42);

  EXPECT_EQ(m.Symbol("no_such_function"), nullptr);
  EXPECT_NE(m.Error().find("no_such_function"), std::string::npos) << m.Error();

  EXPECT_FALSE(m.Open(U16(VEMORA_TEST_MODULE_PATH)));  // one module per object
  EXPECT_FALSE(m.Error().empty());
  m.Close();
  EXPECT_FALSE(m.IsOpen());
  EXPECT_EQ(m.Symbol(kAnswer), nullptr);
  EXPECT_TRUE(m.Open(U16(VEMORA_TEST_MODULE_PATH))) << m.Error();
  m.Close();
}

TEST(SharedModule, FailuresSayWhy) {
  ScratchDir dir;
  const fs::path missing = dir / "missing.so";
  platform_test::WriteBytes(dir / "not-a-module.so", "plain text");
  const std::u16string cases[] = {
      U16(missing),
      U16(dir / "not-a-module.so"),
      U16(dir.path()),                                     // a folder
      U16(VEMORA_TEST_MODULE_PATH) + std::u16string(1, u'\0'),  // cut short by a NUL
      u"",
      U16(VEMORA_UNRESOLVED_MODULE_PATH),  // needs a function nothing defines
  };
  for (const auto& path : cases) {
    SharedModule m;
    EXPECT_FALSE(m.Open(path)) << fs::path(path).string();
    EXPECT_FALSE(m.IsOpen());
    EXPECT_FALSE(m.Error().empty()) << fs::path(path).string();
  }
}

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
