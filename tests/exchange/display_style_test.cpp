// The display rules of the host's line types and widths, which jgtool
// preview and the settings dialog's preview share.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "exchange/JgDisplayStyle.h"

using jg_display::DashForWidth;
using jg_display::DashPattern;
using jg_display::StrokeWidthPx;

// Checks that line types 1 and 31 give no dashes while the twelve others listed give distinct
// patterns of even length, and that stroke widths run from 1 pixel at width 0 to 12 at 30000.
TEST(DisplayStyle, EveryHostLineTypeHasItsOwnPattern) {
  EXPECT_TRUE(DashPattern(1).empty());
  EXPECT_TRUE(DashPattern(31).empty());
  std::vector<std::vector<double>> seen;
  for (int ltp : {2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19}) {
    const auto d = DashPattern(ltp);
    EXPECT_FALSE(d.empty()) << ltp;
    EXPECT_EQ(d.size() % 2, 0u) << ltp;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), d), 0) << ltp;
    seen.push_back(d);
  }
  EXPECT_EQ(StrokeWidthPx(0), 1.0);
  EXPECT_LT(StrokeWidthPx(25), StrokeWidthPx(50));
  EXPECT_EQ(StrokeWidthPx(30000), 12.0);
}

TEST(DisplayStyle, DashesGrowWithTheWidthButNotBelowOnePixel) {
  // Lengths are multiplied by the width, so 6 * 2.5 = 15; under one pixel the factor stays 1.
  EXPECT_EQ(DashForWidth({6, 3}, 2.5), (std::vector<double>{15, 7.5}));
  EXPECT_EQ(DashForWidth({6, 3}, 0.5), (std::vector<double>{6, 3}));
  EXPECT_TRUE(DashForWidth({}, 4).empty());
}
