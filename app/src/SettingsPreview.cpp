#include "app/SettingsPreview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/DrawingMode.h"
#include "exchange/JGaibu.h"
#include "exchange/JgDisplayStyle.h"
#include "exchange/JgEntityRules.h"
#include "util/Convert.h"

namespace {

// The tooth and the notch are 4 wide: more than 2 from the path, the short
// segment across them (the tooth's top for rows to the right, the notch's
// floor for rows to the left) inverts and a row's plain offset makes a loop
// there, which a clean row does not have; so the preview shows clean rows
// apart at the distances tables use.
constexpr TCrossPoint kSample[] = {
    {0, 0}, {20, 0},                   // a long first segment
    {20, 3}, {24, 3}, {24, 0},         // a tooth, 4 wide and 3 high
    {45, 0},
    {75, 15},                          // an obtuse corner
    {63, 39},                          // a right angle
    {98, 20},                          // an acute corner
    {101, 23},                         // a short segment
    {120, 23},
    {120, 20}, {124, 20}, {124, 23},   // a notch, 4 wide and 3 deep
    {160, 23},
};

constexpr ui::TColor kBaseColour = ui::TColor{160} | (160 << 8) | (160 << 16);
constexpr ui::TColor kCaptionColour = ui::TColor{64} | (64 << 8) | (64 << 16);
constexpr double kMargin = 8.0;       // pixels around the picture
constexpr double kCaptionBand = 16.0;  // pixels at the top kept for the caption
constexpr double kArcStepDeg = 5.0;   // an arc is flattened in steps of at most this
constexpr double kFarPx = 1e6;        // no coordinate goes further out

// A shape in drawing units, before it is fitted into the box.
struct DrawnShape {
  bool filled = false;
  std::vector<TCrossPoint> points;
  ui::TColor colour = 0;
  double width = 1.0;
  std::vector<double> dashes;
};

// The counter-clockwise arc from startDeg to endDeg as points; equal angles
// (or a whole turn apart) give the whole circle.
std::vector<TCrossPoint> ArcPoints(const OffsetArc& a) {
  double sweep = std::fmod(a.endDeg - a.startDeg, 360.0);
  if (sweep <= 0.0) sweep += 360.0;
  const int steps = std::clamp(static_cast<int>(std::ceil(sweep / kArcStepDeg)), 2, 72);
  std::vector<TCrossPoint> pts;
  pts.reserve(static_cast<size_t>(steps) + 1);
  const double k = std::numbers::pi / 180.0;
  for (int i = 0; i <= steps; ++i) {
    const double t = (a.startDeg + sweep * i / steps) * k;
    pts.push_back({a.centre.x + a.radius * std::cos(t), a.centre.y + a.radius * std::sin(t)});
  }
  return pts;
}

class PictureBuilder {
 public:
  explicit PictureBuilder(const TJgHostSettings& host) : host_(host) {}

  void Base(std::span<const TCrossPoint> base) {
    if (base.size() < 2) return;
    DrawnShape s;
    s.points.assign(base.begin(), base.end());
    s.colour = kBaseColour;
    shapes_.push_back(std::move(s));
  }

  void Fill(const PlannedFill& fill) {
    const ui::TColor colour = host_.GetColorDisp(host_.GetColNo(fill.ColIdx));
    for (const PlannedSolid& solid : fill.Solids) {
      const auto& c = solid.Corners;
      DrawnShape s;
      s.filled = true;
      s.colour = colour;
      if (solid.Count == 3) {
        if (!jg_rules::Solid3Written(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y)) continue;
        s.points = {c[0], c[1], c[2]};
      } else if (solid.Count == 4) {
        const double x[4] = {c[0].x, c[1].x, c[2].x, c[3].x};
        const double y[4] = {c[0].y, c[1].y, c[2].y, c[3].y};
        const jg_rules::SolidCorners kept = jg_rules::Solid4Written(x, y);
        if (kept.count == 3) {
          for (int i : kept.corner) s.points.push_back(c[static_cast<size_t>(i)]);
        } else if (kept.count == 4) {
          s.points = {c[0], c[1], c[2], c[3]};
        } else {
          continue;
        }
      } else {
        continue;
      }
      shapes_.push_back(std::move(s));
    }
  }

  void Row(const PlannedRow& row) {
    const ui::TColor colour = host_.GetColorDisp(host_.GetColNo(row.Style.ColIdx));
    const double width =
        jg_display::StrokeWidthPx(row.Style.LineWid == -1 ? host_.CurWid : row.Style.LineWid);
    const std::vector<double> dashes =
        jg_display::DashForWidth(jg_display::DashPattern(host_.GetLtpNo(row.Style.LtpIdx)), width);
    for (const OffsetPiece& piece : row.Pieces) {
      DrawnShape s;
      s.colour = colour;
      s.width = width;
      s.dashes = dashes;
      if (const auto* line = std::get_if<OffsetLine>(&piece)) {
        if (!jg_rules::LineWritten(line->start.x, line->start.y, line->end.x, line->end.y)) continue;
        s.points = {line->start, line->end};
      } else {
        const auto& arc = std::get<OffsetArc>(piece);
        // As drawing mode writes it: flatness 1, no tilt.
        if (!jg_rules::ArcWritten(arc.centre.x, arc.centre.y, arc.radius, arc.startDeg, arc.endDeg,
                                  1.0, 0.0)) {
          continue;
        }
        s.points = ArcPoints(arc);
      }
      shapes_.push_back(std::move(s));
    }
  }

  // Every shape scaled uniformly, y flipped, to fit width x height.
  std::vector<ui::TPaintShape> Fit(int32_t width, int32_t height) const {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -x0, y1 = -x0;
    for (const DrawnShape& s : shapes_) {
      for (const TCrossPoint& p : s.points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
    }
    std::vector<ui::TPaintShape> out;
    if (!(x0 <= x1)) return out;  // nothing drawn
    const double room_w = std::max(1.0, width - 2 * kMargin);
    const double room_h = std::max(1.0, height - kMargin - kCaptionBand);
    // Halves throughout: the extent of two huge opposite values, and the
    // distance of a point from the centre, stay finite (the same numbers as
    // whole extents where nothing overflows).
    const double half_w = x1 / 2 - x0 / 2, half_h = y1 / 2 - y0 / 2;
    double scale = std::min(half_w > 0 ? room_w / 2 / half_w : HUGE_VAL,
                            half_h > 0 ? room_h / 2 / half_h : HUGE_VAL);
    if (!std::isfinite(scale) || scale <= 0) scale = 1.0;
    const double cx = x0 / 2 + x1 / 2, cy = y0 / 2 + y1 / 2;
    const double mid_x = width / 2.0, mid_y = kCaptionBand + room_h / 2;
    auto px = [](double v) { return std::isfinite(v) ? std::clamp(v, -kFarPx, kFarPx) : 0.0; };
    auto from_centre = [scale](double v, double c) { return (v / 2 - c / 2) * scale * 2; };
    out.reserve(shapes_.size());
    for (const DrawnShape& s : shapes_) {
      ui::TPaintShape shape;
      shape.Filled = s.filled;
      shape.Color = s.colour;
      shape.Width = s.width;
      shape.Dashes = s.dashes;
      shape.Points.reserve(s.points.size());
      for (const TCrossPoint& p : s.points) {
        shape.Points.push_back({px(mid_x + from_centre(p.x, cx)), px(mid_y - from_centre(p.y, cy))});
      }
      out.push_back(std::move(shape));
    }
    return out;
  }

 private:
  const TJgHostSettings& host_;
  std::vector<DrawnShape> shapes_;
};

}  // namespace

PreviewHost ReadPreviewHost(const std::u16string& hostFile) {
  PreviewHost preview;
  TJGdata jg;
  // ReadTempFile leaves the file in place (TakeTempFile is drawing mode's).
  const TJgReadResult read = jg.ReadTempFile(hostFile);
  if (read.outcome != TJgReadResult::Outcome::Read) return preview;
  preview.Host = static_cast<const TJgHostSettings&>(jg);
  preview.PaperScale = PaperScale(jg);
  preview.FromHostFile = true;
  return preview;
}

std::span<const TCrossPoint> PreviewSamplePath() { return kSample; }

std::u16string PreviewCaption(const PreviewHost& host) {
  std::u16string caption = u"図寸mm \u00D7 " + FloatToText(host.PaperScale);
  caption += host.FromHostFile ? u"（現在のレイヤグループ）" : u"（JWC_TEMP.TXTなし）";
  return caption;
}

ui::TPicture DrawPreview(const MultiLinePlan& plan, std::span<const TCrossPoint> base,
                         const PreviewHost& host, int32_t width, int32_t height) {
  PictureBuilder b(host.Host);
  b.Base(base);
  for (const PlannedFill& fill : plan.Fills) b.Fill(fill);
  for (const PlannedRow& row : plan.Rows) b.Row(row);
  for (const PlannedRow& cap : plan.Caps) b.Row(cap);
  ui::TPicture picture;
  picture.Shapes = b.Fit(width, height);
  picture.Caption = PreviewCaption(host);
  picture.CaptionColor = kCaptionColour;
  return picture;
}
