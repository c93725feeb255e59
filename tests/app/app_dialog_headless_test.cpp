// The settings dialog driven as a user drives it, through the headless
// binding: the same control-model calls the desktop module makes for
// clicks, typing and keys, without a display; dialog mode then saves or
// leaves the settings file as the user chose.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DialogMode.h"
#include "app/SettingsForm.h"
#include "app_test_util.h"
#include "ui/headless/HeadlessDialog.h"

namespace {

using namespace app_test;
using ui::UserKey;
using ui::headless::HeadlessDialog;

TEST(DialogByTheUser, EditsOnTwoTabsAndEnterSaveBothWhereTheWindowWasMoved) {
  ProgramFolder f;
  std::filesystem::copy_file(DataFile("short.dat"), f.Dat());  // 120, 80, tab 7
  const bool saved = RunDialogMode(f.files, [](ui::TForm& shown) {
    auto& form = static_cast<SettingsForm&>(shown);
    HeadlessDialog dialog(form);
    EXPECT_EQ(dialog.Read(form).left, 120);
    EXPECT_EQ(dialog.Read(*form.TableTabs).index, 6);

    EXPECT_TRUE(dialog.Type(*form.Row(2).WidthList, u"300"));
    EXPECT_TRUE(dialog.Toggle(*form.Row(2).UseBox));
    EXPECT_TRUE(dialog.PickItem(*form.Row(2).ColourList, 26));  // "SXF-17"
    EXPECT_TRUE(dialog.PickTab(*form.TableTabs, 7));            // tab 8
    EXPECT_EQ(dialog.Read(*form.Row(2).WidthList).text, u"-1");  // tab 8 shows its own table
    EXPECT_TRUE(dialog.Type(*form.Row(1).DistanceEdit, u"12.5"));
    EXPECT_TRUE(dialog.Type(*form.Row(1).RadiusEdit, u"-5"));  // stored as 0
    dialog.MoveWindow(200, 150);
    EXPECT_TRUE(dialog.Key(UserKey::Enter));  // from a text field: OK
    EXPECT_TRUE(form.Closed());
    return true;
  });
  EXPECT_TRUE(saved);

  const Settings s = LoadSettings(f.files.settings);
  EXPECT_EQ(s.TableInUse, 8);
  EXPECT_EQ(s.WindowLeft, 200);
  EXPECT_EQ(s.WindowTop, 150);
  EXPECT_EQ(s.Tables[7].Rows[2].LineWid, 300);
  EXPECT_TRUE(s.Tables[7].Rows[2].Use);
  EXPECT_EQ(s.Tables[7].Rows[2].ColIdx, 26);
  EXPECT_EQ(s.Tables[8].Rows[1].Dist, 12.5);
  EXPECT_EQ(s.Tables[8].Rows[1].Rad, 0);
}

TEST(DialogByTheUser, EscapeAndTheCloseBoxLeaveTheSettingsAsTheyWere) {
  for (bool closeBox : {false, true}) {
    ProgramFolder f;
    std::filesystem::copy_file(DataFile("short.dat"), f.Dat());
    const bool saved = RunDialogMode(f.files, [closeBox](ui::TForm& shown) {
      auto& form = static_cast<SettingsForm&>(shown);
      HeadlessDialog dialog(form);
      EXPECT_TRUE(dialog.Toggle(*form.Row(5).UseBox));
      EXPECT_TRUE(dialog.Key(UserKey::Alt, u'l'));  // clean rows
      EXPECT_TRUE(form.Options->CleanRowsBox->Checked());
      EXPECT_TRUE(dialog.PickTab(*form.TableTabs, 1));
      dialog.MoveWindow(300, 300);
      if (closeBox) {
        dialog.CloseBox();
      } else {
        EXPECT_TRUE(dialog.Key(UserKey::Escape));
      }
      EXPECT_TRUE(form.Closed()) << closeBox;
      return true;
    });
    EXPECT_FALSE(saved) << closeBox;
    EXPECT_EQ(ReadBytes(f.Dat()), ReadBytes(DataFile("short.dat"))) << closeBox;
  }
}

}  // namespace
