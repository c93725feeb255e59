// The headless binding: it runs the conformance table (MakeProbe), and
// what only it offers: the focus order it reports and where the focus is
// when the dialog opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conformance/ConformanceTable.h"
#include "ui/headless/HeadlessDialog.h"

namespace conformance {

std::unique_ptr<ui::BindingProbe> MakeProbe(ui::TForm& form) {
  return std::make_unique<ui::headless::HeadlessDialog>(form);
}

}  // namespace conformance

namespace {

using namespace ui;
using ui::headless::HeadlessDialog;

std::vector<std::u16string> Names(const std::vector<TControl*>& controls) {
  std::vector<std::u16string> out;
  for (const TControl* c : controls) out.push_back(c->Name());
  return out;
}

TEST(HeadlessDialog, FocusOrderFollowsTabOrderIntoContainersAndSkipsWhatTakesNoFocus) {
  TForm form(u"Form");
  form.SetBounds(0, 0, 200, 100);
  auto& bottom = form.Add<TPanel>(u"Bottom");
  bottom.SetTabOrder(1);
  bottom.Add<TButton>(u"Ok");
  auto& top = form.Add<TPanel>(u"Top");
  top.Add<TLabel>(u"Label");
  auto& memo = top.Add<TMemo>(u"Memo");
  memo.SetTabStop(false);
  auto& frame = top.Add<TFrame>(u"Frame");
  frame.SetTabOrder(2);
  frame.Add<TCheckBox>(u"Box").SetTabOrder(1);
  frame.Add<TEdit>(u"Field");
  auto& hidden = top.Add<TEdit>(u"Hidden");
  hidden.SetTabOrder(1);
  auto& first = top.Add<TComboBox>(u"First");
  first.SetTabOrder(0);

  HeadlessDialog dialog(form);
  EXPECT_EQ(Names(dialog.FocusOrder()),
            (std::vector<std::u16string>{u"First", u"Hidden", u"Field", u"Box", u"Ok"}));
  EXPECT_EQ(dialog.Focused(), &first);  // a dialog opens on its first stop
  hidden.SetVisible(false);
  EXPECT_EQ(Names(dialog.FocusOrder()),
            (std::vector<std::u16string>{u"First", u"Field", u"Box", u"Ok"}));
  memo.SetTabStop(true);  // a stop once the logic says so
  EXPECT_EQ(Names(dialog.FocusOrder()),
            (std::vector<std::u16string>{u"Memo", u"First", u"Field", u"Box", u"Ok"}));
}

}  // namespace
