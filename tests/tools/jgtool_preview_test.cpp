// jgtool preview, run as a program: the files it writes, what it says, and
// its exit statuses. The pictures themselves are checked in tests/preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Process.h"
#include "tests/common/ChildProcess.h"
#include "tests/common/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using test_files::ReadBytes;
using test_files::ScratchDir;
using test_files::WriteBytes;

// The renderer's fixtures serve as inputs here too.
const std::string kFixtures = std::string(VEMORA_TEST_DATA_DIR) + "/preview/";

platform::ProgramResult Preview(std::vector<std::string> args) {
  args.insert(args.begin(), {JGTOOL_EXE_PATH, "preview"});
  return platform::RunProgram(args);
}

TEST(JgtoolPreview, WritesTheSvgFileAndSaysWhatItDrew) {
  ScratchDir dir;
  const std::string out = (dir / "out.svg").string();
  const auto r = Preview({kFixtures + "corner.txt", "--base", kFixtures + "base.txt", "-o", out});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "jgtool preview: wrote " + out + " (3 entities drawn)\n");
  EXPECT_EQ(r.err, "");
  const std::string svg = ReadBytes(out);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("class=\"base-line\""), std::string::npos);
  EXPECT_NE(svg.find("class=\"arc\""), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");

  // Entities that make no picture are counted apart.
  const auto m = Preview({kFixtures + "malformed.txt", "-o", out});
  EXPECT_EQ(m.exit_code, 0) << m.err;
  EXPECT_EQ(m.out, "jgtool preview: wrote " + out +
                       " (2 entities drawn; 3 left out: degenerate or out of range)\n");
}

TEST(JgtoolPreview, ExitStatuses) {
  ScratchDir dir;
  const std::string out = (dir / "out.svg").string();
  const std::string cmds = kFixtures + "frame.txt";
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const std::vector<Case> cases = {
      {{}, 2},
      {{cmds}, 2},                                 // no -o
      {{cmds, "-o"}, 2},                           // -o without a name
      {{cmds, "-o", out, "--frame"}, 2},           // unknown option
      {{cmds, cmds, "-o", out}, 2},                // two command files
      {{cmds, "-o", out, "-o", out}, 2},           // -o twice
      {{kFixtures + "no-such.txt", "-o", out}, 1},  // missing command file
      {{kFixtures, "-o", out}, 1},                  // a folder
      {{cmds, "--base", kFixtures + "no-such.txt", "-o", out}, 1},
      {{cmds, "-o", (dir / "no-folder/out.svg").string()}, 1},  // cannot write
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    const auto r = Preview(c.args);
    EXPECT_EQ(r.exit_code, c.status) << joined;
    EXPECT_EQ(r.out, "") << joined;
    if (c.status == 2) {
      EXPECT_NE(r.err.find("usage: jgtool preview"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(dir.Entries().empty()) << joined;
  }
  const auto help = Preview({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("usage: jgtool preview", 0), 0u) << help.out;
}

// The picture goes out in pieces; when the file cannot take them all, the
// part written is removed. Only the file being written is ever removed: a
// folder named as the output stays where it is.
TEST(JgtoolPreview, AFailedWriteLeavesNothingBehindAndRemovesNothingElse) {
  if (!test_process::CanLimitFileSize()) GTEST_SKIP() << test_process::kNoFileSizeLimit;

  ScratchDir dir;
  std::string lines;  // about 900 KB of SVG
  for (int i = 0; i < 6000; ++i) lines += "0 " + std::to_string(i) + " 100 " + std::to_string(i + 1) + "\r\n";
  WriteBytes(dir / "lines.txt", lines);
  const std::string out = (dir / "out.svg").string();
  const int status = test_process::RunChildWithFileSizeLimit(300 * 1024, [&] {
    return Preview({(dir / "lines.txt").string(), "-o", out}).exit_code;
  });
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(fs::exists(out));
  const auto whole = Preview({(dir / "lines.txt").string(), "-o", out});  // without the limit
  EXPECT_EQ(whole.exit_code, 0) << whole.err;
  EXPECT_GT(fs::file_size(out), 600u * 1024);

  const fs::path folder = dir / "folder.svg";
  fs::create_directory(folder);
  const auto r = Preview({kFixtures + "frame.txt", "-o", folder.string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "jgtool preview: cannot write '" + folder.string() + "'\n");
  EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
