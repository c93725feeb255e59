// The line-row frame: one row of a preset table (on flag, distance, radius,
// paper-size flag, colour, line type, width).
#pragma once

#include <string>

#include "ui/Controls.h"

class TFrame2 : public ui::TFrame {
 public:
  explicit TFrame2(std::u16string name);

  // Fills the three lists and sets the initial values.
  void DataInit();

  ui::TCheckBox* CH1;  // Use
  ui::TEdit* Edit1;    // Dist
  ui::TEdit* Edit2;    // Rad
  ui::TCheckBox* CH2;  // PaperF
  ui::TComboBox* CB1;  // ColIdx: colour list, selection only
  ui::TComboBox* CB2;  // LtpIdx: line-type list, selection only
  ui::TComboBox* CB3;  // LineWid: width list with an editable text
};
