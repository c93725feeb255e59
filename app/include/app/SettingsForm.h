// The settings dialog: twenty preset tables edited one at a time under a
// row of tabs, a comment and ten line rows per table, help text beside it,
// OK and Cancel below.
//
// The form works on a copy of the settings. Leaving a tab stores its table
// (rows and options) from the controls (corrected, see LineRowFrame::EnteredRow), entering one
// shows its table. OK stores the shown table, makes it the table in use and
// closes; on closing after OK the window position goes into the settings
// too. Cancel and the close box close without accepting anything. Who
// opened the dialog saves EditedSettings() when Accepted().
//
// Below the rows a strip holds the shown table's options (end caps, a fill
// and clean rows, app/TableOptionsFrame.h), and below it a preview shows
// what the shown table draws (app/SettingsPreview.h), redrawn on every edit
// of a row or an option and on every tab switch, from the table as OK would
// store it.
//
// Beside the comment, 書出し exports the shown table, as OK would store it,
// into a table file (app/TableFile.h) the user names in the system's save
// dialog; 読込み shows the table of a table file the user picks in place of
// the shown one's comment, rows and options, stored like an edit when the
// tab is left or OK pressed (Cancel drops it). A file that cannot be
// written or read is told, and changes nothing: in a message over the
// dialog's window (ui::TForm::ShowMessage), or through Tell when no window
// shows the form.
//
// The controls are plain objects (ui/Controls.h); a toolkit binding
// shows them (ui/DialogModule.h), tests drive them directly.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/LineRowFrame.h"
#include "app/Settings.h"
#include "app/SettingsPreview.h"
#include "app/TableOptionsFrame.h"
#include "multiline/MultiLinePlan.h"
#include "ui/Controls.h"

// Layout: the table panel and the button panel of the original dialog,
// and between them the preview strip, full width, docked to the bottom
// above the buttons. The window is as much taller as the strip is high.
constexpr int32_t kTablePanelHeight = 334;
constexpr int32_t kButtonPanelHeight = 41;
constexpr int32_t kPreviewStripHeight = 158;
constexpr int32_t kFormWidth = 606;
// The strip of the table options, between the rows and the preview: the
// options frame (two lines) with a margin of 4 above and below.
constexpr int32_t kOptionsStripHeight = 4 + kOptionsFrameHeight + 4;

class SettingsForm : public ui::TForm {
 public:
  // host: what the preview takes from the host's file (its default: no file).
  explicit SettingsForm(Settings settings, PreviewHost host = {});

  // True once OK closed the form.
  bool Accepted() const { return accepted_; }
  // The settings with every table stored so far; after OK also the table in
  // use and the window position.
  const Settings& EditedSettings() const { return settings_; }

  // Where the file dialogs first open (the settings file's folder); later
  // they open where the last table file was.
  std::u16string TableFolder;
  // Hears what the user should be told (a table file that could not be
  // exported or imported, a file dialog that could not be shown) when no
  // window shows the form to show it in a message of its own.
  std::function<void(std::u16string_view)> Tell;

  // The frame of row 1..10.
  LineRowFrame& Row(int32_t row) const { return *rows_[static_cast<size_t>(row - 1)]; }

  ui::TPanel* TablePanel;
  ui::TPanel* ButtonPanel;
  ui::TButton* OkButton;
  ui::TButton* CancelButton;
  ui::TLabel* StatusLabel;
  ui::TTabControl* TableTabs;  // tab i shows table i + 1
  ui::TLabel* CommentLabel;
  ui::TLabel* ColumnsLabel;    // heading of distance, radius, paper size and colour
  ui::TLabel* LineTypeLabel;
  ui::TLabel* WidthLabel;
  ui::TEdit* CommentEdit;
  ui::TButton* ExportButton;   // 書出し(E)...: the shown table into a table file
  ui::TButton* ImportButton;   // 読込み(I)...: a table file into the shown table
  ui::TMemo* HelpMemo;
  ui::TPanel* OptionsPanel;
  TableOptionsFrame* Options;  // the shown table's options
  ui::TPanel* PreviewPanel;
  ui::TPaintBox* PreviewBox;

  // The plan of the shown table as OK would store it, along the preview's
  // sample path.
  MultiLinePlan PlanShownTable() const;

 private:
  void FormShown();
  void FormClosed();
  void OkClick();
  void CancelClick();
  void TabLeaving(bool& allow);
  void TabEntered();
  void ExportClick();
  void ImportClick();
  // Tells the user text over the dialog's window, else through Tell.
  void Say(const std::u16string& text);
  // The table file the user picks in the system's dialog for saving (with
  // name proposed) or opening; nothing when the user cancelled or no
  // dialog could be shown (which is told).
  std::optional<std::u16string> AskForTableFile(bool save, std::u16string title,
                                                std::u16string name);

  // The shown table from the controls, as OK would store it.
  TLineTable EnteredTable() const;

  // Table 1..20 from the controls, and into them; other numbers do nothing.
  void StoreTable(int32_t table);
  void ShowTable(int32_t table);
  // t in the controls, the preview drawn anew.
  void ShowValues(const TLineTable& t);
  // The preview of the shown table; nothing before the form is shown or
  // while a table is being shown (it is drawn once that is done).
  void UpdatePreview();

  Settings settings_;
  PreviewHost host_;
  bool accepted_ = false;
  bool showing_table_ = false;
  std::u16string last_folder_;  // of the last table file exported or imported
  std::array<LineRowFrame*, kRowCount> rows_{};
};
