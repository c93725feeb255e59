#include "app/SettingsForm.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Program.h"
#include "app/TableFile.h"
#include "util/Convert.h"

using namespace ui;

namespace {

const char16_t* const kTitle = u"Vemora\uFF0D丸め付マルチライン";
const char16_t* const kTahoma = u"Tahoma";

// The help text beside the table. Lines that do not begin with a diamond
// begin with an ideographic space (U+3000).
const char16_t* const kHelpLines[] = {
    u"\u25C6項目の最初のチェックは",
    u"\u3000作図するか否かを指定",
    u"\u3000線10本まで同時作図可能",
    u"\u3000チェックが\uFF11つもない場合",
    u"\u3000作図されません",
    u"\u25C6間隔値は基準線からの",
    u"\u3000距離で\u3001通常実寸mm",
    u"\u3000図寸mmで入力する場合",
    u"\u3000にはその項目にチェック",
    u"\u3000重複線にならないよう",
    u"\u3000注意して下さい",
    u"\u25C6現在のレイヤグループ",
    u"\u3000\u30FBレイヤに作図します",
    u"\u25C6線幅に-1を指定すると",
    u"\u3000現在の線幅指示",
    u"\u30000\uFF5E30000まで指示可能",
    u"\u3000但し外部変形では",
    u"\u3000最大5000の様子です",
    u"\u3000",
    u"\u25C6ブロック図形内のもの",
    u"\u3000は処理出来ませんので",
    u"\u3000御注意下さい\u3002",
    u"\u3000ブロック編集内で行う",
    u"\u3000場合には\u3001本ソフトを",
    u"\u3000CAD本体のインストール\u30FB",
    u"\u3000フォルダに配置して",
    u"\u3000実行を行う必要がある",
    u"\u3000場合があります\u3002",
};

std::u16string RowName(int32_t row) { return u"LineRow" + IntToText(row); }

// The comment row: the comment field up to the two buttons, which end where
// the field used to (at 377).
constexpr int32_t kFileButtonWidth = 74;
constexpr int32_t kCommentWidth = 313 - 2 * kFileButtonWidth - 4;

// The file dialogs' filters: table files, then all files.
std::vector<TFileFilter> TableFileFilters() {
  const std::u16string pattern = u"*." + std::u16string(kTableFileExtension);
  return {{u"Vemora テーブル", pattern}, {u"すべてのファイル", u"*"}};
}

}  // namespace

SettingsForm::SettingsForm(Settings settings, PreviewHost host)
    : TForm(u"SettingsForm"), settings_(std::move(settings)), host_(std::move(host)) {
  SetBounds(50, 50, kFormWidth,
            kTablePanelHeight + kOptionsStripHeight + kPreviewStripHeight + kButtonPanelHeight);
  SetCaption(kTitle);
  SetColor(clMoneyGreen);
  SetFont(kTahoma, 13);
  SetResizable(false);
  SetMaximizeBox(false);
  SetMinimizeBox(true);

  TablePanel = &Add<TPanel>(u"TablePanel");
  TablePanel->SetAlign(TAlign::Client);
  TablePanel->SetBounds(0, 0, kFormWidth, kTablePanelHeight);
  TablePanel->SetColor(clMoneyGreen);
  TablePanel->SetTabOrder(0);

  StatusLabel = &TablePanel->Add<TLabel>(u"StatusLabel");
  StatusLabel->SetAlign(TAlign::Bottom);
  StatusLabel->SetBounds(1, 317, 604, 16);
  StatusLabel->SetAlignment(TAlignment::Center);
  StatusLabel->SetCaption(u"LabelM");  // the design caption, cleared when the form is shown
  StatusLabel->SetTabStop(false);

  TableTabs = &TablePanel->Add<TTabControl>(u"TableTabs");
  TableTabs->SetBounds(8, 8, 393, 309);
  TableTabs->SetTabOrder(0);
  std::vector<std::u16string> tabs;
  for (int32_t t = 0; t < kTableCount; ++t) {
    tabs.push_back(std::u16string(1, static_cast<char16_t>(u'\u2460' + t)));  // circled 1..20
  }
  TableTabs->SetTabs(std::move(tabs));
  TableTabs->SetTabWidth(26);
  TableTabs->OnChanging = [this](bool& allow) { TabLeaving(allow); };
  TableTabs->OnChange = [this] { TabEntered(); };

  CommentLabel = &TableTabs->Add<TLabel>(u"CommentLabel");
  CommentLabel->SetBounds(4, 28, 42, 16);
  CommentLabel->SetCaption(u"コメント");
  ColumnsLabel = &TableTabs->Add<TLabel>(u"ColumnsLabel");
  ColumnsLabel->SetBounds(24, 48, 173, 16);
  ColumnsLabel->SetCaption(u"間隔\u3000\u3000丸め\uFF32 図寸時ON 色");
  LineTypeLabel = &TableTabs->Add<TLabel>(u"LineTypeLabel");
  LineTypeLabel->SetBounds(248, 48, 30, 16);
  LineTypeLabel->SetCaption(u"線種");
  WidthLabel = &TableTabs->Add<TLabel>(u"WidthLabel");
  WidthLabel->SetBounds(337, 48, 30, 16);
  WidthLabel->SetCaption(u"線幅");
  for (TLabel* l : {CommentLabel, ColumnsLabel, LineTypeLabel, WidthLabel}) l->SetTabStop(false);

  // The comment row: the comment, then the two table-file buttons where
  // the comment used to end. In the focus order they come after the rows,
  // so that Tab still goes from the comment to row 1.
  CommentEdit = &TableTabs->Add<TEdit>(u"CommentEdit");
  CommentEdit->SetBounds(64, 24, kCommentWidth, 24);
  CommentEdit->SetTabOrder(0);
  ExportButton = &TableTabs->Add<TButton>(u"ExportButton");
  ExportButton->SetBounds(64 + kCommentWidth + 2, 24, kFileButtonWidth, 24);
  ExportButton->SetCaption(u"書出し(&E)...");
  ExportButton->SetTabOrder(kRowCount + 1);
  ExportButton->OnClick = [this] { ExportClick(); };
  ImportButton = &TableTabs->Add<TButton>(u"ImportButton");
  ImportButton->SetBounds(64 + kCommentWidth + 4 + kFileButtonWidth, 24, kFileButtonWidth, 24);
  ImportButton->SetCaption(u"読込み(&I)...");
  ImportButton->SetTabOrder(kRowCount + 2);
  ImportButton->OnClick = [this] { ImportClick(); };

  for (int32_t i = 1; i <= kRowCount; ++i) {
    LineRowFrame& frame = TableTabs->Add<LineRowFrame>(RowName(i));
    frame.SetBounds(6, 64 + 24 * (i - 1), 380, 24);
    frame.SetTabOrder(i);
    rows_[static_cast<size_t>(i - 1)] = &frame;
    // Every edit of a row redraws the preview (the comment does not).
    frame.UseBox->OnChange = [this] { UpdatePreview(); };
    frame.DistanceEdit->OnChange = [this] { UpdatePreview(); };
    frame.RadiusEdit->OnChange = [this] { UpdatePreview(); };
    frame.PaperUnitsBox->OnChange = [this] { UpdatePreview(); };
    frame.ColourList->OnChange = [this] { UpdatePreview(); };
    frame.LineTypeList->OnChange = [this] { UpdatePreview(); };
    frame.WidthList->OnChange = [this] { UpdatePreview(); };
  }

  HelpMemo = &TablePanel->Add<TMemo>(u"HelpMemo");
  HelpMemo->SetBounds(407, 8, 198, 309);
  HelpMemo->SetReadOnly(true);
  HelpMemo->SetTabStop(false);
  HelpMemo->SetColor(16051131);
  HelpMemo->SetVerticalScrollBar(true);
  HelpMemo->SetWordWrap(false);
  HelpMemo->SetWantReturns(false);
  HelpMemo->SetTabOrder(1);
  HelpMemo->SetLines(std::vector<std::u16string>(std::begin(kHelpLines), std::end(kHelpLines)));

  ButtonPanel = &Add<TPanel>(u"ButtonPanel");
  ButtonPanel->SetAlign(TAlign::Bottom);
  ButtonPanel->SetBounds(0, ClientHeight() - kButtonPanelHeight, kFormWidth, kButtonPanelHeight);
  ButtonPanel->SetColor(clMoneyGreen);
  ButtonPanel->SetTabOrder(2);

  OkButton = &ButtonPanel->Add<TButton>(u"OkButton");
  OkButton->SetBounds(4, 4, 85, 35);
  OkButton->SetCaption(u"\uFF2F\uFF2B (&Y)");
  OkButton->SetDefault(true);
  OkButton->SetTabOrder(0);
  OkButton->OnClick = [this] { OkClick(); };

  CancelButton = &ButtonPanel->Add<TButton>(u"CancelButton");
  CancelButton->SetBounds(100, 4, 130, 35);
  CancelButton->SetCaption(u"キャンセル (&N)");
  CancelButton->SetCancel(true);
  CancelButton->SetTabOrder(1);
  CancelButton->OnClick = [this] { CancelClick(); };

  // Docked to the bottom after the buttons, so it sits right above them.
  PreviewPanel = &Add<TPanel>(u"PreviewPanel");
  PreviewPanel->SetAlign(TAlign::Bottom);
  PreviewPanel->SetBounds(0, kTablePanelHeight + kOptionsStripHeight, kFormWidth,
                          kPreviewStripHeight);
  PreviewPanel->SetColor(clMoneyGreen);
  PreviewPanel->SetTabOrder(3);
  PreviewPanel->SetTabStop(false);

  PreviewBox = &PreviewPanel->Add<TPaintBox>(u"PreviewBox");
  PreviewBox->SetBounds(8, 4, kFormWidth - 16, kPreviewStripHeight - 8);

  // Docked to the bottom after the preview, so it sits right above it,
  // below the rows; in the focus order it comes between the table and the
  // buttons, where it is seen.
  OptionsPanel = &Add<TPanel>(u"OptionsPanel");
  OptionsPanel->SetAlign(TAlign::Bottom);
  OptionsPanel->SetBounds(0, kTablePanelHeight, kFormWidth, kOptionsStripHeight);
  OptionsPanel->SetColor(clMoneyGreen);
  OptionsPanel->SetTabOrder(1);

  Options = &OptionsPanel->Add<TableOptionsFrame>(u"TableOptions");
  Options->SetBounds(8, 4, 590, kOptionsFrameHeight);
  Options->SetTabOrder(0);
  // Every change of an option redraws the preview, as a row's does.
  for (TComboBox* list : {Options->CapStyleList, Options->CapEndsList, Options->CapRowList,
                          Options->FillRowAList, Options->FillRowBList, Options->FillColourList}) {
    list->OnChange = [this] { UpdatePreview(); };
  }
  Options->CleanRowsBox->OnChange = [this] { UpdatePreview(); };

  OnShow = [this] { FormShown(); };
  OnClose = [this] { FormClosed(); };
}

void SettingsForm::FormShown() {
  SetLeft(settings_.WindowLeft);
  SetTop(settings_.WindowTop);
  StatusLabel->SetCaption(u"");
  showing_table_ = true;  // the preview is drawn once the table is shown
  for (LineRowFrame* row : rows_) row->Initialise();
  Options->Initialise();
  showing_table_ = false;
  TableTabs->SetTabIndex(settings_.TableInUse - 1);
  ShowTable(settings_.TableInUse);
}

TLineTable SettingsForm::EnteredTable() const {
  TLineTable t;
  t.Comment = CommentEdit->Text();
  for (int32_t i = 1; i <= kRowCount; ++i) t.Rows[static_cast<size_t>(i)] = Row(i).EnteredRow();
  t.Options = Options->EnteredOptions();
  return t;
}

MultiLinePlan SettingsForm::PlanShownTable() const {
  return PlanMultiLine(EnteredTable(), PreviewSamplePath(), host_.PaperScale);
}

void SettingsForm::UpdatePreview() {
  if (!Shown() || showing_table_) return;
  PreviewBox->SetPicture(DrawPreview(PlanShownTable(), PreviewSamplePath(), host_,
                                     PreviewBox->Width(), PreviewBox->Height()));
}

void SettingsForm::FormClosed() {
  if (accepted_) {
    settings_.WindowLeft = Left();
    settings_.WindowTop = Top();
  }
}

void SettingsForm::OkClick() {
  settings_.TableInUse = TableTabs->TabIndex() + 1;
  StoreTable(settings_.TableInUse);
  accepted_ = true;
  Close();
}

void SettingsForm::CancelClick() {
  accepted_ = false;
  Close();
}

// The change is never refused.
void SettingsForm::TabLeaving(bool& /*allow*/) { StoreTable(TableTabs->TabIndex() + 1); }

void SettingsForm::TabEntered() { ShowTable(TableTabs->TabIndex() + 1); }

void SettingsForm::StoreTable(int32_t table) {
  if (table < 1 || table > kTableCount) return;
  settings_.Tables[static_cast<size_t>(table)] = EnteredTable();
}

void SettingsForm::ShowTable(int32_t table) {
  if (table < 1 || table > kTableCount) return;
  ShowValues(settings_.Tables[static_cast<size_t>(table)]);
}

void SettingsForm::ShowValues(const TLineTable& t) {
  showing_table_ = true;
  CommentEdit->SetText(t.Comment);
  for (int32_t i = 1; i <= kRowCount; ++i) Row(i).ShowRow(t.Rows[static_cast<size_t>(i)]);
  Options->ShowOptions(t.Options);
  showing_table_ = false;
  UpdatePreview();
}

void SettingsForm::Say(const std::u16string& text) {
  if (ShowMessage(text)) return;
  if (Tell) Tell(text);
}

std::optional<std::u16string> SettingsForm::AskForTableFile(bool save, std::u16string title,
                                                             std::u16string name) {
  TFileDialogRequest ask;
  ask.Kind = save ? TFileDialogRequest::Purpose::Save : TFileDialogRequest::Purpose::Open;
  ask.Title = std::move(title);
  // Where the last table file was, else beside the settings.
  ask.Folder = last_folder_.empty() ? TableFolder : last_folder_;
  ask.FileName = std::move(name);
  ask.Filters = TableFileFilters();
  ask.DefaultExtension = kTableFileExtension;
  const TFileDialogResult answer = ChooseFile(ask);
  if (answer.Result == TFileDialogResult::Outcome::Failed) {
    Say(u"vemora: the file dialog cannot be shown: " + answer.Error);
  }
  if (answer.Result != TFileDialogResult::Outcome::Chosen) return std::nullopt;
  return answer.Path;
}

void SettingsForm::ExportClick() {
  const TLineTable shown = EnteredTable();
  const std::optional<std::u16string> path =
      AskForTableFile(true, u"テーブルの書出し", TableFileNameFor(shown, TableTabs->TabIndex() + 1));
  if (!path) return;
  std::u16string problem;
  if (!WriteTableFile(*path, shown, problem)) {
    Say(u"vemora: the table could not be exported to " + *path + u": " + problem + u".");
    return;
  }
  last_folder_ = FolderOf(*path);
}

void SettingsForm::ImportClick() {
  const std::optional<std::u16string> path = AskForTableFile(false, u"テーブルの読込み", {});
  if (!path) return;
  TLineTable imported;
  std::u16string problem;
  if (!ReadTableFile(*path, imported, problem)) {
    Say(u"vemora: " + *path + u" was not imported: " + problem +
        u". The table shown is left as it was.");
    return;
  }
  last_folder_ = FolderOf(*path);
  // Shown like a table of the settings; it is stored when the tab is left
  // or OK pressed, as an edit would be.
  ShowValues(imported);
}
