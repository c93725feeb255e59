// SaveTempFile: the bytes of the written file in both encodings, and the
// failure paths, which must leave the host no stale temp file to read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "exchange/JgCommandWriter.h"
#include "tests/common/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

// U+FEFF in UTF-8. It is expected at the start of a file only when MojiCode is set.
const std::string kBom = "\xEF\xBB\xBF";

// Gives each test a folder of its own, so a listing of that folder shows exactly what a save left
// behind.
class WriterFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The random part keeps test processes that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("vemora_writer_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    fs::create_directories(dir_);
    jg_.S_Init();
  }
  void TearDown() override {
    // With the error_code overload a folder that cannot be removed does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path Target() const { return dir_ / "JWC_TEMP.TXT"; }

  static std::string ReadBytes(const fs::path& p) {
    // Binary mode, or Windows would turn CR LF into LF and hide the line ends under test. A
    // missing file reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void WriteBytes(const fs::path& p, const std::string& bytes) {
    // The stream closes when the function returns, so the bytes are in the file before the save
    // under test starts.
    std::ofstream out(p, std::ios::binary);
    out << bytes;
  }
  // Names in the folder, to see that no temporary file was left behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    // The order of a directory listing is unspecified. The tests expect one name at most, so no
    // sorting is needed.
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir_;
  TJgCommandWriter jg_;
};

TEST_F(WriterFile, ExampleFileInBothEncodings) {
  // Lets S_Wid(-1) write the host's width, which gives the "lw0" line.
  jg_.WidF = true;
  jg_.CurWid = 0;
  jg_.S_LGrp(0);
  jg_.S_Lay(2);
  jg_.S_Col(5, 1);
  jg_.S_Ltp(1, 1);
  jg_.S_Wid(-1);
  jg_.S_Line(0, 0, 100, 0);
  jg_.S_Arc(100, 10, 10, 270, 0, 1, 0);
  const std::string expected =
      "lg0\r\nly2\r\nlc5\r\nlt1\r\nlw0\r\n0 0 100 0\r\nci 100 10 10 270 0 1 0\r\n";

  EXPECT_TRUE(jg_.SaveTempFile(Target().u16string()));
  EXPECT_EQ(ReadBytes(Target()), expected);

  // The second save goes to a path that already exists and must replace the file, adding only the
  // mark in front.
  jg_.MojiCode = true;
  EXPECT_TRUE(jg_.SaveTempFile(Target().u16string()));
  EXPECT_EQ(ReadBytes(Target()), kBom + expected);

  // Saving leaves the buffer as it was.
  EXPECT_EQ(jg_.t_MemN, 7);
  EXPECT_EQ(jg_.t_Mem[6], u"ci 100 10 10 270 0 1 0");
  EXPECT_EQ(Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST_F(WriterFile, EmptyBufferWritesHq) {
  EXPECT_TRUE(jg_.SaveTempFile(Target().u16string()));
  EXPECT_EQ(ReadBytes(Target()), "hq\r\n");
  jg_.MojiCode = true;
  // The hq line exists only in the file. It is not put into the buffer, so t_MemN is still 0
  // afterwards.
  EXPECT_TRUE(jg_.SaveTempFile(Target().u16string()));
  EXPECT_EQ(ReadBytes(Target()), kBom + "hq\r\n");
  EXPECT_EQ(jg_.t_MemN, 0);
}

TEST_F(WriterFile, ReplacesALongerFileWhole) {
  // The old file has 10002 bytes and the new one 8, so any part of the old content left in place
  // would show.
  WriteBytes(Target(), std::string(10000, 'x') + "\r\n");
  jg_.S_Comment(u"test");
  EXPECT_TRUE(jg_.SaveTempFile(Target().u16string()));
  EXPECT_EQ(ReadBytes(Target()), "h#test\r\n");
}

TEST_F(WriterFile, JapaneseTextInEachEncoding) {
  jg_.S_Text(0, 0, 0, 1, 0, u"\u65E5\u672C\u8A9E");  // 日本語
  // ANSI code page (CP932), no byte-order mark.
  EXPECT_TRUE(jg_.SaveTempFile(Target().u16string()));
  // Two bytes for each character, against three in UTF-8 below. The second character ends in 0x7B,
  // which is also the ASCII brace.
  EXPECT_EQ(ReadBytes(Target()), "ch 0 0 1 0 \"\x93\xFA\x96\x7B\x8C\xEA\r\n");
  jg_.MojiCode = true;
  EXPECT_TRUE(jg_.SaveTempFile(Target().u16string()));
  EXPECT_EQ(ReadBytes(Target()),
            kBom + "ch 0 0 1 0 \"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n");
}

TEST_F(WriterFile, AllLinesPastTheFirstThousandInOrder) {
  for (int i = 1; i <= 1001; ++i) jg_.S_Line(0, 0, i, 0);
  EXPECT_EQ(jg_.t_Mem.size(), 2000u);
  EXPECT_TRUE(jg_.SaveTempFile(Target().u16string()));
  std::string expected;
  for (int i = 1; i <= 1001; ++i) expected += "0 0 " + std::to_string(i) + " 0\r\n";
  EXPECT_EQ(ReadBytes(Target()), expected);
}

TEST_F(WriterFile, TargetIsAFolder) {
  // A folder holds the target's name, so the save cannot put its file there. It must return false,
  // leave the folder alone and leave no other entry beside it.
  fs::create_directory(Target());
  jg_.S_Comment(u"x");
  EXPECT_FALSE(jg_.SaveTempFile(Target().u16string()));
  EXPECT_TRUE(fs::is_directory(Target()));
  EXPECT_EQ(Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST_F(WriterFile, FolderPathRunsThroughAFile) {
  const fs::path file = dir_ / "plain.txt";
  WriteBytes(file, "keep");
  jg_.S_Comment(u"x");
  // The parent of this path is a regular file, so no file can be created under it. The existing
  // file must keep its content.
  EXPECT_FALSE(jg_.SaveTempFile((file / "JWC_TEMP.TXT").u16string()));
  EXPECT_EQ(ReadBytes(file), "keep");
  EXPECT_EQ(Entries(), std::vector<std::string>{"plain.txt"});
}

TEST_F(WriterFile, WriteFailingPartWayRemovesTheHostsFile) {
  if (!test_process::CanLimitFileSize()) GTEST_SKIP() << test_process::kNoFileSizeLimit;

  // The host's own input is in place; the new file outgrows the size limit.
  WriteBytes(Target(), "hq\r\n");
  // Each line takes at least 43 bytes with its CR LF, so the buffer needs more than 860000 bytes,
  // far beyond the 65536 allowed below.
  for (int i = 0; i < 20000; ++i) jg_.S_Line(12345.678, -2345.5, i + 0.125, 1.0 / 3);
  const std::u16string target = Target().u16string();

  // The limit applies to the child process only, so this process can go on writing files. The
  // child reports 1 for a successful save and 0 for a failed one.
  const int result = test_process::RunChildWithFileSizeLimit(
      64 * 1024, [&] { return jg_.SaveTempFile(target) ? 1 : 0; });
  EXPECT_EQ(result, 0);
  // Neither the earlier input nor a partly written file may remain, because the host would read
  // either one as the answer.
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_TRUE(Entries().empty());

  // The same save under a limit it fits in succeeds: the limit is what failed it.
  WriteBytes(Target(), "hq\r\n");
  const int ok = test_process::RunChildWithFileSizeLimit(
      64ull * 1024 * 1024, [&] { return jg_.SaveTempFile(target) ? 1 : 0; });
  EXPECT_EQ(ok, 1);
  // The complete file is larger than the first limit, which confirms that the first save had to
  // run into it.
  EXPECT_GT(fs::file_size(Target()), 64u * 1024);
  EXPECT_EQ(Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

}  // namespace
