// The multi-line of table LinN: for each switched-on row its attributes,
// then the pieces of its parallel line (app/MultiLine.h).
#include <type_traits>
#include <variant>
#include <vector>

#include "app/MultiLine.h"
#include "app/Unit1.h"

void TForm1::DrawLines(int32_t maxSeg) {
  const std::vector<TJgIndPoint>& ip = JG->IPoints;

  // Points 1..n in a row; a point after a gap is ignored.
  std::vector<TCrossPoint> points;
  for (int32_t i = 1; i <= maxSeg + 1; ++i) {
    if (static_cast<size_t>(i) >= ip.size() || !ip[static_cast<size_t>(i)].flg) break;
    points.push_back({ip[static_cast<size_t>(i)].x, ip[static_cast<size_t>(i)].y});
  }
  const bool closed = IsClosedPath(points);

  const TLineTable& table = LinTbl[static_cast<size_t>(LinN >= 1 && LinN <= kTableCount ? LinN : 1)];
  for (int32_t j = 1; j <= kRowCount; ++j) {
    const TLineRow& row = table.pa[static_cast<size_t>(j)];
    if (!row.Use) continue;

    double D = row.Dist;
    double R = row.Rad;
    if (row.PaperF) {
      const double scale =
          JG->CurLGrp >= 0 && JG->CurLGrp < 16 ? JG->LGrpScale[static_cast<size_t>(JG->CurLGrp)] : 1.0;
      D *= scale;
      R *= scale;
    }

    JG->S_Col(row.ColIdx, 1);
    JG->S_Ltp(row.LtpIdx, 1);
    JG->S_Wid(row.LineWid);

    for (const OffsetPiece& piece : OffsetPath(points, closed, D, R)) {
      std::visit(
          [this](const auto& p) {
            if constexpr (std::is_same_v<std::decay_t<decltype(p)>, OffsetLine>) {
              JG->S_Line(p.start.x, p.start.y, p.end.x, p.end.y);
            } else {
              JG->S_Arc(p.centre.x, p.centre.y, p.radius, p.startDeg, p.endDeg, 1.0, 0.0);
            }
          },
          piece);
    }
  }
}
