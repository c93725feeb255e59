// Replacing a file whole or not at all.
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform_test_util.h"
#include "tests/common/ChildProcess.h"

namespace {

using platform::AtomicFile;
using platform_test::ReadBytes;
using platform_test::ScratchDir;
using platform_test::U16;
using platform_test::WriteBytes;
namespace fs = platform_test::fs;

const std::string kOld = "old\r\ncontent\r\n";

TEST(AtomicFile, CommitPutsEveryWriteInPlaceOfTheTarget) {
  ScratchDir dir;
  WriteBytes(dir / "t.txt", kOld);
  AtomicFile file;
  ASSERT_TRUE(file.Open(U16(dir / "t.txt")));
  EXPECT_TRUE(file.Write("ab"));
  EXPECT_TRUE(file.Write(""));
  EXPECT_TRUE(file.Write(std::string("c\0d", 3)));
  // Until the commit the target is the old file; the new one lies beside it.
  EXPECT_EQ(ReadBytes(dir / "t.txt"), kOld);
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{".t.txt.tmp", "t.txt"}));

  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(ReadBytes(dir / "t.txt"), std::string("abc\0d", 5));
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"t.txt"}));
  // Nothing is open any more.
  EXPECT_FALSE(file.Write("x"));
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(ReadBytes(dir / "t.txt"), std::string("abc\0d", 5));
}

TEST(AtomicFile, UncommittedFileIsRemovedAndTargetKept) {
  ScratchDir dir;
  WriteBytes(dir / "t.txt", kOld);
  {
    AtomicFile file;
    ASSERT_TRUE(file.Open(U16(dir / "t.txt")));
    ASSERT_TRUE(file.Write("new"));
  }  // destroyed without Commit
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"t.txt"}));

  AtomicFile file;
  ASSERT_TRUE(file.Open(U16(dir / "t.txt")));
  ASSERT_TRUE(file.Write("new"));
  file.Abandon();
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"t.txt"}));
  EXPECT_FALSE(file.Commit());
  file.Abandon();  // nothing open: nothing happens

  // A second Open abandons the first file.
  ASSERT_TRUE(file.Open(U16(dir / "a.txt")));
  ASSERT_TRUE(file.Open(U16(dir / "b.txt")));
  ASSERT_TRUE(file.Write("b"));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"t.txt", "b.txt"}));
  EXPECT_EQ(ReadBytes(dir / "t.txt"), kOld);
}

// The new file has one fixed name per target, so what a run that died left
// is replaced by the next run instead of piling up; a link under that name
// is removed itself, and a folder under it is not touched.
TEST(AtomicFile, LeftoversUnderTheFixedNameAreReplaced) {
  ScratchDir dir;
  WriteBytes(dir / "t.txt", kOld);
  WriteBytes(dir / ".t.txt.tmp", "half a file from a run that died");
  WriteBytes(dir / "other.txt", "someone else's");
  std::vector<const char*> targets = {"t.txt"};
  if (platform_test::CanMakeLinks()) {
    fs::create_symlink(dir / "other.txt", dir / ".t.txt.tmp.link");
    fs::rename(dir / ".t.txt.tmp.link", dir / ".u.txt.tmp");  // a link under u.txt's name
    targets.push_back("u.txt");
  }
  for (const char* target : targets) {
    AtomicFile file;
    ASSERT_TRUE(file.Open(U16(dir / target))) << target;
    ASSERT_TRUE(file.Write("new"));
    ASSERT_TRUE(file.Commit(platform::Durability::Durable));
    EXPECT_EQ(ReadBytes(dir / target), "new");
  }
  EXPECT_EQ(ReadBytes(dir / "other.txt"), "someone else's");
  std::set<std::string> expected = {"other.txt"};
  expected.insert(targets.begin(), targets.end());
  EXPECT_EQ(dir.Entries(), expected);

  fs::create_directory(dir / ".v.txt.tmp");
  AtomicFile file;
  EXPECT_FALSE(file.Open(U16(dir / "v.txt")));
  EXPECT_TRUE(fs::is_directory(dir / ".v.txt.tmp"));
}

TEST(AtomicFile, LinkAtTargetIsReplacedNotFollowed) {
  if (!platform_test::CanMakeLinks()) GTEST_SKIP() << platform_test::kNoLinks;
  ScratchDir dir;
  WriteBytes(dir / "real.txt", kOld);
  fs::create_symlink(dir / "real.txt", dir / "link.txt");
  AtomicFile file;
  ASSERT_TRUE(file.Open(U16(dir / "link.txt")));
  ASSERT_TRUE(file.Write("new"));
  ASSERT_TRUE(file.Commit());
  EXPECT_FALSE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(ReadBytes(dir / "link.txt"), "new");
  EXPECT_EQ(ReadBytes(dir / "real.txt"), kOld);
}

// Every failure leaves the folder as it was: no new file, the old target
// unchanged. The failures chosen hold for root as well.
TEST(AtomicFile, FailuresLeaveNothingBehind) {
  ScratchDir dir;
  WriteBytes(dir / "file.txt", kOld);
  fs::create_directory(dir / "sub");
  const std::set<std::string> before = dir.Entries();
  struct Case {
    const char* what;
    std::u16string target;
  };
  const std::vector<Case> refused = {
      {"empty name", u""},
      {"name with NUL", U16(dir / "a") + std::u16string(1, u'\0') + u"b"},
      {"missing folder", U16(dir / "no" / "x.txt")},
      {"folder path runs through a file", U16(dir / "file.txt" / "x.txt")},
      {"name ends in a separator", U16(dir / "sub") + u"/"},
      {"name is .", U16(dir / "sub") + u"/."},
      {"name is ..", U16(dir / "sub") + u"/.."},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    AtomicFile file;
    EXPECT_FALSE(file.Open(c.target));
    EXPECT_FALSE(file.Write("x"));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(dir.Entries(), before);
    EXPECT_TRUE(fs::is_empty(dir / "sub"));
  }
  {
    SCOPED_TRACE("target is a folder");
    AtomicFile file;
    ASSERT_TRUE(file.Open(U16(dir / "sub")));
    ASSERT_TRUE(file.Write("x"));
    EXPECT_FALSE(file.Commit());
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    EXPECT_EQ(dir.Entries(), before);
  }
}

// A write that fails part-way (the file outgrows the size limit) abandons
// the new file, so that the commit after it fails and nothing is left.
TEST(AtomicFile, WriteFailingPartWayLeavesNothingBehind) {
  if (!test_process::CanLimitFileSize()) GTEST_SKIP() << test_process::kNoFileSizeLimit;

  ScratchDir dir;
  WriteBytes(dir / "file.txt", kOld);
  const std::set<std::string> before = dir.Entries();
  const std::u16string target = U16(dir / "file.txt");
  // Files may grow to 64 KiB only, so the 100 KB write fails; the commit
  // after it must fail too.
  const int r = test_process::RunChildWithFileSizeLimit(64 * 1024, [&] {
    AtomicFile file;
    if (!file.Open(target) || !file.Write(std::string(64 * 1024, 'a'))) return 2;
    const bool wrote = file.Write(std::string(100000, 'b'));
    return (wrote ? 1 : 0) + (file.Commit() ? 4 : 0);
  });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(ReadBytes(dir / "file.txt"), kOld);
  EXPECT_EQ(dir.Entries(), before);
}

}  // namespace
