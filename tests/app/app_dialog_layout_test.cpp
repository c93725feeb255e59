// The settings dialog as a binding lays it out: docked panels, the label at
// the bottom of the upper panel, and the order in which the focus visits
// the controls.
#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "app_test_util.h"
#include "ui/DialogLayout.h"

namespace {

using namespace ui;

TRect RectOf(const TContainer& parent, const TControl& child, int32_t w, int32_t h,
             int32_t border) {
  const std::vector<TRect> rects = AlignChildren(parent, w, h, border);
  for (size_t i = 0; i < parent.Children().size(); ++i) {
    if (parent.Children()[i].get() == &child) return rects[i];
  }
  ADD_FAILURE() << "not a child";
  return {};
}

TEST(DialogLayout, FormPanelsAndStatusLabelSitWhereTheDesignHasThem) {
  app_test::FormInFolder f;
  f.Make();
  TForm1& form = *f.form;
  EXPECT_EQ(RectOf(form, *form.Panel2, 606, 375, 0), (TRect{0, 334, 606, 41}));
  EXPECT_EQ(RectOf(form, *form.Panel1, 606, 375, 0), (TRect{0, 0, 606, 334}));
  // A panel's one-pixel bevel is inside its client area.
  EXPECT_EQ(RectOf(*form.Panel1, *form.LabelM, 606, 334, 1), (TRect{1, 317, 604, 16}));
  EXPECT_EQ(RectOf(*form.Panel1, *form.TabControl1, 606, 334, 1), (TRect{8, 8, 393, 309}));
  EXPECT_EQ(RectOf(*form.Panel1, *form.Memo1, 606, 334, 1), (TRect{407, 8, 198, 309}));
}

TEST(DialogLayout, WidthListsStickOutOfTheirRowsAndTheTabControl) {
  app_test::FormInFolder f;
  f.Make();
  TForm1& form = *f.form;
  auto* frame = form.TabControl1->Find<TFrame2>(u"Frame21");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Reach(*frame), (TRect{0, 0, 394, 24}));         // 380 wide, CB3 to 394
  EXPECT_EQ(Reach(*form.TabControl1), (TRect{0, 0, 400, 309}));  // 393 wide
  EXPECT_EQ(Reach(*form.Panel1), (TRect{0, 0, 606, 334}));
}

TEST(DialogLayout, FocusGoesTableFirstThenTheButtons) {
  app_test::FormInFolder f;
  f.Make();
  TForm1& form = *f.form;
  auto names = [](const std::vector<TControl*>& v) {
    std::vector<std::u16string> out;
    for (const TControl* c : v) {
      if (c->TabStop()) out.push_back(c->Name());
    }
    return out;
  };
  EXPECT_EQ(names(ChildrenInTabOrder(form)), (std::vector<std::u16string>{u"Panel1", u"Panel2"}));
  EXPECT_EQ(names(ChildrenInTabOrder(*form.Panel1)),
            (std::vector<std::u16string>{u"TabControl1"}));  // the memo is no stop
  EXPECT_EQ(names(ChildrenInTabOrder(*form.Panel2)),
            (std::vector<std::u16string>{u"Button1", u"Button2"}));
  std::vector<std::u16string> table{u"EditC"};
  for (int i = 1; i <= 10; ++i) {
    const std::string digits = std::to_string(i);
    table.push_back(u"Frame2" + std::u16string(digits.begin(), digits.end()));
  }
  // The frames are no stops themselves; their controls are.
  std::vector<std::u16string> order;
  for (const TControl* c : ChildrenInTabOrder(*form.TabControl1)) {
    if (c->Kind() == ControlKind::Label) continue;
    order.push_back(c->Name());
  }
  EXPECT_EQ(order, table);
  auto* frame = form.TabControl1->Find<TFrame2>(u"Frame23");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(names(ChildrenInTabOrder(*frame)),
            (std::vector<std::u16string>{u"CH1", u"Edit1", u"Edit2", u"CH2", u"CB1", u"CB2", u"CB3"}));
}

}  // namespace
