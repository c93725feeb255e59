// The table options in the settings dialog: their lists and the clean-rows
// box, their place in the shown table (stored and shown with it, like the
// rows), and dialog mode saving them in the options block when the user
// picks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "app/DialogMode.h"
#include "app/SettingsForm.h"
#include "app/SettingsPreview.h"
#include "app_test_util.h"
#include "multiline/CleanOffset.h"
#include "tests/multiline/clean_checker.h"
#include "ui/headless/HeadlessDialog.h"

namespace {

using namespace app_test;
using ui::UserKey;
using ui::headless::HeadlessDialog;

TEST(DialogOptions, ListsHoldTheirItemsInOrder) {
  SettingsForm form{Settings{}};
  form.Show();
  const TableOptionsFrame& o = *form.Options;
  EXPECT_EQ(o.CapStyleList->Items(), (std::vector<std::u16string>{u"なし", u"直線", u"円弧"}));
  EXPECT_EQ(o.CapEndsList->Items(),
            (std::vector<std::u16string>{u"両端", u"始点のみ", u"終点のみ"}));
  for (const ui::TComboBox* rows : {o.CapRowList, o.FillRowAList, o.FillRowBList}) {
    ASSERT_EQ(rows->Items().size(), 11u);
    EXPECT_EQ(rows->Items()[1], u"1");
    EXPECT_EQ(rows->Items()[10], u"10");
  }
  EXPECT_EQ(o.CapRowList->Items()[0], u"先頭の線");
  EXPECT_EQ(o.FillRowAList->Items()[0], u"なし");
  // The fill colour is chosen from the rows' colour list.
  EXPECT_EQ(o.FillColourList->Items(), form.Row(1).ColourList->Items());
  EXPECT_EQ(o.FillColourList->Items().size(), 266u);
  for (const ui::TComboBox* l : {o.CapStyleList, o.CapEndsList, o.CapRowList, o.FillRowAList,
                                 o.FillRowBList, o.FillColourList}) {
    EXPECT_EQ(l->Style(), ui::TComboStyle::DropDownList) << U8(l->Name());
    EXPECT_EQ(l->ItemIndex(), 0) << U8(l->Name());  // every option off
  }
  EXPECT_EQ(o.CleanRowsBox->Caption(), u"ループ除去 (&L)");
  EXPECT_FALSE(o.CleanRowsBox->Checked());
}

TEST(DialogOptions, EachTabKeepsItsOwnOptions) {
  Settings s;
  s.TableInUse = 3;
  s.Tables[3].Options = {CapStyle::Arc, CapEnds::End, 4, 2, 5, 117, true};
  SettingsForm form{s};
  form.Show();
  HeadlessDialog dialog(form);
  const TableOptionsFrame& o = *form.Options;
  EXPECT_EQ(dialog.Read(*o.CapStyleList).text, u"円弧");
  EXPECT_EQ(dialog.Read(*o.CapEndsList).text, u"終点のみ");
  EXPECT_EQ(dialog.Read(*o.FillColourList).index, 117);
  EXPECT_TRUE(dialog.Read(*o.CleanRowsBox).checked);

  EXPECT_TRUE(dialog.PickItem(*o.CapStyleList, 1));  // line
  EXPECT_TRUE(dialog.PickItem(*o.FillRowBList, 0));  // no fill
  EXPECT_TRUE(dialog.PickTab(*form.TableTabs, 7));   // tab 8: its own, all off
  EXPECT_EQ(dialog.Read(*o.CapStyleList).index, 0);
  EXPECT_EQ(dialog.Read(*o.FillRowAList).index, 0);
  EXPECT_FALSE(dialog.Read(*o.CleanRowsBox).checked);
  EXPECT_TRUE(dialog.PickItem(*o.FillRowAList, 1));
  EXPECT_TRUE(dialog.Key(UserKey::Alt, u'l'));  // clean rows on tab 8
  EXPECT_TRUE(dialog.PickTab(*form.TableTabs, 2));  // back to tab 3: as left
  EXPECT_EQ(dialog.Read(*o.CapStyleList).index, 1);
  EXPECT_EQ(dialog.Read(*o.CapRowList).index, 4);
  EXPECT_EQ(dialog.Read(*o.FillRowAList).index, 2);
  EXPECT_EQ(dialog.Read(*o.FillRowBList).index, 0);
  EXPECT_TRUE(dialog.Read(*o.CleanRowsBox).checked);
  EXPECT_TRUE(dialog.Toggle(*o.CleanRowsBox));  // off on tab 3
  EXPECT_TRUE(dialog.PickTab(*form.TableTabs, 7));
  EXPECT_TRUE(dialog.Read(*o.CleanRowsBox).checked);

  const Settings& e = form.EditedSettings();
  EXPECT_EQ(e.Tables[8].Options.FillRowA, 1);
  EXPECT_TRUE(e.Tables[8].Options.CleanRows);
  EXPECT_EQ(e.Tables[3].Options.Cap, CapStyle::Line);
  EXPECT_EQ(e.Tables[3].Options.FillRowB, 0);
  EXPECT_FALSE(e.Tables[3].Options.CleanRows);
}

// The preview follows the options as it follows the rows: a fill is drawn
// as filled shapes under the lines, caps after them.
TEST(DialogOptions, ThePreviewDrawsThePickedOptions) {
  Settings s;
  for (int j : {1, 2}) {
    s.Tables[1].Rows[static_cast<size_t>(j)].Use = true;
    s.Tables[1].Rows[static_cast<size_t>(j)].Dist = j == 1 ? 6 : -6;
  }
  SettingsForm form{s};
  form.Show();
  HeadlessDialog dialog(form);
  auto filled = [&form] {
    size_t n = 0;
    for (const ui::TPaintShape& shape : form.PreviewBox->Picture().Shapes) n += shape.Filled;
    return n;
  };
  const size_t shapesBefore = form.PreviewBox->Picture().Shapes.size();
  EXPECT_EQ(filled(), 0u);
  EXPECT_TRUE(form.PlanShownTable().Caps.empty());

  const TableOptionsFrame& o = *form.Options;
  EXPECT_TRUE(dialog.PickItem(*o.FillRowAList, 1));
  EXPECT_EQ(filled(), 0u);  // one row alone fills nothing
  EXPECT_TRUE(dialog.PickItem(*o.FillRowBList, 2));
  EXPECT_GT(filled(), 0u);
  EXPECT_EQ(form.PlanShownTable().Fills.size(), 1u);
  const size_t shapesWithFill = form.PreviewBox->Picture().Shapes.size();

  EXPECT_TRUE(dialog.PickItem(*o.CapStyleList, 2));  // arcs at both ends
  EXPECT_EQ(form.PlanShownTable().Caps.size(), 1u);
  EXPECT_EQ(form.PreviewBox->Picture().Shapes.size(), shapesWithFill + 2);
  EXPECT_TRUE(dialog.PickItem(*o.CapEndsList, 2));  // the end only
  EXPECT_EQ(form.PreviewBox->Picture().Shapes.size(), shapesWithFill + 1);
  EXPECT_GT(shapesWithFill, shapesBefore);
}

// Ticking clean rows redraws the preview at once, from the shown table with
// clean rows on (the plan drawing mode would make of it): along the sample
// path's tooth, notch and short segment, other rows than before.
TEST(DialogOptions, ThePreviewFollowsTheCleanRowsBox) {
  Settings s;
  s.Tables[1].Rows[1] = TLineRow{true, 5, 2, false, 1, 0, -1};
  s.Tables[1].Rows[2] = TLineRow{true, -5, 0, false, 3, 0, -1};
  SettingsForm form{s};
  form.Show();
  HeadlessDialog dialog(form);
  auto picture = [&form](const TLineTable& table) {
    return DrawPreview(PlanMultiLine(table, PreviewSamplePath(), 1.0), PreviewSamplePath(),
                       PreviewHost{}, form.PreviewBox->Width(), form.PreviewBox->Height());
  };
  TLineTable table = s.Tables[1];
  const ui::TPicture joined = form.PreviewBox->Picture();
  EXPECT_TRUE(joined == picture(table));
  EXPECT_TRUE(dialog.Key(UserKey::Alt, u'l'));
  EXPECT_TRUE(form.Options->CleanRowsBox->Checked());
  table.Options.CleanRows = true;
  EXPECT_TRUE(form.PreviewBox->Picture() == picture(table));
  EXPECT_FALSE(form.PreviewBox->Picture() == joined);
  EXPECT_TRUE(dialog.Key(UserKey::Alt, u'l'));
  EXPECT_TRUE(form.PreviewBox->Picture() == joined);
}

// The nearest point of a row's pieces to the preview's sample path, by
// sampling each piece finely.
double NearestToSample(const std::vector<OffsetPiece>& pieces) {
  const CurvePath sample = PolylinePath(PreviewSamplePath());
  double nearest = HUGE_VAL;
  for (const OffsetPiece& p : pieces) {
    const clean_check::Piece piece = clean_check::FromOffset(p);
    for (int k = 0; k <= 400; ++k) {
      nearest = std::min(nearest, clean_check::DistanceToPath(sample, piece.At(k / 400.0)));
    }
  }
  return nearest;
}

// With the box ticked, no row the preview draws comes closer to the sample
// path than its distance, where the same rows by the join rule do (at the
// tooth, 4 wide, and the notch, at 5 either side).
TEST(DialogOptions, NoCleanRowInThePreviewComesCloserToTheBaseThanItsDistance) {
  Settings s;
  s.Tables[1].Rows[1] = TLineRow{true, 5, 2, false, 1, 0, -1};
  s.Tables[1].Rows[2] = TLineRow{true, -5, 0, false, 3, 0, -1};
  s.Tables[1].Rows[3] = TLineRow{true, 12, 4, false, 5, 0, -1};
  SettingsForm form{s};
  form.Show();
  HeadlessDialog dialog(form);
  double joinedNearest = HUGE_VAL;
  for (const PlannedRow& row : form.PlanShownTable().Rows) {
    joinedNearest = std::min(joinedNearest, NearestToSample(row.Pieces) / std::fabs(row.Distance));
  }
  EXPECT_LT(joinedNearest, 0.5);
  EXPECT_TRUE(dialog.Key(UserKey::Alt, u'l'));
  const MultiLinePlan clean = form.PlanShownTable();
  ASSERT_EQ(clean.Rows.size(), 3u);
  for (const PlannedRow& row : clean.Rows) {
    EXPECT_FALSE(row.Pieces.empty()) << row.Row;
    EXPECT_GE(NearestToSample(row.Pieces), std::fabs(row.Distance) - 1e-9) << row.Row;
  }
}

TEST(DialogOptions, PickedOptionsAreSavedInTheBlockOnOk) {
  ProgramFolder f;
  std::filesystem::copy_file(DataFile("short.dat"), f.Dat());  // 120, 80, tab 7; no block
  const bool saved = RunDialogMode(f.files, [](ui::TForm& shown) {
    auto& form = static_cast<SettingsForm&>(shown);
    HeadlessDialog dialog(form);
    const TableOptionsFrame& o = *form.Options;
    EXPECT_TRUE(dialog.PickItem(*o.CapStyleList, 2));    // arc
    EXPECT_TRUE(dialog.PickItem(*o.CapEndsList, 1));     // the start only
    EXPECT_TRUE(dialog.PickItem(*o.CapRowList, 2));      // like row 2
    EXPECT_TRUE(dialog.PickItem(*o.FillRowAList, 1));
    EXPECT_TRUE(dialog.PickItem(*o.FillRowBList, 3));
    EXPECT_TRUE(dialog.PickItem(*o.FillColourList, 24));  // "S/明灰色"
    EXPECT_TRUE(dialog.Toggle(*o.CleanRowsBox));
    EXPECT_TRUE(dialog.Key(UserKey::Enter));
    return true;
  });
  EXPECT_TRUE(saved);
  std::vector<std::u16string> lines;
  ASSERT_EQ(platform::ReadTextFile(f.Dat().u16string(), lines), platform::ReadOutcome::Read);
  ASSERT_EQ(lines.size(), 1444u);
  EXPECT_EQ(lines[1423], u"vemora-table-options 1");
  EXPECT_EQ(lines[1424 + 6], u"2 1 2 1 3 24 1");  // table 7
  EXPECT_EQ(lines[1424], u"0 0 0 0 0 0 0");
}

}  // namespace
