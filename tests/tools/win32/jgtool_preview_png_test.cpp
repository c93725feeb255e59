// jgtool preview's PNG on Windows, where no converter comes with the
// system: the SVG is still written, and the failure says where the
// converter comes from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Process.h"
#include "tests/common/TestFiles.h"
#include "util/Utf.h"

namespace {

namespace fs = std::filesystem;
using test_files::ScratchDir;

const std::string kFixtures = std::string(VEMORA_TEST_DATA_DIR) + "/preview/";

TEST(JgtoolPreview, WithoutAConverterThePngIsAClearFailure) {
  ScratchDir dir;
  const fs::path svg = dir / "a.svg", png = dir / "a.png";
  const auto r = platform::RunProgram({JGTOOL_EXE_PATH, "preview", kFixtures + "frame.txt", "-o",
                                       util::Utf16ToUtf8(svg.u16string()), "--png",
                                       util::Utf16ToUtf8(png.u16string())});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("cannot run rsvg-convert to make the PNG"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(svg));
  EXPECT_FALSE(fs::exists(png));
}

}  // namespace
