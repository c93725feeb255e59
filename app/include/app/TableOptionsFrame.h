// The table-options frame: the controls of one table's options (end caps:
// style, ends and the row they are drawn like; fill: the two rows and the
// colour; on a second line, clean rows), shown below the rows of the
// settings dialog.
#pragma once

#include <string>

#include "multiline/LineTable.h"
#include "ui/Controls.h"

class TableOptionsFrame : public ui::TFrame {
 public:
  explicit TableOptionsFrame(std::u16string name);

  // Fills the lists and shows every option off.
  void Initialise();

  // Shows options in the controls.
  void ShowOptions(const TTableOptions& options);

  // The options as chosen; a list without a selection gives the option's
  // default.
  TTableOptions EnteredOptions() const;

  ui::TLabel* CapLabel;
  ui::TComboBox* CapStyleList;   // Cap: none, line, arc
  ui::TComboBox* CapEndsList;    // Ends: both, start, end
  ui::TLabel* CapRowLabel;
  ui::TComboBox* CapRowList;     // CapRow: the first switched-on row, rows 1..10
  ui::TLabel* FillLabel;
  ui::TComboBox* FillRowAList;   // FillRowA: none, rows 1..10
  ui::TLabel* FillToLabel;
  ui::TComboBox* FillRowBList;   // FillRowB: none, rows 1..10
  ui::TLabel* FillColourLabel;
  ui::TComboBox* FillColourList;  // FillColIdx: the rows' colour list
  ui::TCheckBox* CleanRowsBox;     // CleanRows: Alt+L
};

// The frame's height: two lines of 24 pixels.
constexpr int32_t kOptionsFrameHeight = 48;
