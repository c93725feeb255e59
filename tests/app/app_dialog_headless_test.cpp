// The settings dialog driven as a user drives it, through the headless
// binding: the same control-model calls the desktop module makes for
// clicks, typing and keys, without a display.
#include <gtest/gtest.h>

#include <filesystem>

#include "app_test_util.h"
#include "ui/headless/HeadlessDialog.h"
#include "util/Convert.h"

namespace {

using namespace app_test;
using ui::UserKey;
using ui::headless::HeadlessDialog;

TFrame2& Row(TForm1& f, int row) {
  auto* frame = f.Find<TFrame2>(u"Frame2" + IntToText(row));
  EXPECT_NE(frame, nullptr) << row;
  return *frame;
}

TEST(DialogByTheUser, EditsOnTwoTabsAndEnterSaveBothWhereTheWindowWasMoved) {
  FormInFolder f;
  std::filesystem::copy_file(DataFile("short.dat"), f.Dat());  // 120, 80, tab 7
  f.Make();
  TForm1& form = *f.form;
  form.Show();
  HeadlessDialog dialog(form);
  ASSERT_EQ(dialog.Read(form).left, 120);
  ASSERT_EQ(dialog.Read(*form.TabControl1).index, 6);

  ASSERT_TRUE(dialog.Type(*Row(form, 2).CB3, u"300"));
  ASSERT_TRUE(dialog.Toggle(*Row(form, 2).CH1));
  ASSERT_TRUE(dialog.PickItem(*Row(form, 2).CB1, 26));  // "SXF-17"
  ASSERT_TRUE(dialog.PickTab(*form.TabControl1, 7));    // tab 8
  EXPECT_EQ(dialog.Read(*Row(form, 2).CB3).text, u"-1");  // tab 8 shows its own table
  ASSERT_TRUE(dialog.Type(*Row(form, 1).Edit1, u"12.5"));
  ASSERT_TRUE(dialog.Type(*Row(form, 1).Edit2, u"-5"));  // stored as 0
  dialog.MoveWindow(200, 150);
  EXPECT_TRUE(dialog.Key(UserKey::Enter));  // from a text field: OK
  ASSERT_TRUE(form.Closed());

  TForm1 saved((f.dir / "vemora").u16string(), {});
  saved.DatFile = f.Dat().u16string();
  saved.OpenDatFile();
  EXPECT_EQ(saved.LinN, 8);
  EXPECT_EQ(saved.Fmx, 200);
  EXPECT_EQ(saved.Fmy, 150);
  EXPECT_EQ(saved.LinTbl[7].pa[2].LineWid, 300);
  EXPECT_TRUE(saved.LinTbl[7].pa[2].Use);
  EXPECT_EQ(saved.LinTbl[7].pa[2].ColIdx, 26);
  EXPECT_EQ(saved.LinTbl[8].pa[1].Dist, 12.5);
  EXPECT_EQ(saved.LinTbl[8].pa[1].Rad, 0);
}

TEST(DialogByTheUser, EscapeAndTheCloseBoxLeaveTheSettingsAsTheyWere) {
  for (bool closeBox : {false, true}) {
    FormInFolder f;
    std::filesystem::copy_file(DataFile("short.dat"), f.Dat());
    f.Make();
    TForm1& form = *f.form;
    form.Show();
    HeadlessDialog dialog(form);
    ASSERT_TRUE(dialog.Toggle(*Row(form, 5).CH1));
    ASSERT_TRUE(dialog.PickTab(*form.TabControl1, 1));
    dialog.MoveWindow(300, 300);
    if (closeBox) {
      dialog.CloseBox();
    } else {
      EXPECT_TRUE(dialog.Key(UserKey::Escape));
    }
    EXPECT_TRUE(form.Closed()) << closeBox;
    EXPECT_EQ(ReadBytes(f.Dat()), ReadBytes(DataFile("short.dat"))) << closeBox;
  }
}

}  // namespace
