// The dialog's controls as plain objects: state, events and lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Controls.h"

namespace {

using namespace ui;

TEST(Controls, ComboBoxSelectionAndText) {
  TComboBox list(u"CB");
  list.SetStyle(TComboStyle::DropDownList);
  list.SetItems({u"a", u"b", u"c"});
  EXPECT_EQ(list.ItemIndex(), -1);
  list.SetItemIndex(1);
  EXPECT_EQ(list.Text(), u"b");
  // The valid index 1 is set again before each bad one, so the -1 must come from the bad index and
  // not from the round before. 3 is the first index past the three items.
  for (int bad : {3, -2, 1000}) {
    list.SetItemIndex(1);
    list.SetItemIndex(bad);
    EXPECT_EQ(list.ItemIndex(), -1) << bad;
    EXPECT_EQ(list.Text(), u"") << bad;
  }
  list.SetText(u"c");  // selection only: the text selects its item
  EXPECT_EQ(list.ItemIndex(), 2);
  list.SetText(u"zzz");  // no such item: nothing changes
  EXPECT_EQ(list.ItemIndex(), 2);
  EXPECT_EQ(list.Text(), u"c");

  TComboBox edit(u"CB3");
  edit.SetStyle(TComboStyle::DropDown);
  edit.SetItems({u"-1", u"0", u"50", u"50"});
  edit.SetText(u"300");  // typed: no item, text kept
  EXPECT_EQ(edit.ItemIndex(), -1);
  EXPECT_EQ(edit.Text(), u"300");
  // Two items read "50"; the text picks the first of them, index 2. Index 3 can be reached only by
  // number, as the next step does.
  edit.SetText(u"50");
  EXPECT_EQ(edit.ItemIndex(), 2);
  edit.SetItemIndex(3);
  EXPECT_EQ(edit.Text(), u"50");
  edit.ClearItems();
  EXPECT_EQ(edit.ItemIndex(), -1);
  EXPECT_EQ(edit.Text(), u"");
}

// SetTabIndex is the logic's silent way to move, SelectTab the user's. OnChanging runs while
// TabIndex still gives the old tab, OnChange once it gives the new one.
TEST(Controls, TabSelectionByTheUserFiresChangingThenChange) {
  TTabControl tabs(u"Tabs");
  tabs.SetTabs({u"1", u"2", u"3"});
  std::vector<std::string> log;
  bool refuse = false;
  // The handler writes allow only to refuse, so SelectTab has to pass it in as true.
  tabs.OnChanging = [&](bool& allow) {
    log.push_back("changing from " + std::to_string(tabs.TabIndex()));
    if (refuse) allow = false;
  };
  tabs.OnChange = [&] { log.push_back("change to " + std::to_string(tabs.TabIndex())); };

  tabs.SetTabIndex(0);  // set by the logic: no events
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(tabs.SelectTab(2));
  EXPECT_EQ(log, (std::vector<std::string>{"changing from 0", "change to 2"}));
  log.clear();
  EXPECT_FALSE(tabs.SelectTab(2));  // already selected
  EXPECT_FALSE(tabs.SelectTab(3));  // no such tab
  EXPECT_TRUE(log.empty());
  refuse = true;
  EXPECT_FALSE(tabs.SelectTab(1));
  EXPECT_EQ(tabs.TabIndex(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"changing from 2"}));
  // An index out of range deselects, as in the combo box, rather than keeping tab 2.
  tabs.SetTabIndex(7);
  EXPECT_EQ(tabs.TabIndex(), -1);
}

TEST(Controls, ChangesAreReportedOncePerActualChange) {
  TEdit edit(u"E");
  int calls = 0;
  edit.OnStateChanged = [&] { ++calls; };
  edit.SetText(u"x");
  edit.SetText(u"x");
  edit.SetLeft(5);
  // Left is already 5 and the other bounds are still 0, so only the first SetText and SetLeft
  // count: 2 calls.
  edit.SetBounds(5, 0, 0, 0);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(edit.Revision(), 2u);

  TComboBox combo(u"C");
  combo.SetItems({u"a"});
  // Hooked up after SetItems, so filling the list is not counted. From 2, index 0 makes 3, its
  // repeat adds nothing, 5 turns into -1 and makes 4, and -1 is then no change.
  combo.OnStateChanged = [&] { ++calls; };
  combo.SetItemIndex(0);
  combo.SetItemIndex(0);
  combo.SetItemIndex(5);
  combo.SetItemIndex(-1);
  EXPECT_EQ(calls, 4);
}

// The search from the form passes through the panel and finds the frame itself, but not what is
// inside; Box is found only by asking the frame. Form() still climbs past the frame to the form.
TEST(Controls, LookupByNameStopsAtFrames) {
  TForm form(u"Form");
  auto& panel = form.Add<TPanel>(u"Panel");
  auto& frame = panel.Add<TFrame>(u"Frame1");
  auto& inner = frame.Add<TCheckBox>(u"Box");
  auto& outer = panel.Add<TEdit>(u"Edit");
  EXPECT_EQ(form.FindComponent(u"Frame1"), &frame);
  EXPECT_EQ(form.FindComponent(u"Edit"), &outer);
  EXPECT_EQ(form.Find<TCheckBox>(u"Edit"), nullptr);  // wrong type
  EXPECT_EQ(form.FindComponent(u"Box"), nullptr);
  EXPECT_EQ(frame.Find<TCheckBox>(u"Box"), &inner);
  EXPECT_EQ(inner.Form(), &form);
  EXPECT_EQ(inner.Parent(), &frame);
}

// A repeated Show or Close is ignored, so the handlers run once each.
TEST(Controls, FormShowsOnceAndClosesOnce) {
  TForm form(u"Form");
  int shown = 0, closed = 0;
  form.OnShow = [&] { ++shown; };
  form.OnClose = [&] { ++closed; };
  form.Show();
  form.Show();
  form.Close();
  form.Close();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(form.Closed());

  TButton ok(u"OK");
  int clicks = 0;
  ok.Click();  // no handler: nothing happens
  ok.OnClick = [&] { ++clicks; };
  ok.Click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
