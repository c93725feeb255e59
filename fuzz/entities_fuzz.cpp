// Run mode "3" on fuzzed input: the host's entity records taken into pieces,
// chained into paths, offset and planned with a table that the input's
// first bytes choose (which rows are on, their distances, radii and paper
// flags from a list of ordinary and extreme values, the paper scale, the
// caps, their ends and row, the fill's rows, and clean rows), so that every
// option combination is reached; the rest of the input is read as the lines of a
// UTF-8 host file (split at CR and LF, as the reader splits them). What
// must hold:
//  - every path's pieces and every number of the plan (rows, caps, fill
//    solids) are finite;
//  - a fill's solids have three or four corners;
//  - caps only where the table asks for them, and a fill only between two
//    different rows;
//  - the plan written as the host's commands holds no INF or NAN (plans of
//    up to 1,000 commands).
// Inputs up to 64 KB run in well under a second (scripts/fuzz.sh runs the
// target with -timeout=1).
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "HostLines.h"
#include "app/DrawingMode.h"
#include "app/EntityPieces.h"
#include "exchange/JGaibu.h"
#include "multiline/CurvePath.h"
#include "multiline/CurvePlan.h"
#include "multiline/MultiLinePlan.h"
#include "util/Utf.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Finite(const TCrossPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void CheckPieces(const std::vector<OffsetPiece>& pieces) {
  for (const OffsetPiece& piece : pieces) {
    if (const auto* l = std::get_if<OffsetLine>(&piece)) {
      Check(Finite(l->start) && Finite(l->end));
    } else {
      const auto& a = std::get<OffsetArc>(piece);
      Check(Finite(a.centre) && std::isfinite(a.radius) && std::isfinite(a.startDeg) &&
            std::isfinite(a.endDeg));
    }
  }
}

constexpr std::array<double, 16> kDistances = {0.0,   5.0,    -5.0,  0.3,   -100.0, 250.0,
                                               1e-10, -1e-10, 1e-300, 1e6,  -1e9,   1e300,
                                               1e308, 12.5,   -0.15, 100.0};
constexpr std::array<double, 8> kRadii = {0.0, 2.0, 50.0, 1e-11, 1e6, 1e300, 0.5, 10.0};
constexpr std::array<double, 4> kScales = {1.0, 100.0, 1e-300, 1e300};
constexpr size_t kHeader = 8 + 2 * kRowCount;

// The table the header chooses.
TLineTable TableOf(const std::uint8_t* h) {
  TLineTable t;
  TTableOptions& o = t.Options;
  o.Cap = static_cast<CapStyle>(h[0] % 3);
  o.Ends = static_cast<CapEnds>(h[1] % 3);
  o.CleanRows = (h[1] / 3) % 2 == 1;
  o.CapRow = h[2] % (kRowCount + 1);
  o.FillRowA = h[3] % (kRowCount + 1);
  o.FillRowB = h[4] % (kRowCount + 1);
  o.FillColIdx = h[5];
  const int32_t use = h[6] | (h[7] << 8);
  for (int32_t j = 1; j <= kRowCount; ++j) {
    TLineRow& row = t.Rows[static_cast<size_t>(j)];
    const std::uint8_t d = h[8 + 2 * (j - 1)];
    const std::uint8_t r = h[9 + 2 * (j - 1)];
    row.Use = (use >> (j - 1)) & 1;
    row.Dist = kDistances[d % kDistances.size()] * ((d & 0x80) ? -1.0 : 1.0);
    row.PaperF = (d & 0x40) != 0;
    row.Rad = kRadii[r % kRadii.size()];
    row.ColIdx = j;
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, kHeader> header{};
  for (std::size_t k = 0; k < kHeader && k < size; ++k) header[k] = data[k];
  const std::size_t offset = size > kHeader ? kHeader : size;
  const TLineTable table = TableOf(header.data());
  const double paperScale = kScales[(header[5] >> 6) & 3];

  TJGdata jg;
  const std::u16string text = util::Utf8ToUtf16(
      std::string_view(reinterpret_cast<const char*>(data) + offset, size - offset));
  fuzz_support::ReadHostLines(jg, text);

  const std::vector<BasePiece> pieces = PiecesFromDrawing(jg);
  const std::vector<TCrossPoint> pick = IndicatedPoints(jg, 1);
  const std::vector<CurvePath> paths =
      ChainPieces(pieces, pick.empty() ? std::nullopt : std::optional<TCrossPoint>(pick[0]));
  std::size_t chained = 0;
  for (const CurvePath& path : paths) {
    Check(!path.pieces.empty());
    chained += path.pieces.size();
    for (const BasePiece& p : path.pieces) Check(Finite(p.start) && Finite(p.end));
  }
  Check(chained <= pieces.size());

  const MultiLinePlan plan = PlanCurvePaths(table, paths, paperScale);
  for (const PlannedRow& row : plan.Rows) CheckPieces(row.Pieces);
  for (const PlannedRow& cap : plan.Caps) CheckPieces(cap.Pieces);
  Check(plan.Caps.empty() || table.Options.Cap != CapStyle::None);
  Check(plan.Fills.empty() || table.Options.FillRowA != table.Options.FillRowB);
  for (const PlannedFill& fill : plan.Fills) {
    for (const PlannedSolid& s : fill.Solids) {
      Check(s.Count == 3 || s.Count == 4);
      for (int32_t c = 0; c < s.Count; ++c) Check(Finite(s.Corners[static_cast<size_t>(c)]));
    }
  }

  // Written as the host's commands (for plans of up to a thousand of
  // them; the writer has fuzz targets of its own): the commands here
  // (attributes, lines, arcs, solids) hold no capital N but in "INF" or
  // "NAN".
  std::size_t commands = plan.Rows.size() + plan.Caps.size();
  for (const PlannedRow& row : plan.Rows) commands += row.Pieces.size();
  for (const PlannedFill& fill : plan.Fills) commands += fill.Solids.size();
  if (commands <= 1000) {
    TJGdata out;
    out.S_Init();
    WriteMultiLinePlan(out, plan);
    for (int32_t i = 0; i < out.t_MemN; ++i) {
      Check(out.t_Mem[static_cast<std::size_t>(i)].find(u'N') == std::u16string::npos);
    }
  }
  return 0;
}
