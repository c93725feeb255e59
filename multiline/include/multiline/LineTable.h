// The table model of the multi-line: twenty preset tables of ten rows. A
// row is one parallel line (drawn or not, its distance, its corner radius,
// its units, colour, line type and width); each table has its options
// besides (caps across the ends, a fill between two rows, clean rows).
//
// Units: Dist and Rad are drawing units, or paper millimetres when PaperF
// is set, then multiplied by the current layer group's scale (RowDistance,
// RowRadius in multiline/MultiLinePlan.h). A positive Dist lies to the
// left of the base path's direction (from one picked point to the next),
// a negative one to the right. Colours and line types are positions in
// the settings dialog's lists, 0 standing for the host's current one; the
// exchange library maps them to the host's codes (TJGdata::S_Col and
// S_Ltp with mode 1).
// Left out: plain values with their defaults, validated nowhere here. The
// settings file, and the rules for what the dialog stores (a radius not
// above 0 becomes 0, a width outside -1..30000 becomes -1), belong to the
// program.
// Tolerances: none.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int32_t kTableCount = 20;
constexpr int32_t kRowCount = 10;
// Positions in the dialog's colour list: the host's current colour, then 265
// colours (a row's ColIdx and a fill's colour index into it).
constexpr int32_t kColourCount = 266;

// One parallel line.
struct TLineRow {
  bool Use = false;       // the row is drawn
  double Dist = 0.0;      // distance from the base line, positive to the left
  double Rad = 0.0;       // corner radius; 0 gives sharp corners
  bool PaperF = false;    // Dist and Rad are paper millimetres (scaled by the layer group)
  int32_t ColIdx = 0;     // position in the colour list; 0 = the host's current colour
  int32_t LtpIdx = 0;     // position in the line-type list; 0 = the host's current type
  int32_t LineWid = -1;   // width 0..30000; -1 = the host's current width

  bool operator==(const TLineRow&) const = default;
};

// How the ends of an open multi-line are closed.
enum class CapStyle : int32_t {
  None = 0,  // left open
  Line = 1,  // a straight line across the outermost rows
  Arc = 2,   // a half circle across them, bulging beyond the end
};

// Which ends get a cap; the start is where the first picked point is.
enum class CapEnds : int32_t {
  Both = 0,
  Start = 1,
  End = 2,
};

// What a table draws besides its rows. All off by default, and then the
// table draws its rows alone.
struct TTableOptions {
  CapStyle Cap = CapStyle::None;
  CapEnds Ends = CapEnds::Both;
  int32_t CapRow = 0;    // row 1..10 whose attributes the caps take; 0 = the first switched-on row
  int32_t FillRowA = 0;  // the band between rows FillRowA and FillRowB (1..10, different) is
  int32_t FillRowB = 0;  //   filled; 0 = no fill
  int32_t FillColIdx = 0;  // position in the colour list, as a row's ColIdx
  bool CleanRows = false;  // each row drawn as its clean offset (no loops, nothing inverted)

  bool operator==(const TTableOptions&) const = default;
};

// One preset table; rows are numbered 1..10 as in the dialog (Rows[0] is
// unused).
struct TLineTable {
  std::u16string Comment;
  std::array<TLineRow, kRowCount + 1> Rows{};
  TTableOptions Options;

  bool operator==(const TLineTable&) const = default;
};
