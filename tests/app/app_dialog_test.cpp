// The settings dialog without a display: opening, the tabs, storing with
// correction, OK and Cancel, the line-row frame's lists, and dialog mode
// over the settings file.
#include <gtest/gtest.h>

#include "app/DialogMode.h"
#include "app/SettingsForm.h"
#include "app_test_util.h"
#include "util/Convert.h"

namespace {

using namespace app_test;

// A dialog shown over settings, as the program opens it.
struct Dialog {
  SettingsForm form;
  // Showing the form here lets each test start from a form already on screen; with no argument it
  // is built from default Settings.
  explicit Dialog(Settings s = {}) : form(std::move(s)) { form.Show(); }
};

// Covers both a form given stored values and one built from defaults, which opens at 50, 50 on the
// first tab.
TEST(Dialog, OpensAtTheStoredPositionOnTheStoredTab) {
  Settings s;
  s.WindowLeft = 120;
  s.WindowTop = 80;
  s.TableInUse = 7;
  s.Tables[7].Comment = u"seventh";
  Dialog d(s);
  EXPECT_EQ(d.form.Left(), 120);
  EXPECT_EQ(d.form.Top(), 80);
  // Tabs count from 0 and tables from 1, so table 7 is tab 6.
  EXPECT_EQ(d.form.TableTabs->TabIndex(), 6);
  EXPECT_EQ(d.form.CommentEdit->Text(), u"seventh");
  EXPECT_EQ(d.form.StatusLabel->Caption(), u"");
  EXPECT_EQ(d.form.Caption(), u"Vemora\uFF0D丸め付マルチライン");
  EXPECT_EQ(d.form.WindowState(), ui::TWindowState::Normal);
  EXPECT_FALSE(d.form.Closed());

  Dialog none;
  EXPECT_EQ(none.form.Left(), 50);
  EXPECT_EQ(none.form.Top(), 50);
  EXPECT_EQ(none.form.TableTabs->TabIndex(), 0);
}

TEST(Dialog, ShowsTheTableOverTheFramesInitialValues) {
  Dialog d;
  LineRowFrame& r = d.form.Row(10);
  // Initialise wrote "0.0"; the table then shows its 0 as "0".
  EXPECT_EQ(r.DistanceEdit->Text(), u"0");
  EXPECT_EQ(r.RadiusEdit->Text(), u"0");
  EXPECT_EQ(r.ColourList->ItemIndex(), 0);
  EXPECT_EQ(r.ColourList->Text(), u"現在線色");
  EXPECT_EQ(r.LineTypeList->Text(), u"現在線種");
  EXPECT_EQ(r.WidthList->Text(), u"-1");
  EXPECT_FALSE(r.UseBox->Checked());
}

TEST(Dialog, FramesHoldTheirListsInOrder) {
  Dialog d;
  for (int row = 1; row <= 10; ++row) {
    LineRowFrame& r = d.form.Row(row);
    // The rows stand 24 apart: row 1 at 64, row 10 at 64 + 24 * 9 = 280.
    EXPECT_EQ(r.Top(), 64 + 24 * (row - 1));
    // One entry for the current colour, eight numbered colours, the auxiliary one and 256 SXF
    // colours make 266, so the valid indexes are 0 to 265.
    ASSERT_EQ(r.ColourList->Items().size(), 266u);
    ASSERT_EQ(r.LineTypeList->Items().size(), 51u);
    ASSERT_EQ(r.WidthList->Items().size(), 26u);
  }
  LineRowFrame& r = d.form.Row(1);
  // The samples sit on the borders between groups, where an entry too many or too few would show.
  // SXF colour n is at index n + 9: 17 at 26, 256 at 265.
  const std::pair<int, const char16_t*> colours[] = {
      {0, u"現在線色"}, {1, u"線色1"}, {8, u"線色8"}, {9, u"補助線色"}, {10, u"SXF/黒色"},
      {18, u"S/濃紫色"}, {25, u"S/暗灰色"}, {26, u"SXF-17"}, {265, u"SXF-256"}};
  for (const auto& [i, text] : colours) EXPECT_EQ(r.ColourList->Items()[i], text) << i;
  // The groups begin at 0, 1, 9, 10, 15 and 19. SXF line type n is at index n + 18, so 17 is at 35
  // and 32 at 50, the last of the 51.
  const std::pair<int, const char16_t*> types[] = {
      {0, u"現在線種"}, {1, u"実線"}, {8, u"二点鎖線2"}, {9, u"補助線種"}, {10, u"ランダム線1"},
      {14, u"ランダム線5"}, {15, u"倍長線種1"}, {18, u"倍長線種4"}, {19, u"SXF/実線"},
      {34, u"(予約)"}, {35, u"SXF-17"}, {50, u"SXF-32"}};
  for (const auto& [i, text] : types) EXPECT_EQ(r.LineTypeList->Items()[i], text) << i;
  // The order matters, not just the set: 50, 70, 100 and 200 each occur twice, once in the run up
  // to 300 and again in the run that starts at 13. A width's text therefore does not identify one
  // list position.
  const std::vector<std::u16string> widths{
      u"-1", u"0",   u"10",  u"20",  u"30", u"40", u"50", u"60", u"70",  u"80",  u"90",  u"100", u"120",
      u"150", u"200", u"250", u"300", u"13", u"18", u"25", u"35", u"50", u"70", u"100", u"140", u"200"};
  EXPECT_EQ(r.WidthList->Items(), widths);
  EXPECT_EQ(d.form.TableTabs->Tabs().size(), 20u);
  EXPECT_EQ(d.form.TableTabs->Tabs()[19], u"\u2473");
}

// Three texts typed into a row, the values they must be stored as, and the radius and width texts
// shown when the tab is selected again. The distance text shown on return is not part of a case.
struct StoreCase {
  const char16_t* dist;
  const char16_t* rad;
  const char16_t* width;
  double storedDist, storedRad;
  int storedWidth;
  const char16_t* shownRad;
  const char16_t* shownWidth;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoreCase. Without it a failing case would be printed as raw bytes; U8 is needed because a char
// stream does not print char16_t strings as text.
void PrintTo(const StoreCase& c, std::ostream* os) {
  *os << "dist [" << app_test::U8(c.dist) << "] rad [" << app_test::U8(c.rad) << "] width ["
      << app_test::U8(c.width) << "]";
}

class StoreTableValidation : public ::testing::TestWithParam<StoreCase> {};

// Leaving a tab is what stores its table, so the switch to tab 2 comes before the stored row is
// read, and the switch back shows what was kept.
TEST_P(StoreTableValidation, StoresCorrectedValuesAndShowsThemOnReturn) {
  const StoreCase& c = GetParam();
  Dialog d;
  LineRowFrame& r = d.form.Row(4);
  r.DistanceEdit->SetText(c.dist);
  r.RadiusEdit->SetText(c.rad);
  r.WidthList->SetText(c.width);
  ASSERT_TRUE(d.form.TableTabs->SelectTab(1));  // leave tab 1: stored
  const TLineRow& row = d.form.EditedSettings().Tables[1].Rows[4];
  EXPECT_EQ(row.Dist, c.storedDist);
  EXPECT_EQ(row.Rad, c.storedRad);
  // -0.0 compares equal to 0, so the equality check above cannot catch a negative zero left by the
  // entry "-0"; the sign bit can.
  EXPECT_FALSE(std::signbit(row.Rad));
  EXPECT_EQ(row.LineWid, c.storedWidth);
  ASSERT_TRUE(d.form.TableTabs->SelectTab(0));  // back: shown as stored
  EXPECT_EQ(r.RadiusEdit->Text(), c.shownRad);
  EXPECT_EQ(r.WidthList->Text(), c.shownWidth);
}

// A distance may be negative, but a radius below 0 becomes 0. A width outside -1 to 30000 becomes
// -1: both -2 and 30001 do, while 30000 is kept. Text that is no number is stored as 0 in all
// three fields.
INSTANTIATE_TEST_SUITE_P(
    Entries, StoreTableValidation,
    ::testing::Values(StoreCase{u"-12.5", u"5", u"300", -12.5, 5, 300, u"5", u"300"},
                      StoreCase{u"1", u"-5", u"30001", 1, 0, -1, u"0", u"-1"},
                      StoreCase{u"word", u"word", u"word", 0, 0, 0, u"0", u"0"},
                      StoreCase{u"0", u"-0", u"-2", 0, 0, -1, u"0", u"-1"},
                      StoreCase{u"3", u"0.5", u"30000", 3, 0.5, 30000, u"0.5", u"30000"},
                      StoreCase{u"2", u"1e-3", u"-1", 2, 0.001, -1, u"0.001", u"-1"}));

TEST(Dialog, ChoosingSxf17StoresIndex26AndAMissingIndexStoresMinusOne) {
  // An index beyond the list, as an edited file may hold, shows no
  // selection and is stored back as -1.
  Settings s;
  // The colour list ends at index 265, so 266 is the first position past it; -7 tries the other
  // side of the line type list.
  s.Tables[2].Rows[1].ColIdx = 266;
  s.Tables[2].Rows[1].LtpIdx = -7;
  Dialog d(s);
  LineRowFrame& r = d.form.Row(1);
  r.ColourList->SetItemIndex(26);
  EXPECT_EQ(r.ColourList->Text(), u"SXF-17");
  ASSERT_TRUE(d.form.TableTabs->SelectTab(1));  // table 1 stored, table 2 shown
  EXPECT_EQ(d.form.EditedSettings().Tables[1].Rows[1].ColIdx, 26);

  // The same row frame serves every table, so r now shows row 1 of table 2.
  EXPECT_EQ(r.ColourList->ItemIndex(), -1);
  EXPECT_EQ(r.LineTypeList->ItemIndex(), -1);
  ASSERT_TRUE(d.form.TableTabs->SelectTab(0));  // table 2 stored
  EXPECT_EQ(d.form.EditedSettings().Tables[2].Rows[1].ColIdx, -1);
  EXPECT_EQ(d.form.EditedSettings().Tables[2].Rows[1].LtpIdx, -1);
}

// Moves between tabs 3 and 8 with edits on each, then presses OK without leaving tab 8, so both
// ways of storing a table are covered.
TEST(Dialog, EditsOfEveryVisitedTabAreKeptAndOkMakesTheShownTabTheOneInUse) {
  Dialog d;
  SettingsForm& f = d.form;
  ASSERT_TRUE(f.TableTabs->SelectTab(2));  // tab 3
  f.CommentEdit->SetText(u"third");
  f.Row(1).UseBox->SetChecked(true);
  f.Row(1).DistanceEdit->SetText(u"12.5");
  ASSERT_TRUE(f.TableTabs->SelectTab(7));  // tab 8
  // The controls are shared by the tabs; empty values here prove that table 8 replaced the texts
  // typed for table 3.
  EXPECT_EQ(f.CommentEdit->Text(), u"");
  EXPECT_EQ(f.Row(1).DistanceEdit->Text(), u"0");
  f.CommentEdit->SetText(u"eighth");
  f.Row(2).PaperUnitsBox->SetChecked(true);
  f.Row(2).LineTypeList->SetItemIndex(50);
  ASSERT_TRUE(f.TableTabs->SelectTab(2));  // back to 3: the edits are there
  EXPECT_EQ(f.CommentEdit->Text(), u"third");
  EXPECT_TRUE(f.Row(1).UseBox->Checked());
  EXPECT_EQ(f.Row(1).DistanceEdit->Text(), u"12.5");
  ASSERT_TRUE(f.TableTabs->SelectTab(7));
  EXPECT_EQ(f.Row(2).LineTypeList->ItemIndex(), 50);
  // No tab switch follows this edit, so only the store done by OK can bring it into the settings.
  f.Row(3).WidthList->SetText(u"140");  // on the tab shown at OK
  f.SetLeft(321);
  f.SetTop(-4);
  f.OkButton->Click();
  EXPECT_TRUE(f.Closed());
  EXPECT_TRUE(f.Accepted());

  const Settings& g = f.EditedSettings();
  // The shown tab has index 7, which is table 8.
  EXPECT_EQ(g.TableInUse, 8);
  EXPECT_EQ(g.WindowLeft, 321);
  EXPECT_EQ(g.WindowTop, -4);
  EXPECT_EQ(g.Tables[3].Comment, u"third");
  EXPECT_TRUE(g.Tables[3].Rows[1].Use);
  EXPECT_EQ(g.Tables[3].Rows[1].Dist, 12.5);
  EXPECT_EQ(g.Tables[8].Comment, u"eighth");
  EXPECT_TRUE(g.Tables[8].Rows[2].PaperF);
  EXPECT_EQ(g.Tables[8].Rows[2].LtpIdx, 50);
  EXPECT_EQ(g.Tables[8].Rows[3].LineWid, 140);
}

TEST(Dialog, CancelAndTheCloseBoxAcceptNothing) {
  for (bool closeBox : {false, true}) {
    Settings s;
    s.WindowLeft = 120;
    Dialog d(s);
    d.form.Row(1).UseBox->SetChecked(true);
    ASSERT_TRUE(d.form.TableTabs->SelectTab(1));  // table 1 stored in the working copy
    d.form.SetLeft(999);
    if (closeBox) {
      d.form.Close();
    } else {
      d.form.CancelButton->Click();
    }
    EXPECT_TRUE(d.form.Closed());
    EXPECT_FALSE(d.form.Accepted());
    // The form was moved to 999, but its position enters the settings only on OK. The table edit
    // is already in the working copy, so Accepted, not an unchanged copy, tells a caller that the
    // dialog was dismissed.
    EXPECT_EQ(d.form.EditedSettings().WindowLeft, 120);
  }
}

TEST(Dialog, HelpTextHasItsTwentyEightLines) {
  Dialog d;
  const auto& lines = d.form.HelpMemo->Lines();
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[18], u"\u3000");
  for (const auto& l : lines) {
    EXPECT_TRUE(l[0] == u'\u25C6' || l[0] == u'\u3000') << U8(l);
  }
  EXPECT_EQ(lines[15], u"\u30000\uFF5E30000まで指示可能");
}

// ---- dialog mode over the settings file ----------------------------------

TEST(DialogMode, OkWithoutEditsRewritesTheWholeFileAndLeavesTheHostFileAlone) {
  ProgramFolder f;
  std::filesystem::copy_file(DataFile("short.dat"), f.Dat());  // 120, 80, tab 7
  const std::string host = CrLf({"lg2", "ly3", "hp1 0 0", "hp2 100 0"});
  WriteBytes(f.Temp(), host);
  bool shown = false;
  // The runner stands in for the display: it gets the form already shown, acts on it and returns
  // true for a dialog that ran. The shown state is noted before the click, since OK closes the
  // form.
  EXPECT_TRUE(RunDialogMode(f.files, [&](ui::TForm& form) {
    shown = form.Shown() && !form.Closed();
    static_cast<SettingsForm&>(form).OkButton->Click();
    return true;
  }));
  EXPECT_TRUE(shown);
  std::vector<std::u16string> lines;
  ASSERT_EQ(platform::ReadTextFile(f.Dat().u16string(), lines), platform::ReadOutcome::Read);
  ASSERT_EQ(lines.size(), 1444u);
  EXPECT_EQ(lines[0], u"120");
  EXPECT_EQ(lines[1], u"80");
  EXPECT_EQ(lines[2], u"7");
  // The byte order mark is checked on the raw bytes because the first line read above comes
  // without it.
  EXPECT_EQ(ReadBytes(f.Dat()).substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(ReadBytes(f.Temp()), host);
  // The exact set of names also proves that saving leaves no extra file behind.
  EXPECT_EQ(f.dir.Entries(), (std::set<std::string>{"JWC_TEMP.TXT", "vemora.dat"}));
}

TEST(DialogMode, CancelTheCloseBoxOrNoDialogWriteNothing) {
  const std::pair<const char*, DialogRunner> runners[] = {
      {"cancel", [](ui::TForm& form) {
         static_cast<SettingsForm&>(form).Row(1).UseBox->SetChecked(true);
         static_cast<SettingsForm&>(form).CancelButton->Click();
         return true;
       }},
      {"close box", [](ui::TForm& form) {
         form.SetLeft(999);
         form.Close();
         return true;
       }},
      {"no dialog", [](ui::TForm&) { return false; }},
  };
  for (const auto& [what, runner] : runners) {
    ProgramFolder f;
    std::filesystem::copy_file(DataFile("short.dat"), f.Dat());
    EXPECT_FALSE(RunDialogMode(f.files, runner)) << what;
    EXPECT_EQ(ReadBytes(f.Dat()), ReadBytes(DataFile("short.dat"))) << what;

    // Starting without a settings file, a dismissed dialog must not create one either.
    ProgramFolder none;
    EXPECT_FALSE(RunDialogMode(none.files, runner)) << what;
    EXPECT_EQ(none.dir.Entries(), std::set<std::string>{}) << what;
  }
}

}  // namespace
