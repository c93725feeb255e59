// Loading the program's modules: only from the path given, resolved at
// once, with a reason on every failure.
#include "platform/SharedModule.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
