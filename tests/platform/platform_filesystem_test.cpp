// File existence, size, deletion and the Escape key source.
#include "platform/FileSystem.h"
#include "platform/Keyboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform_test_util.h"

namespace {

using platform_test::ScratchDir;
using platform_test::U16;
using platform_test::WriteBytes;
namespace fs = platform_test::fs;

// Both checks follow links and judge what lies at the end, so a link to a folder counts as a
// folder and not as a file.
TEST(IsExistingFile, FilesAndLinksToFilesOnly) {
  ScratchDir dir;
  WriteBytes(dir / "f.txt", "x");
  fs::create_directory(dir / "d");

  EXPECT_TRUE(platform::IsExistingFile(U16(dir / "f.txt")));
  EXPECT_FALSE(platform::IsExistingFile(U16(dir / "d")));
  EXPECT_FALSE(platform::IsExistingFile(U16(dir / "missing")));
  EXPECT_FALSE(platform::IsExistingFile(u""));
  // Cut at the NUL, this name would be that of the existing f.txt, so a false result shows the
  // whole string counts.
  EXPECT_FALSE(platform::IsExistingFile(U16(dir / "f.txt") + std::u16string(1, u'\0') + u"x"));

  EXPECT_TRUE(platform::IsExistingFolder(U16(dir / "d")));
  EXPECT_FALSE(platform::IsExistingFolder(U16(dir / "f.txt")));
  EXPECT_FALSE(platform::IsExistingFolder(u""));

  // GTEST_SKIP returns from the test, so it stands after the checks that need no links; those have
  // run by then.
  if (!platform_test::CanMakeLinks()) GTEST_SKIP() << "links: " << platform_test::kNoLinks;
  fs::create_symlink(dir / "f.txt", dir / "link-to-file");
  fs::create_symlink(dir / "d", dir / "link-to-folder");
  // Nothing named "gone" is ever created, so this link leads nowhere.
  fs::create_symlink(dir / "gone", dir / "dangling");
  EXPECT_TRUE(platform::IsExistingFile(U16(dir / "link-to-file")));
  EXPECT_FALSE(platform::IsExistingFile(U16(dir / "link-to-folder")));
  EXPECT_FALSE(platform::IsExistingFile(U16(dir / "dangling")));
  EXPECT_TRUE(platform::IsExistingFolder(U16(dir / "link-to-folder")));
}

TEST(FileSize, PlainFilesOnly) {
  ScratchDir dir;
  // 70000 does not fit in 16 bits: a size cut to that width would come out as 70000 - 65536 =
  // 4464.
  WriteBytes(dir / "f.txt", std::string(70000, 'x'));
  WriteBytes(dir / "empty.txt", "");
  fs::create_directory(dir / "d");
  struct Case {
    const char* what;
    std::u16string path;
    // nullopt means there is no size to give, which keeps a missing file apart from an empty one,
    // whose size is 0.
    std::optional<std::uint64_t> size;
  };
  std::vector<Case> cases = {
      {"file", U16(dir / "f.txt"), 70000},
      {"empty file", U16(dir / "empty.txt"), 0},
      {"folder", U16(dir / "d"), std::nullopt},
      {"missing", U16(dir / "missing"), std::nullopt},
      {"empty name", u"", std::nullopt},
      {"name with NUL", U16(dir / "f.txt") + std::u16string(1, u'\0') + u"x", std::nullopt},
  };
  // Without links only these two cases drop out; the others still run.
  if (platform_test::CanMakeLinks()) {
    fs::create_symlink(dir / "f.txt", dir / "link-to-file");
    fs::create_symlink(dir / "gone", dir / "dangling");
    // The expected size is the target's 70000 bytes, not that of the link itself.
    cases.push_back({"link to a file", U16(dir / "link-to-file"), 70000});
    cases.push_back({"dangling link", U16(dir / "dangling"), std::nullopt});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::FileSize(c.path), c.size);
  }
}

TEST(RemoveFile, RefusesBadNamesAndMissingFolders) {
  ScratchDir dir;
  WriteBytes(dir / "f.txt", "x");
  fs::create_directory(dir / "d");
  const std::u16string f = U16(dir / "f.txt");

  EXPECT_FALSE(platform::RemoveFile(u""));
  EXPECT_FALSE(platform::RemoveFile(u"   "));
  EXPECT_FALSE(platform::RemoveFile(f + std::u16string(1, u'\0')));
  EXPECT_FALSE(platform::RemoveFile(U16(dir / "missing.txt")));
  EXPECT_FALSE(platform::RemoveFile(U16(dir / "no-folder" / "f.txt")));
  EXPECT_FALSE(platform::RemoveFile(U16(dir / "f.txt" / "x")));  // "folder" is a file
  EXPECT_FALSE(platform::RemoveFile(U16(dir / "d")));             // folders are not removed
  // The refused calls must have left both entries alone; the removal below also needs f.txt to be
  // still there.
  EXPECT_TRUE(fs::is_directory(dir / "d"));
  EXPECT_TRUE(fs::exists(dir / "f.txt"));

  EXPECT_TRUE(platform::RemoveFile(f));
  EXPECT_FALSE(fs::exists(dir / "f.txt"));
  EXPECT_FALSE(platform::RemoveFile(f));  // already gone
}

// The limit counts UTF-16 units of the whole path, folder included: 247 is accepted and 248
// refused.
TEST(RemoveFile, NamesOf248UnitsOrMoreAreRefused) {
  ScratchDir dir;
  const std::u16string base = U16(dir.path()) + u"/";
  // This also keeps the unsigned subtractions below from wrapping. With a base of 40 units, the
  // names get 207 and 208 letters.
  ASSERT_LT(base.size(), 80u);  // the rest is one name, within the usual 255
  const std::u16string name247 = base + std::u16string(247 - base.size(), u'a');
  const std::u16string name248 = base + std::u16string(248 - base.size(), u'b');
  WriteBytes(fs::path(name247), "x");
  WriteBytes(fs::path(name248), "x");
  // Proves the long name exists, so the refusal below is not just that of a missing file.
  ASSERT_TRUE(platform::IsExistingFile(name248));

  EXPECT_FALSE(platform::RemoveFile(name248));
  EXPECT_TRUE(platform::IsExistingFile(name248));
  EXPECT_TRUE(platform::RemoveFile(name247));
  EXPECT_FALSE(platform::IsExistingFile(name247));
}

TEST(RemoveFile, LinkIsRemovedNotItsTarget) {
  if (!platform_test::CanMakeLinks()) GTEST_SKIP() << platform_test::kNoLinks;
  ScratchDir dir;
  WriteBytes(dir / "f.txt", "x");
  fs::create_symlink(dir / "f.txt", dir / "link");
  EXPECT_TRUE(platform::RemoveFile(U16(dir / "link")));
  // is_symlink looks at the link itself; exists would follow it and could not tell a removed link
  // from a dangling one.
  EXPECT_FALSE(fs::is_symlink(dir / "link"));
  EXPECT_TRUE(fs::exists(dir / "f.txt"));
}

TEST(EscapeKey, SourceCanBeReplacedAndRestored) {
  EXPECT_FALSE(platform::EscapeKeyDown());  // no key state without a window on this platform
  int calls = 0;
  // The source holds a reference to the local counter, so it must be replaced before the test
  // returns. It answers false on the first call (1 >= 2) and true on the second.
  platform::SetEscapeKeySource([&] { return ++calls >= 2; });
  EXPECT_FALSE(platform::EscapeKeyDown());
  EXPECT_TRUE(platform::EscapeKeyDown());
  EXPECT_EQ(calls, 2);
  // An empty function brings back the default; the count staying at 2 shows the old source is no
  // longer asked.
  platform::SetEscapeKeySource({});
  EXPECT_FALSE(platform::EscapeKeyDown());
  EXPECT_EQ(calls, 2);
}

}  // namespace
