// The settings dialog's preview, driven through the headless binding: each
// edit a user makes (a value typed, a box ticked, a list item picked, a tab
// switched) gives the picture of what OK would store, drawn as drawing
// mode would draw it; and the preview reads the host's file without
// taking it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/DialogMode.h"
#include "app/SettingsForm.h"
#include "app/SettingsPreview.h"
#include "app_test_util.h"
#include "ui/headless/HeadlessDialog.h"

namespace {

using namespace app_test;
using ui::TPaintShape;
using ui::TPicture;
using ui::headless::HeadlessDialog;

constexpr ui::TColor kGrey = ui::RGBColor(160, 160, 160);

// Table 1: row 1 on, 5 to the left, radius 2, pen 1; table 2: row 3 on,
// 8 to the right, in SXF red, dotted 1, width 100.
Settings TwoTables() {
  Settings s;
  TLineRow& a = s.Tables[1].Rows[1];
  a.Use = true;
  a.Dist = 5;
  a.Rad = 2;
  a.ColIdx = 1;
  TLineRow& b = s.Tables[2].Rows[3];
  b.Use = true;
  b.Dist = -8;
  b.ColIdx = 11;
  b.LtpIdx = 2;
  b.LineWid = 100;
  return s;
}

// The dialog shown by the headless binding, and what its preview shows.
struct Dialog {
  explicit Dialog(Settings s = TwoTables(), PreviewHost host = {})
      : form(std::move(s), std::move(host)) {
    form.Show();
    binding = std::make_unique<HeadlessDialog>(form);
  }
  ui::WidgetState Shown() { return binding->Read(*form.PreviewBox); }
  // The shapes of the rows: everything but the grey base line underneath.
  std::vector<TPaintShape> Rows() {
    std::vector<TPaintShape> shapes = Shown().shapes;
    EXPECT_FALSE(shapes.empty());
    if (shapes.empty()) return shapes;
    EXPECT_EQ(shapes.front().Color, kGrey);
    EXPECT_EQ(shapes.front().Points.size(), PreviewSamplePath().size());
    shapes.erase(shapes.begin());
    return shapes;
  }
  TPaintShape Base() { return Shown().shapes.front(); }

  SettingsForm form;
  std::unique_ptr<HeadlessDialog> binding;
};

size_t Arcs(const std::vector<TPaintShape>& shapes) {
  return static_cast<size_t>(std::count_if(shapes.begin(), shapes.end(),
                                           [](const TPaintShape& s) { return s.Points.size() > 2; }));
}

bool AllInBox(const TPicture& p, double w, double h) {
  for (const TPaintShape& s : p.Shapes) {
    for (const ui::TPaintPoint& q : s.Points) {
      if (q.x < 0 || q.x > w || q.y < 0 || q.y > h) return false;
    }
  }
  return true;
}

TEST(DialogPreview, OpensWithTheTableInUseAlongTheSamplePath) {
  Dialog d;
  const ui::WidgetState shown = d.Shown();
  EXPECT_TRUE(AllInBox(d.form.PreviewBox->Picture(), 590, 150));
  const std::vector<TPaintShape> rows = d.Rows();
  // Fourteen segments, one line each; eight of the thirteen corners are
  // rounded by radius 2, one arc each. The other five have too little length
  // left once the corner before took its share: the second corner along each
  // side of the tooth and the notch, and the one after the short segment.
  ASSERT_EQ(rows.size(), 14u + 8u);
  EXPECT_EQ(Arcs(rows), 8u);
  for (const TPaintShape& s : rows) {
    EXPECT_FALSE(s.Filled);
    EXPECT_EQ(s.Color, ui::RGBColor(0, 192, 192));  // pen 1
    EXPECT_EQ(s.Width, 1.0);                        // the host's current width, 0
    EXPECT_TRUE(s.Dashes.empty());                  // the host's current type, solid
  }
  // Positive distances lie to the left of the path, which starts to the
  // right: above it on the screen.
  EXPECT_LT(rows.front().Points.front().y, d.Base().Points.front().y);
  EXPECT_EQ(shown.text, u"図寸mm \u00D7 1（JWC_TEMP.TXTなし）");
}

// How far p lies from the nearest point of path.
double DistanceToPath(const TCrossPoint& p, std::span<const TCrossPoint> path) {
  double nearest = HUGE_VAL;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const TCrossPoint& a = path[i];
    const TCrossPoint& b = path[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
  }
  return nearest;
}

// The sample tells clean rows apart at the distances tables use: a row's
// plain offset along it comes closer to the base than the row's distance
// somewhere (it loops in the tooth or the notch), on either side, which a
// clean row never does.
TEST(DialogPreview, PlainRowsLoopAlongTheSampleOnEitherSide) {
  for (double dist : {2.5, 5.0, 8.0, 12.5, -2.5, -5.0, -8.0, -12.5}) {
    TLineTable table;
    table.Rows[1] = TLineRow{true, dist, 0, false, 0, 0, -1};
    const MultiLinePlan plan = PlanMultiLine(table, PreviewSamplePath(), 1.0);
    ASSERT_EQ(plan.Rows.size(), 1u);
    double nearest = HUGE_VAL;
    for (const OffsetPiece& piece : plan.Rows[0].Pieces) {
      const auto* line = std::get_if<OffsetLine>(&piece);
      if (!line) continue;
      for (int k = 0; k <= 64; ++k) {
        const double t = k / 64.0;
        const TCrossPoint p{line->start.x + t * (line->end.x - line->start.x),
                            line->start.y + t * (line->end.y - line->start.y)};
        nearest = std::min(nearest, DistanceToPath(p, PreviewSamplePath()));
      }
    }
    EXPECT_LT(nearest, std::fabs(dist) - 0.5) << dist;
  }
}

// Each edit, from the dialog as it opens, and what the rows then look like.
struct Edit {
  const char* name;
  std::function<void(Dialog&)> edit;
  std::function<void(Dialog&, const std::vector<TPaintShape>&)> check;
  bool redrawn = true;  // false: the row is drawn as before the edit
};

TEST(DialogPreview, EveryEditOfARowIsDrawnAsOkWouldStoreIt) {
  const std::vector<Edit> edits = {
      {"a distance typed: the row moves to the other side",
       [](Dialog& d) { d.binding->Type(*d.form.Row(1).DistanceEdit, u"-12.5"); },
       [](Dialog& d, const std::vector<TPaintShape>& rows) {
         ASSERT_FALSE(rows.empty());
         EXPECT_GT(rows.front().Points.front().y, d.Base().Points.front().y);
       }},
      {"a distance that does not convert is drawn as 0, on the base line",
       [](Dialog& d) { d.binding->Type(*d.form.Row(1).DistanceEdit, u"abc"); },
       [](Dialog& d, const std::vector<TPaintShape>& rows) {
         ASSERT_FALSE(rows.empty());
         EXPECT_NEAR(rows.front().Points.front().y, d.Base().Points.front().y, 1e-9);
       }},
      {"a radius of -5 is drawn as 0: sharp corners, no arcs of radius 0",
       [](Dialog& d) { d.binding->Type(*d.form.Row(1).RadiusEdit, u"-5"); },
       [](Dialog&, const std::vector<TPaintShape>& rows) {
         EXPECT_EQ(rows.size(), 14u);
         EXPECT_EQ(Arcs(rows), 0u);
       }},
      {"a larger radius rounds fewer corners",
       [](Dialog& d) { d.binding->Type(*d.form.Row(1).RadiusEdit, u"14"); },
       [](Dialog&, const std::vector<TPaintShape>& rows) {
         EXPECT_GT(Arcs(rows), 0u);
         EXPECT_LT(Arcs(rows), 8u);
       }},
      {"a colour picked: SXF red",
       [](Dialog& d) { d.binding->PickItem(*d.form.Row(1).ColourList, 11); },
       [](Dialog&, const std::vector<TPaintShape>& rows) {
         for (const TPaintShape& s : rows) EXPECT_EQ(s.Color, ui::RGBColor(255, 0, 0));
       }},
      {"the host's current colour: pen 1 without a host file",
       [](Dialog& d) { d.binding->PickItem(*d.form.Row(1).ColourList, 0); },
       [](Dialog&, const std::vector<TPaintShape>& rows) {
         for (const TPaintShape& s : rows) EXPECT_EQ(s.Color, ui::RGBColor(0, 192, 192));
       },
       false},
      {"a line type picked: dotted 1",
       [](Dialog& d) { d.binding->PickItem(*d.form.Row(1).LineTypeList, 2); },
       [](Dialog&, const std::vector<TPaintShape>& rows) {
         for (const TPaintShape& s : rows) EXPECT_EQ(s.Dashes, (std::vector<double>{6, 3}));
       }},
      {"a width typed: 5 px, the dashes as long again",
       [](Dialog& d) {
         d.binding->PickItem(*d.form.Row(1).LineTypeList, 2);
         d.binding->Type(*d.form.Row(1).WidthList, u"100");
       },
       [](Dialog&, const std::vector<TPaintShape>& rows) {
         for (const TPaintShape& s : rows) {
           EXPECT_EQ(s.Width, 5.0);
           EXPECT_EQ(s.Dashes, (std::vector<double>{30, 15}));
         }
       }},
      {"a width out of range is drawn as the host's current width",
       [](Dialog& d) { d.binding->Type(*d.form.Row(1).WidthList, u"30001"); },
       [](Dialog&, const std::vector<TPaintShape>& rows) {
         for (const TPaintShape& s : rows) EXPECT_EQ(s.Width, 1.0);
       },
       false},
      {"the row switched off: the base line alone",
       [](Dialog& d) { d.binding->Toggle(*d.form.Row(1).UseBox); },
       [](Dialog&, const std::vector<TPaintShape>& rows) { EXPECT_TRUE(rows.empty()); }},
      {"a second row switched on: both drawn, row 1 first",
       [](Dialog& d) {
         d.binding->Toggle(*d.form.Row(4).UseBox);
         d.binding->Type(*d.form.Row(4).DistanceEdit, u"-3");
         d.binding->PickItem(*d.form.Row(4).ColourList, 3);  // pen 3, green
       },
       [](Dialog&, const std::vector<TPaintShape>& rows) {
         ASSERT_EQ(rows.size(), 22u + 14u);  // row 4 has radius 0
         EXPECT_EQ(rows.front().Color, ui::RGBColor(0, 192, 192));
         EXPECT_EQ(rows.back().Color, ui::RGBColor(0, 192, 0));
       }},
      {"a tab switch shows the other table",
       [](Dialog& d) { d.binding->PickTab(*d.form.TableTabs, 1); },
       [](Dialog& d, const std::vector<TPaintShape>& rows) {
         ASSERT_EQ(rows.size(), 14u);
         EXPECT_EQ(Arcs(rows), 0u);
         for (const TPaintShape& s : rows) {
           EXPECT_EQ(s.Color, ui::RGBColor(255, 0, 0));
           EXPECT_EQ(s.Width, 5.0);
           EXPECT_EQ(s.Dashes, (std::vector<double>{30, 15}));
         }
         EXPECT_GT(rows.front().Points.front().y, d.Base().Points.front().y);  // to the right
       }},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    Dialog d;
    const TPicture before = d.form.PreviewBox->Picture();
    e.edit(d);
    EXPECT_EQ(!(d.form.PreviewBox->Picture() == before), e.redrawn);
    EXPECT_TRUE(AllInBox(d.form.PreviewBox->Picture(), 590, 150));
    e.check(d, d.Rows());
  }
}

TEST(DialogPreview, TheCommentChangesNothing) {
  Dialog d;
  const uint64_t revision = d.form.PreviewBox->Revision();
  EXPECT_TRUE(d.binding->Type(*d.form.CommentEdit, u"外周 3mm"));
  EXPECT_EQ(d.form.PreviewBox->Revision(), revision);
}

// A row in paper millimetres at the host's scale 50 is drawn where a row of
// 50 times its values in drawing units is; the caption says which scale.
TEST(DialogPreview, PaperMillimetresTakeTheHostsScale) {
  PreviewHost host;
  host.PaperScale = 50;
  host.FromHostFile = true;
  Settings paper = TwoTables();
  paper.Tables[1].Rows[1] = TLineRow{true, 0.1, 0.04, true, 1, 0, -1};
  Settings units = TwoTables();
  units.Tables[1].Rows[1] = TLineRow{true, 5, 2, false, 1, 0, -1};
  Dialog a(paper, host), b(units, host);
  EXPECT_EQ(a.Shown().text, u"図寸mm \u00D7 50（現在のレイヤグループ）");
  const std::vector<TPaintShape> ra = a.Rows(), rb = b.Rows();
  ASSERT_EQ(ra.size(), rb.size());
  for (size_t i = 0; i < ra.size(); ++i) {
    ASSERT_EQ(ra[i].Points.size(), rb[i].Points.size());
    for (size_t k = 0; k < ra[i].Points.size(); ++k) {
      EXPECT_NEAR(ra[i].Points[k].x, rb[i].Points[k].x, 1e-6);
      EXPECT_NEAR(ra[i].Points[k].y, rb[i].Points[k].y, 1e-6);
    }
  }
  // Ticking the paper box off draws 0.1 drawing units: nearly on the base.
  a.binding->Toggle(*a.form.Row(1).PaperUnitsBox);
  EXPECT_NEAR(a.Rows().front().Points.front().y, a.Base().Points.front().y, 1.0);
}

// Huge, tiny and non-finite values leave out what drawing mode would leave
// out and keep every point inside the box.
TEST(DialogPreview, ExtremeValuesStayInTheBox) {
  for (const char16_t* dist : {u"1e300", u"-1e308", u"1e-300", u"1e400"}) {
    Dialog d;
    d.binding->Type(*d.form.Row(1).DistanceEdit, dist);
    d.binding->Type(*d.form.Row(1).RadiusEdit, u"1e308");
    EXPECT_TRUE(AllInBox(d.form.PreviewBox->Picture(), 590, 150)) << U8(dist);
  }
}

// A sample host file: layer group 1 current, at scale 2; pen 6, width 100.
const char kHostFile[] =
    "hs 1 2 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg1\r\nly4\r\nlc6\r\nlt2\r\nlw100\r\nhp1 0 0\r\n";

TEST(DialogPreview, TheHostsFileIsReadNotTaken) {
  ProgramFolder f;
  { std::ofstream(f.Temp(), std::ios::binary) << kHostFile; }
  const PreviewHost host = ReadPreviewHost(f.files.hostFile);
  EXPECT_TRUE(host.FromHostFile);
  EXPECT_EQ(host.PaperScale, 2.0);
  EXPECT_EQ(host.Host.CurCol, 6);
  EXPECT_EQ(host.Host.CurWid, 100);
  std::ifstream in(f.Temp(), std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, kHostFile);

  const PreviewHost none = ReadPreviewHost((f.dir / "missing.txt").u16string());
  EXPECT_FALSE(none.FromHostFile);
  EXPECT_EQ(none.PaperScale, 1.0);
}

// Dialog mode: the preview shows the host's pen for "the current one", the
// host's file stays as it was, and nothing is written beside it.
TEST(DialogPreview, DialogModeShowsTheHostsPenAndLeavesItsFile) {
  ProgramFolder f;
  { std::ofstream(f.Temp(), std::ios::binary) << kHostFile; }
  const bool saved = RunDialogMode(f.files, [](ui::TForm& shown) {
    auto& form = static_cast<SettingsForm&>(shown);
    HeadlessDialog dialog(form);
    EXPECT_TRUE(dialog.Toggle(*form.Row(1).UseBox));
    const std::vector<TPaintShape> shapes = dialog.Read(*form.PreviewBox).shapes;
    EXPECT_EQ(shapes.size(), 1u + 14u);
    for (size_t i = 1; i < shapes.size(); ++i) {
      EXPECT_EQ(shapes[i].Color, ui::RGBColor(0, 0, 255));        // pen 6
      EXPECT_EQ(shapes[i].Width, 5.0);                            // width 100
      EXPECT_EQ(shapes[i].Dashes, (std::vector<double>{30, 15}));  // type 2
    }
    EXPECT_EQ(dialog.Read(*form.PreviewBox).text, u"図寸mm \u00D7 2（現在のレイヤグループ）");
    return true;  // closed without OK
  });
  EXPECT_FALSE(saved);
  std::ifstream in(f.Temp(), std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, kHostFile);
  EXPECT_FALSE(std::filesystem::exists(f.Dat()));
}

}  // namespace

namespace {

// A plan as the table's options will make it (fills between rows, caps
// across the ends), drawn directly: what the host's commands would leave
// out is left out, and the order is base, fills, rows, caps.
TEST(DialogPreview, FillsRowsAndCapsAreDrawnAsTheCommandsWouldWriteThem) {
  MultiLinePlan plan;
  PlannedFill fill;
  fill.ColIdx = 3;  // pen 3, green
  fill.Solids.push_back({3, {{{0, 0}, {10, 0}, {0, 10}, {}}}});
  fill.Solids.push_back({4, {{{0, 0}, {0, 0}, {10, 10}, {0, 10}}}});  // two corners meet: a triangle
  fill.Solids.push_back({4, {{{0, 0}, {10, 0}, {0, 0}, {0, 10}}}});   // across a diagonal: nothing
  fill.Solids.push_back({3, {{{0, 0}, {0, 0}, {5, 5}, {}}}});        // no area: nothing
  plan.Fills.push_back(fill);
  PlannedRow row;
  row.Row = 1;
  row.Style = {1, 0, -1};
  row.Pieces.push_back(OffsetLine{{0, 0}, {20, 0}});
  row.Pieces.push_back(OffsetLine{{20, 0}, {20, 0}});             // no length: left out
  row.Pieces.push_back(OffsetArc{{20, 5}, 0.0, 270, 0});          // radius 0: left out
  row.Pieces.push_back(OffsetArc{{20, 5}, 5.0, 270, 0});          // a quarter turn
  plan.Rows.push_back(row);
  PlannedRow cap = row;
  cap.Style = {11, 2, 100};
  cap.Pieces = {OffsetLine{{0, 0}, {0, 10}}};
  plan.Caps.push_back(cap);

  const TPicture p = DrawPreview(plan, PreviewSamplePath(), PreviewHost{}, 590, 150);
  ASSERT_EQ(p.Shapes.size(), 1u + 2u + 2u + 1u);
  EXPECT_EQ(p.Shapes[0].Color, kGrey);
  for (size_t i : {1u, 2u}) {
    EXPECT_TRUE(p.Shapes[i].Filled);
    EXPECT_EQ(p.Shapes[i].Points.size(), 3u);
    EXPECT_EQ(p.Shapes[i].Color, ui::RGBColor(0, 192, 0));
  }
  EXPECT_EQ(p.Shapes[3].Points.size(), 2u);  // the line
  EXPECT_GT(p.Shapes[4].Points.size(), 2u);  // the arc, flattened
  // The flattened arc runs counter-clockwise (y up) from the bottom of its
  // circle to its right: on the screen from lower left to upper right.
  EXPECT_LT(p.Shapes[4].Points.front().x, p.Shapes[4].Points.back().x);
  EXPECT_GT(p.Shapes[4].Points.front().y, p.Shapes[4].Points.back().y);
  EXPECT_EQ(p.Shapes[5].Color, ui::RGBColor(255, 0, 0));
  EXPECT_EQ(p.Shapes[5].Dashes, (std::vector<double>{30, 15}));
  EXPECT_TRUE(AllInBox(p, 590, 150));
}

}  // namespace
