#include "app/DrawingMode.h"

#include <type_traits>
#include <variant>

#include "app/MultiLine.h"
#include "app/Settings.h"

std::vector<TCrossPoint> IndicatedPoints(const TJGdata& jg, int32_t maxPoints) {
  const std::vector<TJgIndPoint>& ip = jg.IPoints;
  std::vector<TCrossPoint> points;
  for (int32_t i = 1; i <= maxPoints; ++i) {
    if (static_cast<size_t>(i) >= ip.size() || !ip[static_cast<size_t>(i)].flg) break;
    points.push_back({ip[static_cast<size_t>(i)].x, ip[static_cast<size_t>(i)].y});
  }
  return points;
}

double PaperScale(const TJGdata& jg) {
  return jg.CurLGrp >= 0 && jg.CurLGrp < 16 ? jg.LGrpScale[static_cast<size_t>(jg.CurLGrp)] : 1.0;
}

void WriteMultiLine(TJGdata& jg, const TLineTable& table, std::span<const TCrossPoint> points,
                    double paperScale) {
  const bool closed = IsClosedPath(points);
  for (int32_t j = 1; j <= kRowCount; ++j) {
    const TLineRow& row = table.Rows[static_cast<size_t>(j)];
    if (!row.Use) continue;

    double distance = row.Dist;
    double radius = row.Rad;
    if (row.PaperF) {
      distance *= paperScale;
      radius *= paperScale;
    }

    jg.S_Col(row.ColIdx, 1);
    jg.S_Ltp(row.LtpIdx, 1);
    jg.S_Wid(row.LineWid);

    for (const OffsetPiece& piece : OffsetPath(points, closed, distance, radius)) {
      std::visit(
          [&jg](const auto& p) {
            if constexpr (std::is_same_v<std::decay_t<decltype(p)>, OffsetLine>) {
              jg.S_Line(p.start.x, p.start.y, p.end.x, p.end.y);
            } else {
              jg.S_Arc(p.centre.x, p.centre.y, p.radius, p.startDeg, p.endDeg, 1.0, 0.0);
            }
          },
          piece);
    }
  }
}

bool RunDrawingMode(const ProgramFiles& files, RunMode mode) {
  TJGdata jg;
  // The host's file is taken before anything else: once it is open its name
  // is gone. Whatever ends the program from here on, the host then finds
  // either the complete answer (renamed into place in one step) or no file
  // at all, which it takes as nothing to draw; never its own input read
  // back as commands.
  jg.TakeTempFile(files.hostFile);
  const Settings settings = LoadSettings(files.settings);
  jg.S_Init();

  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
  if (mode == RunMode::BaseLine || mode == RunMode::Polyline) {
    const int32_t t = settings.TableInUse;
    const TLineTable& table =
        settings.Tables[static_cast<size_t>(t >= 1 && t <= kTableCount ? t : 1)];
    WriteMultiLine(jg, table, IndicatedPoints(jg, mode == RunMode::BaseLine ? 2 : 99),
                   PaperScale(jg));
  }
  return jg.SaveTempFile(files.hostFile);
}
