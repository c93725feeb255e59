// jgtool resend, run as a program on small temp files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "util/Utf.h"

namespace {

const std::string kData = std::string(VEMORA_TEST_DATA_DIR) + "/tools/";

platform::ProgramResult Resend(std::vector<std::string> args) {
  args.insert(args.begin(), {JGTOOL_EXE_PATH, "resend"});
  return platform::RunProgram(args);
}

std::vector<std::string> Keep(const std::string& file) {
  return {file, "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"};
}

std::string Crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kBom = "\xEF\xBB\xBF";
// "ＭＳ 明朝" and "日本語 テキスト" in the ANSI code page.
const std::string kFontSjis = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";
const std::string kTextSjis =
    "\x93\xFA\x96\x7B\x8C\xEA\x20\x83\x65\x83\x4C\x83\x58\x83\x67";

std::vector<std::string> PlainLines(const std::string& font, const std::string& text) {
  return {"lg1", "ly2", "lc3", "lt1", "lw0", "0 0 100 0", "0 0 10 0", "10 0 10 10",
          "ci 50 50 10", "cn0 2.5 2.5 0 1", "cc0", "cn\"$" + font, "z1",
          "ch 0 0 1 0 \"" + text};
}

TEST(JgtoolResend, Utf8FileComesBackInUtf8) {
  const auto r = Resend(Keep(kData + "resend_utf8.txt"));
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, kBom + Crlf(PlainLines("ＭＳ 明朝", "日本語 テキスト")));
  EXPECT_EQ(r.err, "");
}

TEST(JgtoolResend, AnsiFileComesBackInTheAnsiCodePage) {
  const auto r = Resend(Keep(kData + "resend_cp932.txt"));
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, Crlf(PlainLines(kFontSjis, kTextSjis)));
}

TEST(JgtoolResend, CurvesAndOverrides) {
  auto args = Keep(kData + "resend_cp932.txt");
  args.insert(args.begin(), "--curves");
  args[2] = "3";  // layer group
  args[3] = "5";  // layer
  args[6] = "4";  // width
  const auto r = Resend(args);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, Crlf({"lg3", "ly5", "lc3", "lt1", "lw4", "0 0 100 0", "ci 50 50 10",
                         "cn0 2.5 2.5 0 1", "cc0", "cn\"$" + kFontSjis, "z1",
                         "ch 0 0 1 0 \"" + kTextSjis, "pl", "0 0 10 0", "10 0 10 10", "#",
                         "lg1", "ly2"}));
}

// Paths pass as UTF-8 arguments, so a folder with a Japanese name works,
// also one with a character that the ANSI code page lacks (U+20BB7): on
// Windows the arguments come from the wide command line.
TEST(JgtoolResend, WritesTheOutputFileWhenAsked) {
  const auto dir = std::filesystem::temp_directory_path() /
                   (u"jgtool 図面 𠮷_" + util::Utf8ToUtf16(std::to_string(std::random_device{}())));
  std::filesystem::create_directories(dir);
  const auto out = dir / "out.txt";
  const std::string out_arg = util::Utf16ToUtf8(out.u16string());
  auto args = Keep(kData + "resend_utf8.txt");
  args.push_back("-o");
  args.push_back(out_arg);
  const auto r = Resend(args);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadBytes(out), kBom + Crlf(PlainLines("ＭＳ 明朝", "日本語 テキスト")));

  // A file with no entity gives only the closing layer commands; -o may
  // come before the file.
  const auto empty = dir / "empty.txt";
  std::ofstream(empty, std::ios::binary) << "lg0\r\n";
  const auto r2 = Resend({"-o", out_arg, util::Utf16ToUtf8(empty.u16string()), "-1", "-1", "-1", "-1", "-1",
                          "-1", "-1", "-1"});
  EXPECT_EQ(r2.exit_code, 0) << r2.err;
  EXPECT_EQ(ReadBytes(out), "lg0\r\nly0\r\n");
  std::filesystem::remove_all(dir);
}

TEST(JgtoolResend, WrongArgumentsExitWithUsage) {
  const std::string f = kData + "resend_utf8.txt";
  const std::vector<std::vector<std::string>> bad = {
      {},
      {f},
      {f, "-1", "-1", "-1", "-1", "-1", "-1", "-1"},
      {f, "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"},
      {f, "-1", "-1", "x", "-1", "-1", "-1", "-1", "-1"},
      {f, "-1", "-1", "1.5", "-1", "-1", "-1", "-1", "-1"},
      {f, "-1", "-1", "-1", "-1", "-1", "-1", "-1", "99999999999"},
      {"--bogus", f, "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"},
      {f, "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-o"},
  };
  for (const auto& args : bad) {
    const auto r = Resend(args);
    EXPECT_EQ(r.exit_code, 2) << args.size();
    EXPECT_NE(r.err.find("usage: jgtool resend"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// A name that is not UTF-8 cannot be passed to the system as it stands
// (its bytes would read as U+FFFD and name another file): it is refused as
// a wrong argument, and nothing is read or written under another name.
TEST(JgtoolResend, AMissingFileOrAFolderIsAnError) {
  const std::pair<std::string, std::string> cases[] = {
      {kData + "no_such_file.txt", "no such file"},
      {kData, "is a folder"},
  };
  for (const auto& [f, why] : cases) {
    const auto r = Resend(Keep(f));
    EXPECT_EQ(r.exit_code, 1) << f;
    EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
