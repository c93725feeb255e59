// The line-row frame: one row of a preset table (on flag, distance, radius,
// paper-size flag, colour, line type, width).
#pragma once

#include <string>

#include "platform/Controls.h"

class TFrame2 : public platform::TFrame {
 public:
  explicit TFrame2(std::u16string name);

  // Fills the three lists and sets the initial values.
  void DataInit();

  platform::TCheckBox* CH1;  // Use
  platform::TEdit* Edit1;    // Dist
  platform::TEdit* Edit2;    // Rad
  platform::TCheckBox* CH2;  // PaperF
  platform::TComboBox* CB1;  // ColIdx: colour list, selection only
  platform::TComboBox* CB2;  // LtpIdx: line-type list, selection only
  platform::TComboBox* CB3;  // LineWid: width list with an editable text
};
