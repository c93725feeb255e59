// The program's icon: the .ico file the Windows resources carry is the
// picture the FLTK window shows, and a valid icon file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "ui/ProgramIcon.h"

namespace {

uint32_t LE(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<size_t>(i));
  return v;
}

TEST(ProgramIcon, FileIsOneOpaque32BitImageOfThePixels) {
  const std::vector<uint8_t> file = ui::ProgramIconFile();
  const std::vector<uint8_t> rgba = ui::ProgramIconPixels();
  const int n = ui::kProgramIconSize;
  ASSERT_EQ(rgba.size(), static_cast<size_t>(n * n * 4));
  // The directory and its one entry.
  EXPECT_EQ(LE(file, 0, 2), 0u);
  EXPECT_EQ(LE(file, 2, 2), 1u);  // an icon, not a cursor
  EXPECT_EQ(LE(file, 4, 2), 1u);
  EXPECT_EQ(file.at(6), n);
  EXPECT_EQ(file.at(7), n);
  EXPECT_EQ(LE(file, 12, 2), 32u);
  const uint32_t size = LE(file, 14, 4), offset = LE(file, 18, 4);
  ASSERT_EQ(offset + size, file.size());
  // The bitmap: its height counts the colour and the mask rows.
  EXPECT_EQ(LE(file, offset + 4, 4), static_cast<uint32_t>(n));
  EXPECT_EQ(LE(file, offset + 8, 4), static_cast<uint32_t>(2 * n));
  EXPECT_EQ(LE(file, offset + 14, 2), 32u);
  // Bottom-up blue, green, red, alpha: the top-left pixel comes last but one row.
  const size_t pixels = offset + 40;
  const size_t top_left = pixels + static_cast<size_t>((n - 1) * n * 4);
  EXPECT_EQ(file.at(top_left + 0), rgba[2]);
  EXPECT_EQ(file.at(top_left + 1), rgba[1]);
  EXPECT_EQ(file.at(top_left + 2), rgba[0]);
  EXPECT_EQ(file.at(top_left + 3), 255);
  const size_t bottom_right = pixels + static_cast<size_t>((n - 1) * 4);
  const size_t last = static_cast<size_t>((n * n - 1) * 4);
  EXPECT_EQ(file.at(bottom_right + 2), rgba[last]);
  // The mask: every pixel shown.
  for (size_t i = pixels + static_cast<size_t>(n * n * 4); i < file.size(); ++i) ASSERT_EQ(file[i], 0) << i;
}

// The resource file's icon is made from the same drawing; after a change of
// the drawing, the file is written anew (the message says where to).
TEST(ProgramIcon, ResourceFileMatchesTheDrawing) {
  const std::filesystem::path committed = std::filesystem::path(VEMORA_SOURCE_DIR) / "app/win32/vemora.ico";
  std::ifstream in(committed, std::ios::binary);
  ASSERT_TRUE(in) << committed;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<uint8_t> drawn = ui::ProgramIconFile();
  if (bytes != drawn) {
    const auto fresh = std::filesystem::temp_directory_path() / "vemora.ico";
    std::ofstream(fresh, std::ios::binary).write(reinterpret_cast<const char*>(drawn.data()),
                                                 static_cast<std::streamsize>(drawn.size()));
    FAIL() << committed << " differs from ui::ProgramIconFile(); the drawn icon is in " << fresh
           << ": copy it over the committed one";
  }
}

}  // namespace
