// What becomes of the fixed name when a second writer comes while the
// first is still writing, on POSIX systems, where a file open for writing
// can be removed (tests/platform/win32/ has the Windows twin).
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform_test_util.h"

namespace {

using platform::AtomicFile;
using platform_test::ReadBytes;
using platform_test::ScratchDir;
using platform_test::U16;
using platform_test::WriteBytes;

const std::string kOld = "old\r\ncontent\r\n";

// A second writer of the same target takes over the fixed name: the first
// one's commit then fails and never puts the other's unfinished file in
// place; the second one finishes normally.
TEST(AtomicFile, ACommitOnlyEverPutsItsOwnFileInPlace) {
  ScratchDir dir;
  WriteBytes(dir / "t.txt", kOld);
  AtomicFile first, second;
  ASSERT_TRUE(first.Open(U16(dir / "t.txt")));
  ASSERT_TRUE(first.Write("first"));
  ASSERT_TRUE(second.Open(U16(dir / "t.txt")));
  ASSERT_TRUE(second.Write("sec"));
  EXPECT_FALSE(first.Commit());
  EXPECT_EQ(ReadBytes(dir / "t.txt"), kOld);
  ASSERT_TRUE(second.Write("ond"));
  EXPECT_TRUE(second.Commit());
  EXPECT_EQ(ReadBytes(dir / "t.txt"), "second");
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"t.txt"}));
}

}  // namespace
