// Small tables and base paths the tests of the multi-line and of drawing
// mode build their figures from.
#pragma once

#include <string>
#include <vector>

#include "multiline/Geometry.h"
#include "multiline/LineTable.h"

namespace multiline_test {

using Points = std::vector<TCrossPoint>;

const Points kStraight{{0, 0}, {100, 0}};
const Points kRightAngle{{0, 0}, {100, 0}, {100, 100}};
// The last point repeats the first to close the path, which runs counter-clockwise, so a row at
// distance 10 lies outside it as a 120 by 120 square.
const Points kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
// The corner at (100, 0) is about 26.6 degrees, from atan(40 / 80).
const Points kAcute{{0, 0}, {100, 0}, {20, 40}};

struct RowSpec {
  int row;
  double dist;
  double rad;
  int colour;
};

inline TLineTable Table(const std::vector<RowSpec>& rows, const TTableOptions& options) {
  TLineTable t;
  for (const RowSpec& r : rows) {
    // The row number is the index itself, unchecked, so it must lie within Rows; a repeated number
    // overwrites the earlier row.
    TLineRow& row = t.Rows[static_cast<size_t>(r.row)];
    row.Use = true;
    row.Dist = r.dist;
    row.Rad = r.rad;
    row.ColIdx = r.colour;
  }
  t.Options = options;
  return t;
}

inline TTableOptions Caps(CapStyle style, CapEnds ends = CapEnds::Both, int capRow = 0) {
  TTableOptions o;
  o.Cap = style;
  o.Ends = ends;
  o.CapRow = capRow;
  return o;
}

// Zero for either row, or the same row twice, plans no fill.
inline TTableOptions Fill(int a, int b, int colour = 0) {
  TTableOptions o;
  o.FillRowA = a;
  o.FillRowB = b;
  o.FillColIdx = colour;
  return o;
}

}  // namespace multiline_test
