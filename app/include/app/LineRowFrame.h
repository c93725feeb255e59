// The line-row frame: the controls of one row of a preset table (on flag,
// distance, radius, paper-size flag, colour, line type, width), placed ten
// times in the settings dialog.
#pragma once

#include <string>

#include "app/LineTable.h"
#include "platform/Controls.h"

class LineRowFrame : public platform::TFrame {
 public:
  explicit LineRowFrame(std::u16string name);

  // Fills the three lists and sets the initial values (nothing ticked,
  // "0.0" in both fields, the host's current colour, line type and width).
  void Initialise();

  // Shows row in the controls. A list index outside its list leaves the
  // list without a selection.
  void ShowRow(const TLineRow& row);

  // The row as entered, corrected: a radius that is not above 0 becomes 0,
  // a width outside -1..30000 becomes -1; text that does not convert is 0;
  // a list without a selection gives -1.
  TLineRow EnteredRow() const;

  platform::TCheckBox* UseBox;         // Use
  platform::TEdit* DistanceEdit;       // Dist
  platform::TEdit* RadiusEdit;         // Rad
  platform::TCheckBox* PaperUnitsBox;  // PaperF
  platform::TComboBox* ColourList;     // ColIdx: selection only
  platform::TComboBox* LineTypeList;   // LtpIdx: selection only
  platform::TComboBox* WidthList;      // LineWid: a list with an editable text
};
