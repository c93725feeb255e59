// The preset tables: twenty tables of ten line rows each.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int32_t kTableCount = 20;
constexpr int32_t kRowCount = 10;

// One parallel line.
struct TLineRow {
  bool Use = false;       // the row is drawn
  double Dist = 0.0;      // distance from the base line, positive to the left
  double Rad = 0.0;       // corner radius; 0 gives sharp corners
  bool PaperF = false;    // Dist and Rad are paper millimetres (scaled by the layer group)
  int32_t ColIdx = 0;     // position in the colour list; 0 = the host's current colour
  int32_t LtpIdx = 0;     // position in the line-type list; 0 = the host's current type
  int32_t LineWid = -1;   // width 0..30000; -1 = the host's current width
};

// One preset table; rows are numbered 1..10 as in the dialog (Rows[0] is
// unused).
struct TLineTable {
  std::u16string Comment;
  std::array<TLineRow, kRowCount + 1> Rows{};
};
