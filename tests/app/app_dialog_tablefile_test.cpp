// The dialog's table-file buttons driven as a user drives them, through the
// headless binding, its file dialogs answered by script: a table exported
// from one tab and imported into another, the file dialogs asked, files
// that are refused and what the user is told, over the dialog or, without
// a window, elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/DialogMode.h"
#include "app/SettingsForm.h"
#include "app/TableFile.h"
#include "app_test_util.h"
#include "ui/headless/HeadlessDialog.h"

namespace {

using namespace app_test;
using ui::TFileDialogRequest;
using ui::TFileDialogResult;
using ui::UserKey;
using ui::headless::HeadlessDialog;

TFileDialogResult Chosen(const fs::path& p) {
  return {TFileDialogResult::Outcome::Chosen, p.u16string(), {}};
}

// Settings with tables 3 and 5 holding values of every kind.
Settings TwoTables() {
  Settings s;
  s.TableInUse = 3;
  TLineTable& t = s.Tables[3];
  t.Comment = u"外壁 200";
  t.Rows[1] = {true, 100, 0, false, 1, 1, -1};
  t.Rows[2] = {true, -100, 12.5, true, 265, 50, 30000};
  t.Rows[9] = {false, 0.001, 1e-5, true, 26, 19, 50};
  t.Rows[10] = {true, -0.5, 2.5, false, -1, -1, 0};  // lists without a choice
  t.Options = {CapStyle::Arc, CapEnds::Start, 2, 1, 2, 265, true};
  s.Tables[5].Comment = u"fifth";
  s.Tables[5].Rows[4] = {true, 7, 1, false, 3, 4, 5};
  s.Tables[5].Options.Cap = CapStyle::Line;
  return s;
}

// Everything a file dialog was asked, and the answers given in turn.
struct Script {
  std::vector<TFileDialogRequest> asked;
  std::vector<TFileDialogResult> answers;
  HeadlessDialog::FileDialogScript Answer() {
    return [this](const TFileDialogRequest& r) {
      asked.push_back(r);
      TFileDialogResult a = answers.at(asked.size() - 1);
      return a;
    };
  }
};

// The end-to-end road: table 3 exported with Alt+E, imported into tab 5
// with Alt+I, OK: table 5 is saved equal to table 3, field for field, and
// every other table as it was.
TEST(DialogTableFile, ExportedFromOneTabImportedIntoAnotherAndSavedByOk) {
  ProgramFolder f;
  const Settings before = TwoTables();
  ASSERT_TRUE(SaveSettings(f.files.settings, before));
  const fs::path file = f.dir / "wall.vtbl";
  Script script;
  script.answers = {Chosen(file), Chosen(file)};
  std::vector<std::u16string> told;
  const bool saved = RunDialogMode(
      f.files,
      [&](ui::TForm& shown) {
        auto& form = static_cast<SettingsForm&>(shown);
        HeadlessDialog dialog(form);
        dialog.AnswerFileDialogs(script.Answer());
        EXPECT_TRUE(dialog.Key(UserKey::Alt, u'e'));
        EXPECT_TRUE(fs::exists(file));
        EXPECT_TRUE(dialog.Key(UserKey::CtrlTab));
        EXPECT_TRUE(dialog.Key(UserKey::CtrlTab));  // tab 5
        EXPECT_EQ(dialog.Read(*form.CommentEdit).text, u"fifth");
        EXPECT_TRUE(dialog.Key(UserKey::Alt, u'i'));
        EXPECT_EQ(dialog.Read(*form.CommentEdit).text, u"外壁 200");
        EXPECT_EQ(dialog.Read(*form.Row(2).ColourList).index, 265);
        EXPECT_EQ(dialog.Read(*form.Options->CapStyleList).index, 2);
        EXPECT_TRUE(dialog.Read(*form.Options->CleanRowsBox).checked);
        EXPECT_TRUE(dialog.Key(UserKey::Alt, u'y'));
        EXPECT_TRUE(dialog.Messages().empty()) << U8(dialog.Messages().front());
        return true;
      },
      [&](std::u16string_view text) { told.emplace_back(text); });
  EXPECT_TRUE(saved);
  EXPECT_TRUE(told.empty()) << U8(told.front());

  const Settings after = LoadSettings(f.files.settings);
  EXPECT_EQ(after.TableInUse, 5);
  EXPECT_TRUE(after.Tables[5] == before.Tables[3]);
  for (int t = 1; t <= kTableCount; ++t) {
    if (t != 5) {
      EXPECT_TRUE(after.Tables[t] == before.Tables[t]) << t;
    }
  }

  // What the file dialogs were asked: saving the table's comment as a name
  // in the settings file's folder; opening where the export went.
  ASSERT_EQ(script.asked.size(), 2u);
  const TFileDialogRequest& save = script.asked[0];
  EXPECT_EQ(save.Kind, TFileDialogRequest::Purpose::Save);
  EXPECT_EQ(save.Title, u"テーブルの書出し");
  EXPECT_EQ(save.Folder, FolderOf(f.files.settings));
  EXPECT_EQ(save.FileName, u"外壁 200.vtbl");
  EXPECT_EQ(save.DefaultExtension, u"vtbl");
  ASSERT_EQ(save.Filters.size(), 2u);
  EXPECT_EQ(save.Filters[0].Pattern, u"*.vtbl");
  EXPECT_EQ(save.Filters[1].Pattern, u"*");
  const TFileDialogRequest& open = script.asked[1];
  EXPECT_EQ(open.Kind, TFileDialogRequest::Purpose::Open);
  EXPECT_EQ(open.Title, u"テーブルの読込み");
  EXPECT_EQ(open.Folder, FolderOf(file.u16string()));
}

// Back into the same table: the edits made after the export are undone by
// the import, and Cancel then keeps the settings file as it was.
TEST(DialogTableFile, ImportIntoTheSameTableUndoesLaterEditsAndCancelDropsIt) {
  ProgramFolder f;
  ASSERT_TRUE(SaveSettings(f.files.settings, TwoTables()));
  const std::string bytes = ReadBytes(f.Dat());
  const fs::path file = f.dir / "t3.vtbl";
  Script script;
  script.answers = {Chosen(file), Chosen(file)};
  Settings edited;
  RunDialogMode(
      f.files,
      [&](ui::TForm& shown) {
        auto& form = static_cast<SettingsForm&>(shown);
        HeadlessDialog dialog(form);
        dialog.AnswerFileDialogs(script.Answer());
        EXPECT_TRUE(dialog.Press(*form.ExportButton));
        EXPECT_TRUE(dialog.Type(*form.CommentEdit, u"changed"));
        EXPECT_TRUE(dialog.Type(*form.Row(2).RadiusEdit, u"99"));
        EXPECT_TRUE(dialog.PickItem(*form.Options->CapStyleList, 0));
        EXPECT_TRUE(dialog.Press(*form.ImportButton));
        EXPECT_TRUE(dialog.PickTab(*form.TableTabs, 0));  // table 3 stored
        edited = form.EditedSettings();
        EXPECT_TRUE(dialog.Key(UserKey::Escape));
        return true;
      },
      [](std::u16string_view) {});
  EXPECT_TRUE(edited.Tables[3] == TwoTables().Tables[3]);
  EXPECT_EQ(ReadBytes(f.Dat()), bytes);
}

// The file holds the table as OK would store it: a radius typed as -5 is 0,
// a width of 30001 is -1.
TEST(DialogTableFile, ExportWritesTheTableAsOkWouldStoreIt) {
  ScratchDir dir;
  SettingsForm form{Settings{}};
  form.Show();
  HeadlessDialog dialog(form);
  std::u16string proposed;
  dialog.AnswerFileDialogs([&](const TFileDialogRequest& r) {
    proposed = r.FileName;
    return Chosen(dir / "x.vtbl");
  });
  ASSERT_TRUE(dialog.Type(*form.Row(1).RadiusEdit, u"-5"));
  ASSERT_TRUE(dialog.Type(*form.Row(1).DistanceEdit, u"12.5"));
  ASSERT_TRUE(dialog.Type(*form.Row(1).WidthList, u"30001"));
  ASSERT_TRUE(dialog.Press(*form.ExportButton));
  TLineTable t;
  std::u16string problem;
  ASSERT_TRUE(ReadTableFile((dir / "x.vtbl").u16string(), t, problem)) << U8(problem);
  EXPECT_TRUE(t.Rows[1] == (TLineRow{false, 12.5, 0, false, 0, 0, -1}));
  EXPECT_EQ(proposed, u"table1.vtbl");  // no comment: named after the tab
}

// A file that is refused is told, naming it and what is wrong, in a message
// the binding shows over the dialog (not through Tell), and the shown
// table, its preview and the settings stay as they were; a cancelled dialog
// does nothing and says nothing; a dialog that cannot be shown is told.
TEST(DialogTableFile, RefusedFilesAndCancelledDialogsChangeNothing) {
  ScratchDir dir;
  WriteBytes(dir / "bad.vtbl", "\xEF\xBB\xBFvemora-table 2\r\n");
  WriteBytes(dir / "notes.txt", "keep me\r\n");
  const std::pair<TFileDialogResult, std::string> cases[] = {
      {Chosen(dir / "bad.vtbl"),
       "vemora: " + (dir / "bad.vtbl").string() +
           " was not imported: it is a table file of version 2, which this program does not "
           "read (it reads version 1). The table shown is left as it was."},
      {Chosen(dir / "gone.vtbl"), "vemora: " + (dir / "gone.vtbl").string() +
                                      " was not imported: there is no such file. The table "
                                      "shown is left as it was."},
      {TFileDialogResult{}, ""},
      {TFileDialogResult{TFileDialogResult::Outcome::Failed, {}, u"no display"},
       "vemora: the file dialog cannot be shown: no display"},
  };
  for (const auto& [answer, message] : cases) {
    SettingsForm form{TwoTables()};
    std::vector<std::u16string> told;
    form.Tell = [&](std::u16string_view text) { told.emplace_back(text); };
    form.Show();
    HeadlessDialog dialog(form);
    dialog.AnswerFileDialogs([&answer = answer](const TFileDialogRequest&) { return answer; });
    const ui::TPicture preview = form.PreviewBox->Picture();
    ASSERT_TRUE(dialog.Key(UserKey::Alt, u'i'));
    const std::vector<std::u16string>& shown = dialog.Messages();
    EXPECT_EQ(shown.empty() ? std::string() : U8(shown[0]), message);
    EXPECT_LE(shown.size(), 1u);
    EXPECT_TRUE(told.empty()) << U8(told.front());
    EXPECT_EQ(form.CommentEdit->Text(), u"外壁 200");
    EXPECT_EQ(form.Row(2).RadiusEdit->Text(), u"12.5");
    EXPECT_TRUE(form.PreviewBox->Picture() == preview);
    ASSERT_TRUE(dialog.PickTab(*form.TableTabs, 0));
    EXPECT_TRUE(form.EditedSettings().Tables[3] == TwoTables().Tables[3]);
  }
  // Export onto a file that is no table file: told, the file kept.
  SettingsForm form{TwoTables()};
  std::vector<std::u16string> told;
  form.Tell = [&](std::u16string_view text) { told.emplace_back(text); };
  form.Show();
  HeadlessDialog dialog(form);
  dialog.AnswerFileDialogs([&](const TFileDialogRequest&) { return Chosen(dir / "notes.txt"); });
  ASSERT_TRUE(dialog.Key(UserKey::Alt, u'e'));
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(U8(dialog.Messages()[0]), "vemora: the table could not be exported to " +
                                          (dir / "notes.txt").string() +
                                          ": a file that is not a table file is there; it is left as it is.");
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(ReadBytes(dir / "notes.txt"), "keep me\r\n");
}

// The whole road of a refused import: the dialog's binding shows the
// message while the dialog is up, and the program's sink (the system's
// message in the program) hears nothing; OK then saves the table as it
// was. Without a window to show it in, before the binding comes and after
// it has gone, the form tells through Tell instead.
TEST(DialogTableFile, ARefusedImportIsShownOverTheDialogAndToldElsewhereWithoutOne) {
  ProgramFolder f;
  const Settings before = TwoTables();
  ASSERT_TRUE(SaveSettings(f.files.settings, before));
  WriteBytes(f.dir / "bad.vtbl", "\xEF\xBB\xBFvemora-table 1\r\nonly a comment\r\n");
  std::vector<std::u16string> told, shown;
  const bool saved = RunDialogMode(
      f.files,
      [&](ui::TForm& form) {
        auto& settings = static_cast<SettingsForm&>(form);
        HeadlessDialog dialog(settings);
        dialog.AnswerFileDialogs([&](const TFileDialogRequest&) { return Chosen(f.dir / "bad.vtbl"); });
        EXPECT_TRUE(dialog.Key(UserKey::Alt, u'i'));
        shown = dialog.Messages();
        EXPECT_EQ(dialog.Read(*settings.CommentEdit).text, u"外壁 200");
        EXPECT_TRUE(dialog.Key(UserKey::Alt, u'y'));  // OK
        return true;
      },
      [&](std::u16string_view text) { told.emplace_back(text); });
  EXPECT_TRUE(saved);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(u"bad.vtbl was not imported: "), std::u16string::npos) << U8(shown[0]);
  EXPECT_TRUE(told.empty()) << U8(told.front());
  EXPECT_TRUE(LoadSettings(f.files.settings).Tables[3] == before.Tables[3]);

  SettingsForm form{TwoTables()};
  told.clear();
  form.Tell = [&](std::u16string_view text) { told.emplace_back(text); };
  form.Show();
  const std::string no_window = "vemora: the file dialog cannot be shown: no window shows the form";
  form.ImportButton->Click();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(U8(told[0]), no_window);
  {
    HeadlessDialog dialog(form);
    dialog.AnswerFileDialogs([&](const TFileDialogRequest&) { return Chosen(f.dir / "bad.vtbl"); });
    ASSERT_TRUE(dialog.Press(*form.ImportButton));
    EXPECT_EQ(dialog.Messages().size(), 1u);
  }
  EXPECT_EQ(told.size(), 1u);
  form.ImportButton->Click();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(U8(told[1]), no_window);
}

// The preview follows an import at once: it shows what the imported table
// draws, as if that table were shown from the settings.
TEST(DialogTableFile, ThePreviewFollowsAnImportAtOnce) {
  ScratchDir dir;
  const Settings s = TwoTables();
  std::u16string problem;
  ASSERT_TRUE(WriteTableFile((dir / "t.vtbl").u16string(), s.Tables[3], problem));
  Settings other = s;
  other.TableInUse = 5;
  SettingsForm form{other};
  form.Show();
  HeadlessDialog dialog(form);
  const ui::TPicture fifth = form.PreviewBox->Picture();
  dialog.AnswerFileDialogs([&](const TFileDialogRequest&) { return Chosen(dir / "t.vtbl"); });
  ASSERT_TRUE(dialog.Press(*form.ImportButton));
  SettingsForm third{s};
  third.Show();
  EXPECT_FALSE(form.PreviewBox->Picture() == fifth);
  EXPECT_TRUE(dialog.Read(*form.PreviewBox).shapes == third.PreviewBox->Picture().Shapes);
}

}  // namespace
