// Taking a file (TakeTextLines) when the name holds something other than a
// plain file: links, a folder, a pipe. POSIX only: the pipe and the links
// are made with the system's own calls.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "platform/TextFile.h"
#include "platform_test_util.h"

namespace {

using platform::ReadOutcome;
using platform::TextEncoding;
using platform_test::ReadBytes;
using platform_test::ScratchDir;
using platform_test::U16;
using platform_test::WriteBytes;
namespace fs = std::filesystem;

TEST(TakeTextLines, OnlyAPlainFileIsTakenAndALinkGoesItself) {
  struct Case {
    const char* what;
    void (*make)(const ScratchDir& dir);  // puts something at dir / "in"
    ReadOutcome outcome;
    bool name_stays;
  };
  const Case cases[] = {
      {"link to a file: the link goes, the file stays as it was",
       [](const ScratchDir& dir) { fs::create_symlink(dir / "other.txt", dir / "in"); },
       ReadOutcome::Read, false},
      {"dangling link", [](const ScratchDir& dir) { fs::create_symlink(dir / "gone", dir / "in"); },
       ReadOutcome::Missing, true},
      {"link to itself", [](const ScratchDir& dir) { fs::create_symlink(dir / "in", dir / "in"); },
       ReadOutcome::Unreadable, true},
      {"folder", [](const ScratchDir& dir) { fs::create_directory(dir / "in"); },
       ReadOutcome::Unreadable, true},
      {"link to a folder",
       [](const ScratchDir& dir) {
         fs::create_directory(dir / "sub");
         fs::create_directory_symlink(dir / "sub", dir / "in");
       },
       ReadOutcome::Unreadable, true},
      // Opened without waiting for a writer, and not read.
      {"pipe", [](const ScratchDir& dir) { ASSERT_EQ(::mkfifo((dir / "in").c_str(), 0600), 0); },
       ReadOutcome::Unreadable, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    WriteBytes(dir / "other.txt", "a\r\nb\r\n");
    c.make(dir);
    std::u16string lines;
    TextEncoding enc = TextEncoding::Utf16BE;
    EXPECT_EQ(platform::TakeTextLines(U16(dir / "in"), enc,
                                      [&](std::u16string_view l) { lines.append(l); }),
              c.outcome);
    EXPECT_EQ(fs::symlink_status(dir / "in").type() != fs::file_type::not_found, c.name_stays);
    EXPECT_EQ(ReadBytes(dir / "other.txt"), "a\r\nb\r\n");
    EXPECT_EQ(lines, c.outcome == ReadOutcome::Read ? u"ab" : u"");
  }
}

}  // namespace

#endif  // _WIN32
