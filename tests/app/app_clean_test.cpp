// Clean rows through drawing mode: the bundled clean-corners example (the
// basic example's polyline and rows with the table's clean option on) is
// answered with rows that keep their distance from the base line and cross
// neither themselves nor it, where the basic example's row 12 to the left
// crosses both; and a settings file without the clean field draws as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DrawingMode.h"
#include "app/Settings.h"
#include "app_test_util.h"
#include "multiline/CleanOffset.h"
#include "multiline/MultiLine.h"
#include "tests/multiline/clean_checker.h"

namespace {

namespace fs = std::filesystem;
using namespace app_test;

// The rows of an answer: the line and arc commands between one colour
// command and the next.
std::vector<std::vector<OffsetPiece>> RowsOf(const fs::path& file) {
  std::vector<std::u16string> lines;
  EXPECT_EQ(platform::ReadTextFile(file.u16string(), lines), platform::ReadOutcome::Read);
  std::vector<std::vector<OffsetPiece>> rows;
  for (const std::u16string& l : lines) {
    const std::vector<std::string> t = Tokens(U8(l));
    if (t.empty()) continue;
    if (t[0].rfind("lc", 0) == 0) {
      rows.emplace_back();
    } else if (t[0] == "ci" && t.size() >= 6 && !rows.empty()) {
      rows.back().push_back(OffsetArc{{std::stod(t[1]), std::stod(t[2])}, std::stod(t[3]),
                                      std::stod(t[4]), std::stod(t[5])});
    } else if (t.size() == 4 && !rows.empty()) {
      rows.back().push_back(OffsetLine{{std::stod(t[0]), std::stod(t[1])},
                                       {std::stod(t[2]), std::stod(t[3])}});
    }
  }
  return rows;
}

// Rows 1 to 4 of table 3: 5 (radius 3), -5 (radius 8), 12 (radius 4) and 6
// paper millimetres to the right at scale 2 (radius 1.5 x 2).
const double kDist[] = {5, -5, 12, -12};
const double kRad[] = {3, 8, 4, 3};

std::vector<std::string> FaultsOfExample(const char* example) {
  ProgramFolder d;
  fs::copy(fs::path(VEMORA_SOURCE_DIR) / "examples" / example, d.dir.path());
  EXPECT_TRUE(RunDrawingMode(d.files, RunMode::Polyline));
  const std::vector<std::vector<OffsetPiece>> rows = RowsOf(d.Temp());
  EXPECT_EQ(rows.size(), 4u);
  const CurvePath base =
      PolylinePath(std::vector<TCrossPoint>{{0, 0}, {200, 0}, {200, 120}, {80, 40}, {84, 30}, {20, 100}});
  std::vector<std::string> faults;
  for (size_t r = 0; r < rows.size() && r < 4; ++r) {
    faults.push_back(clean_check::RowFaults(base, rows[r], kDist[r], kRad[r], 1e-6));
  }
  return faults;
}

TEST(CleanRows, TheCleanCornersExampleIsAnsweredWithCleanRows) {
  for (const std::string& fault : FaultsOfExample("clean-corners")) EXPECT_EQ(fault, "");
}

TEST(CleanRows, TheBasicExampleKeepsTheJoinRulesRows) {
  const std::vector<std::string> faults = FaultsOfExample("basic");
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_NE(faults[2], "") << "row 12 to the left crosses itself and the base line";
}

}  // namespace
