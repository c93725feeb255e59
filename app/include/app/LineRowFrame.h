// The line-row frame: the controls of one row of a preset table (on flag,
// distance, radius, paper-size flag, colour, line type, width), placed ten
// times in the settings dialog.
#pragma once

#include <string>
#include <vector>

#include "multiline/LineTable.h"
#include "ui/Controls.h"

// The colour list of the dialog: the host's current colour, pens 1..8, the
// auxiliary colour, the sixteen named SXF colours, then SXF colours 17..256
// by number (kColourCount items).
std::vector<std::u16string> ColourListItems();

class LineRowFrame : public ui::TFrame {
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

  ui::TCheckBox* UseBox;         // Use
  ui::TEdit* DistanceEdit;       // Dist
  ui::TEdit* RadiusEdit;         // Rad
  ui::TCheckBox* PaperUnitsBox;  // PaperF
  ui::TComboBox* ColourList;     // ColIdx: selection only
  ui::TComboBox* LineTypeList;   // LtpIdx: selection only
  ui::TComboBox* WidthList;      // LineWid: a list with an editable text
};
