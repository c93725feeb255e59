// Default colours of the controls: what a binding paints when the design
// sets none.
#include <gtest/gtest.h>

#include "ui/Controls.h"

namespace {

using namespace ui;

TEST(ControlColours, TextFieldsListsAndMemosAreWindowColouredFromTheStart) {
  TEdit edit(u"E");
  TComboBox combo(u"C");
  TMemo memo(u"M");
  for (const TControl* c : {static_cast<const TControl*>(&edit), static_cast<const TControl*>(&combo),
                            static_cast<const TControl*>(&memo)}) {
    EXPECT_EQ(c->Color(), clWindow) << static_cast<int>(c->Kind());
    EXPECT_EQ(c->Revision(), 0u);  // a default, not a change
  }
  EXPECT_EQ(TButton(u"B").Color(), clBtnFace);
  EXPECT_EQ(TPanel(u"P").Color(), clBtnFace);
}

}  // namespace
