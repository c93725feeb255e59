/*
 * Exercises the file helpers against real files and the Escape key helper against a substitute key
 * source. Each file test gets its own temporary folder, created before the body and removed
 * afterwards, and Touch fills it with one-byte files whose full UTF-16 paths go to the helpers.
 * The key test needs no folder and steers its result through a local flag.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/Keyboard.h"
#include "util/StrUtil.h"

namespace {

namespace fs = std::filesystem;

class FileHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // create_directory returns false when the folder already exists, so a name collision draws a
    // new number instead of sharing a folder.
    do {
      dir_ = fs::temp_directory_path() / ("vemora-util-" + std::to_string(rd()));
    } while (!fs::create_directory(dir_));
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::u16string Touch(const std::string& name) {
    std::ofstream(dir_ / name) << "x";
    return (dir_ / name).u16string();
  }
  fs::path dir_;
};

TEST_F(FileHelpers, FileFound) {
  const std::u16string file = Touch("a.txt");
  EXPECT_TRUE(FileFound(file));
  EXPECT_FALSE(FileFound(u""));
  EXPECT_FALSE(FileFound(dir_.u16string()));  // a folder is not a file
  EXPECT_FALSE(FileFound((dir_ / "missing.txt").u16string()));
}

TEST_F(FileHelpers, FileRemove) {
  const std::u16string file = Touch("JWC_TEMP.TXT");
  EXPECT_TRUE(FileRemove(file));
  EXPECT_FALSE(fs::exists(dir_ / "JWC_TEMP.TXT"));
  EXPECT_FALSE(FileRemove(file));  // already gone
  EXPECT_FALSE(FileRemove((dir_ / "no-such-folder" / "a.txt").u16string()));
  EXPECT_FALSE(FileRemove(u""));
  EXPECT_FALSE(FileRemove(u"   "));
  // A name of 248 code units is refused, even when the file exists.
  const int nameLength = 248 - static_cast<int>(dir_.u16string().size()) - 1;
  // With a 30-unit folder path the name gets 248 - 30 - 1 = 217 units, the 1 being the separator.
  if (nameLength < 1 || nameLength > 255) GTEST_SKIP() << "temp folder path too long or short";
  const std::string longName(static_cast<size_t>(nameLength), 'n');
  const std::u16string longFile = Touch(longName);
  ASSERT_EQ(longFile.size(), 248u);
  // Proves the file is visible first, so the refusal below cannot come from a missing file.
  ASSERT_TRUE(FileFound(longFile));
  EXPECT_FALSE(FileRemove(longFile));
  EXPECT_TRUE(fs::exists(dir_ / longName));
}

TEST(KeyHelpers, EscPressedFollowsTheKeyState) {
  bool down = false;
  platform::SetEscapeKeySource([&down] { return down; });
  EXPECT_FALSE(EscPressed());
  down = true;
  EXPECT_TRUE(EscPressed());
  // The lambda refers to the local flag, so it must be detached before the flag goes out of scope.
  platform::SetEscapeKeySource(nullptr);
}

}  // namespace
