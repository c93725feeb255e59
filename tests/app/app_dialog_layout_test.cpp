// The settings dialog as a binding lays it out: docked panels, the label at
// the bottom of the upper panel, the order in which the focus visits the
// controls, and the access keys.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/SettingsForm.h"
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

// The table panel keeps the design's place and size; the options strip (56
// high: two lines) and the preview strip (158 high) lie between it and the
// buttons, the window that much taller.
TEST(DialogLayout, FormPanelsAndStatusLabelSitWhereTheDesignHasThem) {
  SettingsForm form{Settings{}};
  EXPECT_EQ(form.ClientWidth(), 606);
  EXPECT_EQ(form.ClientHeight(), 375 + 56 + 158);
  EXPECT_EQ(RectOf(form, *form.ButtonPanel, 606, 589, 0), (TRect{0, 548, 606, 41}));
  EXPECT_EQ(RectOf(form, *form.PreviewPanel, 606, 589, 0), (TRect{0, 390, 606, 158}));
  EXPECT_EQ(RectOf(form, *form.OptionsPanel, 606, 589, 0), (TRect{0, 334, 606, 56}));
  EXPECT_EQ(RectOf(form, *form.TablePanel, 606, 589, 0), (TRect{0, 0, 606, 334}));
  EXPECT_EQ(Reach(*form.OptionsPanel), (TRect{0, 0, 606, 56}));
  // The preview: the strip's full width less a margin, 150 high.
  EXPECT_EQ(RectOf(*form.PreviewPanel, *form.PreviewBox, 606, 158, 1), (TRect{8, 4, 590, 150}));
  // A panel's one-pixel bevel is inside its client area.
  EXPECT_EQ(RectOf(*form.TablePanel, *form.StatusLabel, 606, 334, 1), (TRect{1, 317, 604, 16}));
  EXPECT_EQ(RectOf(*form.TablePanel, *form.TableTabs, 606, 334, 1), (TRect{8, 8, 393, 309}));
  EXPECT_EQ(RectOf(*form.TablePanel, *form.HelpMemo, 606, 334, 1), (TRect{407, 8, 198, 309}));
}

TEST(DialogLayout, WidthListsStickOutOfTheirRowsAndTheTabControl) {
  SettingsForm form{Settings{}};
  EXPECT_EQ(Reach(form.Row(1)), (TRect{0, 0, 394, 24}));         // 380 wide, the width list to 394
  EXPECT_EQ(Reach(*form.TableTabs), (TRect{0, 0, 400, 309}));  // 393 wide
  EXPECT_EQ(Reach(*form.TablePanel), (TRect{0, 0, 606, 334}));
}

TEST(DialogLayout, FocusGoesTableFirstThenTheButtons) {
  SettingsForm form{Settings{}};
  auto names = [](const std::vector<TControl*>& v) {
    std::vector<std::u16string> out;
    for (const TControl* c : v) {
      if (c->TabStop()) out.push_back(c->Name());
    }
    return out;
  };
  EXPECT_EQ(names(ChildrenInTabOrder(form)),
            (std::vector<std::u16string>{u"TablePanel", u"OptionsPanel",
                                         u"ButtonPanel"}));  // the preview is no stop
  EXPECT_FALSE(form.PreviewBox->TabStop());
  EXPECT_EQ(names(ChildrenInTabOrder(*form.TablePanel)),
            (std::vector<std::u16string>{u"TableTabs"}));  // the memo is no stop
  EXPECT_EQ(names(ChildrenInTabOrder(*form.ButtonPanel)),
            (std::vector<std::u16string>{u"OkButton", u"CancelButton"}));
  std::vector<std::u16string> table{u"CommentEdit"};
  for (int i = 1; i <= 10; ++i) {
    const std::string digits = std::to_string(i);
    table.push_back(u"LineRow" + std::u16string(digits.begin(), digits.end()));
  }
  // The table-file buttons come after the rows: Tab still goes from the
  // comment to row 1.
  table.push_back(u"ExportButton");
  table.push_back(u"ImportButton");
  // The frames are no stops themselves; their controls are.
  std::vector<std::u16string> order;
  for (const TControl* c : ChildrenInTabOrder(*form.TableTabs)) {
    if (c->Kind() == ControlKind::Label) continue;
    order.push_back(c->Name());
  }
  EXPECT_EQ(order, table);
  EXPECT_EQ(names(ChildrenInTabOrder(form.Row(3))),
            (std::vector<std::u16string>{u"UseBox", u"DistanceEdit", u"RadiusEdit",
                                         u"PaperUnitsBox", u"ColourList", u"LineTypeList",
                                         u"WidthList"}));
  EXPECT_EQ(names(ChildrenInTabOrder(*form.Options)),
            (std::vector<std::u16string>{u"CapStyleList", u"CapEndsList", u"CapRowList",
                                         u"FillRowAList", u"FillRowBList", u"FillColourList",
                                         u"CleanRowsBox"}));
}

// Alt + a letter reaches one control only: no two buttons or check boxes of
// the dialog, frames included, share an access key.
void CollectAccessKeys(const TContainer& c, std::map<char16_t, std::vector<std::u16string>>& keys) {
  for (const auto& child : c.Children()) {
    char16_t key = 0;
    if (child->Kind() == ControlKind::Button) key = AccessKey(static_cast<TButton&>(*child).Caption());
    if (child->Kind() == ControlKind::CheckBox) {
      key = AccessKey(static_cast<TCheckBox&>(*child).Caption());
    }
    if (key) keys[key].push_back(child->Name());
    if (const auto* box = dynamic_cast<const TContainer*>(child.get())) CollectAccessKeys(*box, keys);
  }
}

TEST(DialogLayout, EveryAccessKeyIsUsedOnce) {
  SettingsForm form{Settings{}};
  std::map<char16_t, std::vector<std::u16string>> keys;
  CollectAccessKeys(form, keys);
  for (const auto& [key, names] : keys) {
    EXPECT_EQ(names.size(), 1u) << "Alt+" << static_cast<char>(key) << " is used "
                                << names.size() << " times";
  }
  EXPECT_EQ(keys[u'y'], std::vector<std::u16string>{u"OkButton"});
  EXPECT_EQ(keys[u'n'], std::vector<std::u16string>{u"CancelButton"});
  EXPECT_EQ(keys[u'l'], std::vector<std::u16string>{u"CleanRowsBox"});
}

// The comment row: the comment where it was, narrower, and the two
// table-file buttons after it, ending where the comment used to, inside the
// tab control and above the first row; their access keys are their own.
TEST(DialogLayout, TableFileButtonsSitBesideTheComment) {
  SettingsForm form{Settings{}};
  auto rect = [](const TControl& c) { return TRect{c.Left(), c.Top(), c.Width(), c.Height()}; };
  const TRect comment = rect(*form.CommentEdit);
  const TRect exp = rect(*form.ExportButton);
  const TRect imp = rect(*form.ImportButton);
  EXPECT_EQ((std::pair{comment.left, comment.top}), (std::pair{64, 24}));
  EXPECT_EQ(comment.height, 24);
  EXPECT_EQ((std::pair{exp.top, exp.height}), (std::pair{24, 24}));
  EXPECT_EQ((std::pair{imp.top, imp.height}), (std::pair{24, 24}));
  EXPECT_LT(comment.left + comment.width, exp.left);
  EXPECT_LT(exp.left + exp.width, imp.left);
  EXPECT_EQ(imp.left + imp.width, 64 + 313);
  EXPECT_LE(imp.left + imp.width, form.TableTabs->Width());
  EXPECT_LE(exp.top + exp.height, form.Row(1).Top());
  EXPECT_EQ(form.ExportButton->Caption(), u"書出し(&E)...");
  EXPECT_EQ(form.ImportButton->Caption(), u"読込み(&I)...");
  std::vector<char16_t> keys;
  for (const TButton* b : {form.OkButton, form.CancelButton, form.ExportButton, form.ImportButton}) {
    keys.push_back(AccessKey(b->Caption()));
  }
  EXPECT_EQ(keys, (std::vector<char16_t>{u'y', u'n', u'e', u'i'}));
}

}  // namespace
