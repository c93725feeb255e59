// Files on Windows: what the Windows implementation must do beyond the
// shared platform tests, and the twins of the shared tests that rely on
// POSIX behaviour. These tests set up their conditions (a file held open by
// another program) with the Windows API itself, so they include it; they
// build for Windows only.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "platform_test_util.h"
#include "util/Utf.h"

namespace {

namespace fs = std::filesystem;
using platform::ReadOutcome;
using platform::TextEncoding;
using platform_test::ReadBytes;
using platform_test::ScratchDir;
using platform_test::U16;
using platform_test::WriteBytes;
using Lines = std::vector<std::u16string>;

std::string U8(std::u16string_view s) { return util::Utf16ToUtf8(s); }

std::set<std::string> EntriesOf(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Holds a file open, as another program would, until released.
class Holder {
 public:
  // share: what others may do meanwhile (FILE_SHARE_*).
  Holder(const fs::path& p, DWORD share)
      : h_(CreateFileW(p.wstring().c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~Holder() { Release(); }
  bool held() const { return h_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (held()) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

// ------------------------------------------------------------ names --

// A folder with a Japanese name, which the narrow (ANSI) file functions
// cannot reach on a system whose code page lacks the characters.
TEST(Win32Files, JapaneseFolderAndFileNames) {
  ScratchDir dir;
  const fs::path folder = dir.path() / u"図面 データ";
  fs::create_directory(folder);
  const fs::path file = folder / u"線①.txt";
  const Lines lines = {u"レイヤ", u"hq"};

  ASSERT_TRUE(platform::WriteTextFileAtomic(U16(file), lines, TextEncoding::Utf8));
  EXPECT_TRUE(platform::IsExistingFolder(U16(folder)));
  EXPECT_TRUE(platform::IsExistingFile(U16(file)));
  EXPECT_EQ(platform::FileSize(U16(file)), 3u + 9u + 2u + 2u + 2u);
  Lines back;
  TextEncoding enc;
  ASSERT_EQ(platform::ReadTextFile(U16(file), back, &enc), ReadOutcome::Read);
  EXPECT_EQ(back, lines);
  EXPECT_EQ(enc, TextEncoding::Utf8);
  EXPECT_EQ(EntriesOf(folder).size(), 1u);
  EXPECT_TRUE(platform::RemoveFile(U16(file)));
  EXPECT_FALSE(fs::exists(file));
}

// The new file is made beside the target whichever separator the path
// uses; a path split on '/' alone once put it in the current folder under
// a name made of the whole path.
TEST(Win32Files, NewFileGoesBesideTheTargetWithEitherSeparator) {
  ScratchDir dir;
  fs::create_directories(dir / "a" / "b");
  const std::u16string base = U16(dir.path());
  const std::vector<std::u16string> targets = {
      base + u"\\a\\b\\JWC_TEMP.TXT",
      base + u"/a/b/JWC_TEMP.TXT",
      base + u"\\a/b\\JWC_TEMP.TXT",
  };
  const fs::path cwd = fs::current_path();
  fs::current_path(dir.path());
  for (const std::u16string& target : targets) {
    SCOPED_TRACE(U8(target));
    WriteBytes(dir / "a" / "b" / "JWC_TEMP.TXT", "old");
    ASSERT_TRUE(platform::WriteTextFileAtomic(target, Lines{u"hq"}, TextEncoding::Ansi));
    EXPECT_EQ(ReadBytes(dir / "a" / "b" / "JWC_TEMP.TXT"), "hq\r\n");
    EXPECT_EQ(EntriesOf(dir / "a" / "b"), (std::set<std::string>{"JWC_TEMP.TXT"}));
    EXPECT_EQ(EntriesOf(dir.path()), (std::set<std::string>{"a"}));
  }
  fs::current_path(cwd);
}

// A failed save touches nothing outside the target's folder: neither a
// file of the same name in the current folder nor anything else there.
TEST(Win32Files, FailedSaveLeavesTheCurrentFolderAlone) {
  ScratchDir dir;
  WriteBytes(dir / "JWC_TEMP.TXT", "host's file");
  const fs::path cwd = fs::current_path();
  fs::current_path(dir.path());
  EXPECT_FALSE(platform::WriteTextFileAtomic(U16(dir / "missing" / "JWC_TEMP.TXT"), Lines{u"hq"},
                                             TextEncoding::Ansi));
  EXPECT_FALSE(platform::WriteTextFileAtomic(u"missing\\JWC_TEMP.TXT", Lines{u"hq"}, TextEncoding::Ansi));
  fs::current_path(cwd);
  EXPECT_EQ(ReadBytes(dir / "JWC_TEMP.TXT"), "host's file");
  EXPECT_EQ(EntriesOf(dir.path()), (std::set<std::string>{"JWC_TEMP.TXT"}));
}

// Files are bytes: CR LF is written as CR LF (not CR CR LF), and a lone LF
// or CR is read as the line break it is.
TEST(Win32Files, LineBreaksPassAsBytes) {
  ScratchDir dir;
  ASSERT_TRUE(platform::WriteTextFileAtomic(U16(dir / "o.txt"), Lines{u"a", u"b"}, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(dir / "o.txt"), "a\r\nb\r\n");
  WriteBytes(dir / "i.txt", "a\nb\rc\r\n\x1A" "d");
  Lines back;
  ASSERT_EQ(platform::ReadTextFile(U16(dir / "i.txt"), back), ReadOutcome::Read);
  EXPECT_EQ(back, (Lines{u"a", u"b", u"c", u"\x1A" u"d"}));  // Ctrl+Z is no end of file
}

TEST(Win32Files, RemoveFileFollowsWindowsPathRules) {
  ScratchDir dir;
  WriteBytes(dir / "f.txt", "x");
  const std::u16string base = U16(dir.path());
  struct Case {
    std::u16string name;
    bool removed;
  };
  const std::vector<Case> cases = {
      {base + u"\\f<.txt", false},
      {base + u"\\f|.txt", false},
      {base + u"\\f?.txt", false},
      {base + u"\\f*.txt", false},
      {base + u"\\f\".txt", false},
      {base + u"\\f.txt:stream", false},  // ':' only after a drive letter
      {base + u"\\f\t.txt", false},
      {base + u"\\no-folder\\f.txt", false},
      {base + u"/f.txt", true},  // either separator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.name));
    EXPECT_EQ(platform::RemoveFile(c.name), c.removed);
  }
  EXPECT_FALSE(fs::exists(dir / "f.txt"));
}

// Names of 248 units or more are refused unless they carry the
// extended-length prefix, with which they reach past the usual limit.
TEST(Win32Files, ExtendedLengthPrefixLiftsTheNameLimit) {
  ScratchDir dir;
  std::wstring deep = L"\\\\?\\" + fs::absolute(dir.path()).wstring();
  for (int i = 0; i < 4; ++i) {
    deep += L"\\" + std::wstring(70, static_cast<wchar_t>(L'a' + i));
    ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
  }
  const std::wstring file = deep + L"\\f.txt";
  ASSERT_GT(file.size(), 260u);
  const std::u16string name(file.begin(), file.end());
  ASSERT_TRUE(platform::WriteTextFileAtomic(name, Lines{u"x"}, TextEncoding::Ansi));
  EXPECT_TRUE(platform::IsExistingFile(name));
  EXPECT_EQ(platform::FileSize(name), 3u);
  EXPECT_FALSE(platform::RemoveFile(name.substr(4)));  // the same name without the prefix
  EXPECT_TRUE(platform::RemoveFile(name));
  EXPECT_FALSE(platform::IsExistingFile(name));
}

// ------------------------------------------------------ other programs --

// Another program's handle: a file held open still exists; one held
// without sharing cannot be read, and the read says so.
TEST(Win32Files, FileHeldByAnotherProgram) {
  ScratchDir dir;
  WriteBytes(dir / "t.txt", "a\r\n");
  {
    Holder other(dir / "t.txt", 0);
    ASSERT_TRUE(other.held());
    EXPECT_TRUE(platform::IsExistingFile(U16(dir / "t.txt")));
    EXPECT_EQ(platform::FileSize(U16(dir / "t.txt")), 3u);
    Lines lines;
    EXPECT_EQ(platform::ReadTextFile(U16(dir / "t.txt"), lines), ReadOutcome::Unreadable);
  }
  {
    Holder other(dir / "t.txt", FILE_SHARE_READ | FILE_SHARE_WRITE);
    Lines lines;
    EXPECT_EQ(platform::ReadTextFile(U16(dir / "t.txt"), lines), ReadOutcome::Read);
    EXPECT_EQ(lines, Lines{u"a"});
  }
}

// A device or a pipe under the name is no file, and reading never waits on
// it: the twin of the POSIX reader's FIFO.
TEST(Win32Files, DevicesAndPipesAreUnreadable) {
  Lines lines;
  EXPECT_EQ(platform::ReadTextFile(u"NUL", lines), ReadOutcome::Unreadable);
  EXPECT_FALSE(platform::FileSize(u"NUL").has_value());
  const std::wstring name = L"\\\\.\\pipe\\vemora-test-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE pipe = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096,
                                       4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  EXPECT_EQ(platform::ReadTextFile(std::u16string(name.begin(), name.end()), lines), ReadOutcome::Unreadable);
  CloseHandle(pipe);
}

// The target held open by another program for a moment is replaced once
// it lets go (a virus scanner, an indexer); held throughout, the save fails
// and leaves both the target and the folder as they were.
TEST(Win32AtomicFile, TargetHeldByAnotherProgram) {
  ScratchDir dir;
  const fs::path target = dir / "JWC_TEMP.TXT";
  {
    SCOPED_TRACE("released after a moment");
    WriteBytes(target, "old");
    Holder other(target, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(other.held());
    std::thread release([&other] {
      std::this_thread::sleep_for(std::chrono::milliseconds(120));
      other.Release();
    });
    platform::AtomicFile file;
    ASSERT_TRUE(file.Open(U16(target)));
    ASSERT_TRUE(file.Write("new"));
    const bool committed = file.Commit();
    release.join();
    EXPECT_TRUE(committed);
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(EntriesOf(dir.path()), (std::set<std::string>{"JWC_TEMP.TXT"}));
  }
  {
    SCOPED_TRACE("held throughout");
    WriteBytes(target, "old");
    Holder other(target, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(other.held());
    EXPECT_FALSE(platform::WriteTextFileAtomic(U16(target), Lines{u"hq"}, TextEncoding::Ansi));
    other.Release();
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(EntriesOf(dir.path()), (std::set<std::string>{"JWC_TEMP.TXT"}));
  }
}

// The twin of the POSIX takeover test: a new file is held without sharing
// while it is written, so a second writer of the same target cannot take
// over the fixed name; its Open fails, and the first writer's commit puts
// the first writer's file in place.
TEST(Win32AtomicFile, ASecondWriterCannotTakeTheNameWhileTheFirstWrites) {
  ScratchDir dir;
  WriteBytes(dir / "t.txt", "old");
  platform::AtomicFile first, second;
  ASSERT_TRUE(first.Open(U16(dir / "t.txt")));
  ASSERT_TRUE(first.Write("first"));
  EXPECT_FALSE(second.Open(U16(dir / "t.txt")));
  EXPECT_FALSE(second.Commit());
  // Nobody else may even open it for reading.
  const HANDLE other = CreateFileW((dir / ".t.txt.tmp").wstring().c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(other, INVALID_HANDLE_VALUE);
  if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
  EXPECT_TRUE(first.Commit());
  EXPECT_EQ(ReadBytes(dir / "t.txt"), "first");
  EXPECT_EQ(EntriesOf(dir.path()), (std::set<std::string>{"t.txt"}));
  // Once the first is done, the name is free again.
  ASSERT_TRUE(second.Open(U16(dir / "t.txt")));
  ASSERT_TRUE(second.Write("second"));
  EXPECT_TRUE(second.Commit());
  EXPECT_EQ(ReadBytes(dir / "t.txt"), "second");
}

// ------------------------------------------------------ ANSI code page --

// The tests run with the Japanese ANSI code page (932), as on the users'
// systems. What it lacks becomes "?", without look-alikes ("é" is no "e",
// "¥" no "\"); a pair of surrogates is one "?".
TEST(Win32AnsiCodePage, ConversionsBothWays) {
  ASSERT_EQ(GetACP(), 932u) << "run the tests through scripts/wine-run.sh";
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const std::vector<Case> encode = {
      {u"レイヤｱ\\~", "\x83\x8C\x83\x43\x83\x84\xB1\\~"},
      {u"é", "?"},
      {u"¥", "?"},
      {u"a😀b", "a?b"},
      {std::u16string(u"x") + char16_t(0xDC00) + u"y", "x?y"},
  };
  for (const Case& c : encode) {
    SCOPED_TRACE(U8(c.text));
    EXPECT_EQ(platform::Utf16ToAnsi(c.text), c.bytes);
  }
  const std::u16string bad(1, char16_t(0xFFFD));
  const std::vector<Case> decode = {
      {u"レイヤｱ\\~", "\x83\x8C\x83\x43\x83\x84\xB1\\~"},
      {u"a" + bad, "a\x83"},          // a lead byte at the end
      {u"a" + bad + u" b", "a\x83 b"},  // a lead byte before a byte that cannot follow it
  };
  for (const Case& c : decode) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(platform::AnsiToUtf16(c.bytes), c.text);
  }
}

}  // namespace
