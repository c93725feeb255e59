#include "app/DrawingMode.h"

#include <optional>
#include <type_traits>
#include <variant>

#include "app/EntityPieces.h"
#include "app/Settings.h"
#include "multiline/CurvePath.h"
#include "multiline/CurvePlan.h"
#include "multiline/MultiLine.h"
#include "multiline/MultiLinePlan.h"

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

namespace {

void WritePiece(TJGdata& jg, const OffsetPiece& piece) {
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

void WriteStyledPieces(TJGdata& jg, const PlannedRow& row) {
  jg.S_Col(row.Style.ColIdx, 1);
  jg.S_Ltp(row.Style.LtpIdx, 1);
  jg.S_Wid(row.Style.LineWid);
  for (const OffsetPiece& piece : row.Pieces) WritePiece(jg, piece);
}

}  // namespace

void WriteMultiLinePlan(TJGdata& jg, const MultiLinePlan& plan) {
  for (const PlannedFill& fill : plan.Fills) {
    jg.S_Col(fill.ColIdx, 1);
    for (const PlannedSolid& s : fill.Solids) {
      const auto& c = s.Corners;
      if (s.Count == 3) {
        jg.S_Solid3(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
      } else if (s.Count == 4) {
        jg.S_Solid4(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
      }
    }
  }
  for (const PlannedRow& row : plan.Rows) WriteStyledPieces(jg, row);
  for (const PlannedRow& cap : plan.Caps) WriteStyledPieces(jg, cap);
}

void WriteMultiLine(TJGdata& jg, const TLineTable& table, std::span<const TCrossPoint> points,
                    double paperScale) {
  WriteMultiLinePlan(jg, PlanMultiLine(table, points, paperScale));
}

void WriteEntityMultiLine(TJGdata& jg, const TLineTable& table, double paperScale) {
  const std::vector<TCrossPoint> pick = IndicatedPoints(jg, 1);
  const std::vector<BasePiece> pieces = PiecesFromDrawing(jg);
  const std::vector<CurvePath> paths =
      ChainPieces(pieces, pick.empty() ? std::nullopt : std::optional<TCrossPoint>(pick[0]));
  WriteMultiLinePlan(jg, PlanCurvePaths(table, paths, paperScale));
}

bool RunDrawingMode(const ProgramFiles& files, RunMode mode, std::optional<int32_t> tableForRun) {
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
  const int32_t t = tableForRun.value_or(settings.TableInUse);
  const TLineTable& table =
      settings.Tables[static_cast<size_t>(t >= 1 && t <= kTableCount ? t : 1)];
  if (mode == RunMode::BaseLine || mode == RunMode::Polyline) {
    WriteMultiLine(jg, table, IndicatedPoints(jg, mode == RunMode::BaseLine ? 2 : 99),
                   PaperScale(jg));
  } else if (mode == RunMode::Entities) {
    WriteEntityMultiLine(jg, table, PaperScale(jg));
  }
  return jg.SaveTempFile(files.hostFile);
}
