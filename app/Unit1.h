// The main form: the program's shell (run modes and the exchange cycle with
// the host), the preset tables and their settings file, the settings
// dialog's logic and the drawing of the multi-line.
//
// Drawing mode ("1" or "2") and dialog mode share the form: FormShow reads
// the settings and the host's temp file, then either draws and closes the
// form at once, or fills the dialog's controls and leaves the form open for
// the user (ui::RunDialog shows it).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/LineTable.h"
#include "app/Unit2.h"
#include "exchange/JGaibu.h"
#include "ui/Controls.h"

class TForm1 : public ui::TForm {
 public:
  // exeName: the executable's full path (the settings file and the temp
  // file are found beside it); args: the command-line arguments after the
  // program's name.
  TForm1(std::u16string exeName, std::vector<std::u16string> args);
  ~TForm1() override;

  // ---- State -------------------------------------------------------------
  std::u16string DatFile;  // the executable's name with ".dat"
  bool OKflag = false;     // set by OK only: the settings are saved on closing
  int32_t Fmx = 50;        // window position, kept in the settings file
  int32_t Fmy = 50;
  int32_t LinN = 1;                          // the table in use, 1..20
  std::array<TLineTable, kTableCount + 1> LinTbl{};  // tables 1..20; [0] unused
  std::unique_ptr<TJGdata> JG;               // the exchange object, FormShow to FormClose

  std::u16string ProgramDir;  // the executable's folder with its trailing separator
  int32_t RunMode = 0;        // 0 dialog, 1 base line, 2 polyline

  // ---- Controls (owned by the form; frames are found by name) -----------
  ui::TPanel* Panel1;
  ui::TPanel* Panel2;
  ui::TButton* Button1;
  ui::TButton* Button2;
  ui::TLabel* LabelM;
  ui::TTabControl* TabControl1;
  ui::TLabel* Label1;
  ui::TLabel* Label2;
  ui::TLabel* Label3;
  ui::TLabel* Label4;
  ui::TEdit* EditC;
  ui::TMemo* Memo1;

  // ---- Events --------------------------------------------------------------
  void FormShow();
  void FormClose();
  void Button1Click();
  void Button2Click();
  void TabControl1Changing(bool& allow);
  void TabControl1Change();

  // One exchange cycle's drawing for run mode pa, then the temp file is
  // replaced by the commands.
  void RunGaibuProc(int32_t pa);

  // ---- Tables and the settings file -----------------------------------------
  // Defaults, then the settings file when there is one.
  void OpenDatFile();
  // Writes every setting. The previous file stays as it was unless the new
  // one was written completely. True when it was.
  bool SaveDatFile();
  // The dialog's controls into table tab (validated), and back.
  void StoreTab(int32_t tab);
  void ShowTab(int32_t tab);

  // The parallel lines of table LinN along indicated points 1..maxSeg + 1.
  void DrawLines(int32_t maxSeg);

  // The settings file's 1423 lines for the current values.
  std::vector<std::u16string> DatLines() const;

 private:
  std::u16string exe_name_;
  std::vector<std::u16string> args_;
};

// The window title and caption.
extern const char16_t* const kVemoraTitle;
// Number of lines of the settings file.
constexpr int32_t kDatLineCount = 3 + kTableCount * 71;
