// jgtool preview's PNG through rsvg-convert, the converter that Debian's
// librsvg2-bin installs (tests/tools/win32/ has the Windows twin, where
// there is none).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "tests/common/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using test_files::ReadBytes;
using test_files::ScratchDir;

const std::string kFixtures = std::string(VEMORA_TEST_DATA_DIR) + "/preview/";

// File names that begin with "-" reach the converter as file names.
TEST(JgtoolPreview, WritesAPngThroughTheConverter) {
  ScratchDir dir;
  const auto r = platform::RunProgram(
      {JGTOOL_EXE_PATH, "preview", kFixtures + "solids.txt", "-o", "-dash.svg", "--png", "-dash.png"},
      dir.path().string());
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("wrote -dash.png"), std::string::npos) << r.out;
  const std::string data = ReadBytes(dir / "-dash.png");
  ASSERT_GE(data.size(), 8u);
  EXPECT_EQ(data.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// Without rsvg-convert on the search path the SVG is still written, and the
// message names the package that brings the converter.
TEST(JgtoolPreview, MissingConverterIsAClearFailure) {
  ScratchDir dir;
  const std::string svg = (dir / "a.svg").string(), png = (dir / "a.png").string();
  const auto r = platform::RunProgram({"env", "PATH=" + dir.path().string(), JGTOOL_EXE_PATH, "preview",
                                       kFixtures + "frame.txt", "-o", svg, "--png", png});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("librsvg2-bin"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(svg));
  EXPECT_FALSE(fs::exists(png));
}

}  // namespace
