#include "multiline/EndCaps.h"

#include <cmath>

namespace {

constexpr double kEps = 1e-10;

bool Finite(const TCrossPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

std::vector<OffsetPiece> CapAcross(CapStyle style, const TCrossPoint& a, const TCrossPoint& b,
                                   const TCrossPoint& outward) {
  std::vector<OffsetPiece> out;
  if (style != CapStyle::Line && style != CapStyle::Arc) return out;
  if (!Finite(a) || !Finite(b)) return out;
  if (std::fabs(a.x - b.x) < kEps && std::fabs(a.y - b.y) < kEps) return out;
  if (style == CapStyle::Line) {
    out.push_back(OffsetLine{a, b});
    return out;
  }
  TCrossPoint c{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
  double r = PointDist(c.x, c.y, a.x, a.y);
  if (!Finite(c) || !std::isfinite(r)) {
    // Ends near the largest doubles: halves first, so that the centre and
    // the radius stay finite where they can.
    c = {a.x / 2.0 + b.x / 2.0, a.y / 2.0 + b.y / 2.0};
    r = std::hypot(b.x / 2.0 - a.x / 2.0, b.y / 2.0 - a.y / 2.0);
    if (!Finite(c) || !std::isfinite(r)) return out;
  }
  // The half circle counter-clockwise from a to b lies on the right of
  // a -> b, the one from b to a on its left.
  const double leftX = -(b.y - a.y);
  const double leftY = b.x - a.x;
  const bool left = leftX * outward.x + leftY * outward.y > 0.0;
  const double angA = LineAngleDeg(a.x - c.x, a.y - c.y);
  const double angB = LineAngleDeg(b.x - c.x, b.y - c.y);
  out.push_back(left ? OffsetArc{c, r, angB, angA} : OffsetArc{c, r, angA, angB});
  return out;
}

std::vector<PlannedRow> PlanCaps(std::span<const PlannedRow> rows, const TTableOptions& options,
                                 const BasePathShape& base) {
  std::vector<PlannedRow> caps;
  if (options.Cap != CapStyle::Line && options.Cap != CapStyle::Arc) return caps;
  if (base.closed || rows.size() < 2) return caps;
  const PlannedRow* outerLeft = nullptr;
  const PlannedRow* outerRight = nullptr;
  for (const PlannedRow& row : rows) {
    if (!RowDrawn(row.Pieces)) return caps;
    if (!outerLeft || row.Distance > outerLeft->Distance) outerLeft = &row;
    if (!outerRight || row.Distance < outerRight->Distance) outerRight = &row;
  }
  if (outerLeft == outerRight) return caps;

  TCrossPoint leftStart, leftEnd, rightStart, rightEnd;
  RowEnds(outerLeft->Pieces, base, leftStart, leftEnd);
  RowEnds(outerRight->Pieces, base, rightStart, rightEnd);

  const PlannedRow* styleRow = &rows.front();
  for (const PlannedRow& row : rows) {
    if (row.Row == options.CapRow) styleRow = &row;
  }
  PlannedRow cap{styleRow->Row, styleRow->Style, {}, styleRow->Distance};
  if (options.Ends != CapEnds::End) {
    for (const OffsetPiece& p :
         CapAcross(options.Cap, leftStart, rightStart, base.start.outward)) {
      cap.Pieces.push_back(p);
    }
  }
  if (options.Ends != CapEnds::Start) {
    for (const OffsetPiece& p :
         CapAcross(options.Cap, leftEnd, rightEnd, base.end.outward)) {
      cap.Pieces.push_back(p);
    }
  }
  if (!cap.Pieces.empty()) caps.push_back(std::move(cap));
  return caps;
}
