// The main form without a display: run modes, the dialog's tabs, OK and
// Cancel, and the line-row frame's lists.
#include <gtest/gtest.h>

#include "app_test_util.h"
#include "util/Convert.h"

namespace {

using namespace app_test;
using ui::TCheckBox;
using ui::TComboBox;
using ui::TEdit;

TFrame2& Frame(TForm1& f, int row) {
  auto* frame = f.FindComponent(u"Frame2" + IntToText(row));
  EXPECT_NE(frame, nullptr);
  return *dynamic_cast<TFrame2*>(frame);
}

// ---- run modes -------------------------------------------------------------

struct ModeCase {
  std::vector<std::u16string> args;
  int mode;
};
// Test names show the arguments, not a dump of the case's bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << "args";
  for (const auto& a : c.args) *os << " [" << app_test::U8(a) << "]";
}

class RunModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RunModes, FirstArgumentAloneDecidesAsAWholeString) {
  const ModeCase& c = GetParam();
  FormInFolder f;
  const std::string host = CrLf({"lg2", "ly3", "hp1 0 0", "hp2 100 0"});
  WriteBytes(f.Temp(), host);
  f.Make(c.args);
  f.form->Show();
  EXPECT_EQ(f.form->RunMode, c.mode);
  if (c.mode == 0) {
    EXPECT_FALSE(f.form->Closed());  // the dialog waits for the user
    f.form->Close();
    EXPECT_EQ(ReadBytes(f.Temp()), host);  // dialog mode never writes it
  } else {
    EXPECT_TRUE(f.form->Closed());
    EXPECT_EQ(ReadBytes(f.Temp()), CrLf({"lg2", "ly3"}));  // empty table: layer only
  }
  EXPECT_EQ(f.dir.Entries(), std::set<std::string>{"JWC_TEMP.TXT"});  // no settings written
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RunModes,
    ::testing::Values(ModeCase{{}, 0}, ModeCase{{u"1"}, 1}, ModeCase{{u"2"}, 2},
                      ModeCase{{u"3"}, 0}, ModeCase{{u" 1"}, 0}, ModeCase{{u"01"}, 0},
                      ModeCase{{u"2 "}, 0}, ModeCase{{u""}, 0}, ModeCase{{u"2", u"1"}, 2},
                      ModeCase{{u"1", u"2"}, 1}, ModeCase{{u"x", u"2"}, 0}));

TEST(DrawingMode, WithoutATempFileWritesTheLayerCommandsAndEachRowsAttributes) {
  FormInFolder f;
  f.Make();
  f.form->DatFile = f.Dat().u16string();
  f.form->LinN = 4;
  f.form->LinTbl[4].pa[2].Use = true;
  f.form->LinTbl[4].pa[2].ColIdx = 3;
  ASSERT_TRUE(f.form->SaveDatFile());
  const std::string settings = ReadBytes(f.Dat());

  f.Make({u"2"});
  f.form->Show();
  EXPECT_EQ(ReadBytes(f.Temp()), CrLf({"lg0", "ly0", "lc3", "lt1"}));  // no host encoding: ANSI
  EXPECT_EQ(ReadBytes(f.Dat()), settings);  // drawing mode only reads the settings
  EXPECT_EQ(f.form->JG, nullptr);           // freed on closing
}

TEST(DrawingMode, AnswersInTheHostsEncoding) {
  FormInFolder f;
  WriteBytes(f.Temp(), "\xEF\xBB\xBF" + CrLf({"lgA", "ly1"}));
  f.Make({u"1"});
  f.form->Show();
  EXPECT_EQ(ReadBytes(f.Temp()), "\xEF\xBB\xBF" + CrLf({"lgA", "ly1"}));
}

// ---- the dialog ------------------------------------------------------------

struct Dialog : FormInFolder {
  TForm1& Open() {
    Make();
    form->Show();
    return *form;
  }
};

TEST(Dialog, OpensAtTheStoredPositionOnTheStoredTab) {
  Dialog d;
  std::filesystem::copy_file(DataFile("short.dat"), d.Dat());  // 120, 80, tab 7
  TForm1& f = d.Open();
  EXPECT_EQ(f.Left(), 120);
  EXPECT_EQ(f.Top(), 80);
  EXPECT_EQ(f.TabControl1->TabIndex(), 6);
  EXPECT_EQ(f.LabelM->Caption(), u"");
  EXPECT_EQ(f.WindowState(), ui::TWindowState::Normal);

  Dialog none;
  TForm1& g = none.Open();
  EXPECT_EQ(g.Left(), 50);
  EXPECT_EQ(g.Top(), 50);
  EXPECT_EQ(g.TabControl1->TabIndex(), 0);
}

TEST(Dialog, ShowsTheTableOverTheFramesInitialValues) {
  Dialog d;
  TForm1& f = d.Open();
  TFrame2& r = Frame(f, 10);
  // DataInit wrote "0.0"; the table then shows its 0 as "0".
  EXPECT_EQ(r.Edit1->Text(), u"0");
  EXPECT_EQ(r.Edit2->Text(), u"0");
  EXPECT_EQ(r.CB1->ItemIndex(), 0);
  EXPECT_EQ(r.CB1->Text(), u"現在線色");
  EXPECT_EQ(r.CB2->Text(), u"現在線種");
  EXPECT_EQ(r.CB3->Text(), u"-1");
  EXPECT_FALSE(r.CH1->Checked());
}

TEST(Dialog, FramesHoldTheirListsInOrder) {
  Dialog d;
  TForm1& f = d.Open();
  for (int row = 1; row <= 10; ++row) {
    TFrame2& r = Frame(f, row);
    ASSERT_EQ(r.CB1->Items().size(), 266u);
    ASSERT_EQ(r.CB2->Items().size(), 51u);
    ASSERT_EQ(r.CB3->Items().size(), 26u);
  }
  TFrame2& r = Frame(f, 1);
  const std::pair<int, const char16_t*> colours[] = {
      {0, u"現在線色"}, {1, u"線色1"}, {8, u"線色8"}, {9, u"補助線色"}, {10, u"SXF/黒色"},
      {18, u"S/濃紫色"}, {25, u"S/暗灰色"}, {26, u"SXF-17"}, {265, u"SXF-256"}};
  for (const auto& [i, text] : colours) EXPECT_EQ(r.CB1->Items()[i], text) << i;
  const std::pair<int, const char16_t*> types[] = {
      {0, u"現在線種"}, {1, u"実線"}, {8, u"二点鎖線2"}, {9, u"補助線種"}, {10, u"ランダム線1"},
      {14, u"ランダム線5"}, {15, u"倍長線種1"}, {18, u"倍長線種4"}, {19, u"SXF/実線"},
      {34, u"(予約)"}, {35, u"SXF-17"}, {50, u"SXF-32"}};
  for (const auto& [i, text] : types) EXPECT_EQ(r.CB2->Items()[i], text) << i;
  const std::vector<std::u16string> widths{
      u"-1", u"0",   u"10",  u"20",  u"30", u"40", u"50", u"60", u"70",  u"80",  u"90",  u"100", u"120",
      u"150", u"200", u"250", u"300", u"13", u"18", u"25", u"35", u"50", u"70", u"100", u"140", u"200"};
  EXPECT_EQ(r.CB3->Items(), widths);
}

struct StoreCase {
  const char16_t* dist;
  const char16_t* rad;
  const char16_t* width;
  double storedDist, storedRad;
  int storedWidth;
  const char16_t* shownRad;
  const char16_t* shownWidth;
};
void PrintTo(const StoreCase& c, std::ostream* os) {
  *os << "dist [" << app_test::U8(c.dist) << "] rad [" << app_test::U8(c.rad) << "] width ["
      << app_test::U8(c.width) << "]";
}

class StoreTabValidation : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreTabValidation, StoresCorrectedValuesAndShowsThemOnReturn) {
  const StoreCase& c = GetParam();
  Dialog d;
  TForm1& f = d.Open();
  TFrame2& r = Frame(f, 4);
  r.Edit1->SetText(c.dist);
  r.Edit2->SetText(c.rad);
  r.CB3->SetText(c.width);
  ASSERT_TRUE(f.TabControl1->SelectTab(1));  // leave tab 1: stored
  const TLineRow& row = f.LinTbl[1].pa[4];
  EXPECT_EQ(row.Dist, c.storedDist);
  EXPECT_EQ(row.Rad, c.storedRad);
  EXPECT_FALSE(std::signbit(row.Rad));
  EXPECT_EQ(row.LineWid, c.storedWidth);
  ASSERT_TRUE(f.TabControl1->SelectTab(0));  // back: shown as stored
  EXPECT_EQ(r.Edit2->Text(), c.shownRad);
  EXPECT_EQ(r.CB3->Text(), c.shownWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StoreTabValidation,
    ::testing::Values(StoreCase{u"-12.5", u"5", u"300", -12.5, 5, 300, u"5", u"300"},
                      StoreCase{u"1", u"-5", u"30001", 1, 0, -1, u"0", u"-1"},
                      StoreCase{u"word", u"word", u"word", 0, 0, 0, u"0", u"0"},
                      StoreCase{u"0", u"-0", u"-2", 0, 0, -1, u"0", u"-1"},
                      StoreCase{u"3", u"0.5", u"30000", 3, 0.5, 30000, u"0.5", u"30000"},
                      StoreCase{u"2", u"1e-3", u"-1", 2, 0.001, -1, u"0.001", u"-1"}));

TEST(Dialog, ChoosingSxf17StoresIndex26AndAMissingIndexStoresMinusOne) {
  Dialog d;
  TForm1& f = d.Open();
  TFrame2& r = Frame(f, 1);
  r.CB1->SetItemIndex(26);
  EXPECT_EQ(r.CB1->Text(), u"SXF-17");
  f.StoreTab(1);
  EXPECT_EQ(f.LinTbl[1].pa[1].ColIdx, 26);

  // An index beyond the list, as an edited file may hold, shows no
  // selection and is stored back as -1.
  f.LinTbl[2].pa[1].ColIdx = 266;
  f.LinTbl[2].pa[1].LtpIdx = -7;
  f.ShowTab(2);
  EXPECT_EQ(r.CB1->ItemIndex(), -1);
  EXPECT_EQ(r.CB2->ItemIndex(), -1);
  f.StoreTab(2);
  EXPECT_EQ(f.LinTbl[2].pa[1].ColIdx, -1);
  EXPECT_EQ(f.LinTbl[2].pa[1].LtpIdx, -1);
}

TEST(Dialog, EditsOfEveryVisitedTabAreKeptAndOkMakesTheShownTabTheOneInUse) {
  Dialog d;
  TForm1& f = d.Open();
  ASSERT_TRUE(f.TabControl1->SelectTab(2));  // tab 3
  f.EditC->SetText(u"third");
  Frame(f, 1).CH1->SetChecked(true);
  Frame(f, 1).Edit1->SetText(u"12.5");
  ASSERT_TRUE(f.TabControl1->SelectTab(7));  // tab 8
  EXPECT_EQ(f.EditC->Text(), u"");
  EXPECT_EQ(Frame(f, 1).Edit1->Text(), u"0");
  f.EditC->SetText(u"eighth");
  Frame(f, 2).CH2->SetChecked(true);
  Frame(f, 2).CB2->SetItemIndex(50);
  ASSERT_TRUE(f.TabControl1->SelectTab(2));  // back to 3: the edits are there
  EXPECT_EQ(f.EditC->Text(), u"third");
  EXPECT_TRUE(Frame(f, 1).CH1->Checked());
  EXPECT_EQ(Frame(f, 1).Edit1->Text(), u"12.5");
  ASSERT_TRUE(f.TabControl1->SelectTab(7));
  EXPECT_EQ(Frame(f, 2).CB2->ItemIndex(), 50);
  f.SetLeft(321);
  f.SetTop(-4);
  f.Button1->Click();
  EXPECT_TRUE(f.Closed());

  TForm1 g((d.dir / "vemora").u16string(), {});
  g.DatFile = d.Dat().u16string();
  g.OpenDatFile();
  EXPECT_EQ(g.LinN, 8);
  EXPECT_EQ(g.Fmx, 321);
  EXPECT_EQ(g.Fmy, -4);
  EXPECT_EQ(g.LinTbl[3].Comment, u"third");
  EXPECT_TRUE(g.LinTbl[3].pa[1].Use);
  EXPECT_EQ(g.LinTbl[3].pa[1].Dist, 12.5);
  EXPECT_EQ(g.LinTbl[8].Comment, u"eighth");
  EXPECT_TRUE(g.LinTbl[8].pa[2].PaperF);
  EXPECT_EQ(g.LinTbl[8].pa[2].LtpIdx, 50);
}

TEST(Dialog, OkWithoutEditsRewritesTheWholeFile) {
  Dialog d;
  std::filesystem::copy_file(DataFile("short.dat"), d.Dat());
  TForm1& f = d.Open();
  f.Button1->Click();
  std::vector<std::u16string> lines;
  ASSERT_TRUE(platform::ReadTextFile(d.Dat().u16string(), lines));
  ASSERT_EQ(lines.size(), 1423u);
  EXPECT_EQ(lines[0], u"120");
  EXPECT_EQ(lines[1], u"80");
  EXPECT_EQ(lines[2], u"7");
  EXPECT_EQ(ReadBytes(d.Dat()).substr(0, 3), "\xEF\xBB\xBF");
}

TEST(Dialog, CancelAndTheCloseBoxWriteNothing) {
  for (int how = 0; how < 2; ++how) {
    Dialog d;
    std::filesystem::copy_file(DataFile("short.dat"), d.Dat());
    TForm1& f = d.Open();
    Frame(f, 1).CH1->SetChecked(true);
    ASSERT_TRUE(f.TabControl1->SelectTab(0));
    f.SetLeft(999);
    if (how == 0) {
      f.Button2->Click();
    } else {
      f.Close();
    }
    EXPECT_TRUE(f.Closed());
    EXPECT_EQ(ReadBytes(d.Dat()), ReadBytes(DataFile("short.dat")));
    EXPECT_EQ(f.JG, nullptr);
  }
  Dialog none;
  none.Open().Button2->Click();
  EXPECT_EQ(none.dir.Entries(), std::set<std::string>{});
}

TEST(Dialog, ControlsAreFoundByNameWithinTheirFrame) {
  Dialog d;
  TForm1& f = d.Open();
  for (int row = 1; row <= 10; ++row) {
    auto* frame = f.Find<ui::TFrame>(u"Frame2" + IntToText(row));
    ASSERT_NE(frame, nullptr) << row;
    EXPECT_EQ(frame->Top(), 64 + 24 * (row - 1));
    EXPECT_NE(frame->Find<TCheckBox>(u"CH1"), nullptr);
    EXPECT_NE(frame->Find<TEdit>(u"Edit1"), nullptr);
    EXPECT_NE(frame->Find<TEdit>(u"Edit2"), nullptr);
    EXPECT_NE(frame->Find<TCheckBox>(u"CH2"), nullptr);
    EXPECT_NE(frame->Find<TComboBox>(u"CB1"), nullptr);
    EXPECT_NE(frame->Find<TComboBox>(u"CB2"), nullptr);
    EXPECT_NE(frame->Find<TComboBox>(u"CB3"), nullptr);
  }
  EXPECT_EQ(f.FindComponent(u"Frame211"), nullptr);
  EXPECT_EQ(f.FindComponent(u"CH1"), nullptr);  // a frame's controls are its own
  EXPECT_EQ(f.Find<TEdit>(u"EditC"), f.EditC);
  EXPECT_EQ(f.TabControl1->Tabs().size(), 20u);
  EXPECT_EQ(f.TabControl1->Tabs()[19], u"\u2473");
}

TEST(Dialog, HelpTextHasItsTwentyEightLines) {
  Dialog d;
  const auto& lines = d.Open().Memo1->Lines();
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[18], u"\u3000");
  for (const auto& l : lines) {
    EXPECT_TRUE(l[0] == u'\u25C6' || l[0] == u'\u3000') << U8(l);
  }
  EXPECT_EQ(lines[15], u"\u30000\uFF5E30000まで指示可能");
}

}  // namespace

namespace {

TEST(Shell, SettingsFileIsTheExecutablesNameWithDat) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"/opt/tools/vemora", u"/opt/tools/vemora.dat"},
      {u"/opt/v1.2/vemora", u"/opt/v1.2/vemora.dat"},
      {u"/opt/tools/vemora.exe", u"/opt/tools/vemora.dat"},
      {u"/opt/tools/vemora.a.b", u"/opt/tools/vemora.a.dat"}};
  for (const auto& [exe, dat] : cases) {
    TForm1 f(exe, {});
    f.Show();
    EXPECT_EQ(f.DatFile, dat);
    f.Close();
  }
}

}  // namespace
