// Docking, focus order, access keys and the tab row's geometry, as any
// toolkit binding of the controls uses them.
#include "ui/DialogLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ui;

std::vector<std::u16string> Names(const std::vector<TControl*>& controls) {
  std::vector<std::u16string> out;
  for (const TControl* c : controls) out.push_back(c->Name());
  return out;
}

TEST(DialogLayout, DocksTopThenBottomThenClientWhateverTheChildOrder) {
  TPanel box(u"box");
  auto& fill = box.Add<TPanel>(u"fill");
  fill.SetAlign(TAlign::Client);
  auto& bottom = box.Add<TPanel>(u"bottom");
  bottom.SetAlign(TAlign::Bottom);
  bottom.SetBounds(0, 0, 10, 30);
  auto& top = box.Add<TPanel>(u"top");
  top.SetAlign(TAlign::Top);
  top.SetBounds(0, 0, 10, 20);
  auto& free = box.Add<TLabel>(u"free");
  free.SetBounds(7, 9, 11, 13);
  auto& hidden = box.Add<TPanel>(u"hidden");
  hidden.SetAlign(TAlign::Top);
  hidden.SetBounds(1, 2, 3, 40);
  hidden.SetVisible(false);

  const std::vector<TRect> r = AlignChildren(box, 200, 100, 1);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0], (TRect{1, 21, 198, 48}));   // what is left inside the border
  EXPECT_EQ(r[1], (TRect{1, 69, 198, 30}));
  EXPECT_EQ(r[2], (TRect{1, 1, 198, 20}));
  EXPECT_EQ(r[3], (TRect{7, 9, 11, 13}));     // not docked: as designed
  EXPECT_EQ(r[4], (TRect{1, 2, 3, 40}));      // hidden: takes no room
}

TEST(DialogLayout, DockedChildrenNeverGetMoreThanTheRoomLeft) {
  TPanel box(u"box");
  auto& a = box.Add<TPanel>(u"a");
  a.SetAlign(TAlign::Top);
  a.SetHeight(80);
  auto& b = box.Add<TPanel>(u"b");
  b.SetAlign(TAlign::Bottom);
  b.SetHeight(80);
  auto& c = box.Add<TPanel>(u"c");
  c.SetAlign(TAlign::Client);
  const std::vector<TRect> r = AlignChildren(box, 50, 100, 0);
  EXPECT_EQ(r[0], (TRect{0, 0, 50, 80}));
  EXPECT_EQ(r[1], (TRect{0, 80, 50, 20}));
  EXPECT_EQ(r[2], (TRect{0, 80, 50, 0}));
}

TEST(DialogLayout, ReachCoversChildrenThatStickOutAtAnyDepth) {
  TPanel outer(u"outer");
  outer.SetBounds(0, 0, 100, 50);
  auto& inner = outer.Add<TPanel>(u"inner");
  inner.SetBounds(10, 10, 60, 20);
  auto& deep = inner.Add<TEdit>(u"deep");
  deep.SetBounds(50, 5, 30, 30);  // 20 px beyond inner on the right, 15 below
  EXPECT_EQ(Reach(deep), (TRect{0, 0, 30, 30}));
  EXPECT_EQ(Reach(inner), (TRect{0, 0, 80, 35}));
  EXPECT_EQ(Reach(outer), (TRect{0, 0, 100, 50}));  // 10 + 80 = 90 fits in 100
  deep.SetLeft(95);
  EXPECT_EQ(Reach(outer), (TRect{0, 0, 135, 50}));
  deep.SetVisible(false);
  EXPECT_EQ(Reach(outer), (TRect{0, 0, 100, 50}));
  auto& docked = outer.Add<TPanel>(u"docked");
  docked.SetAlign(TAlign::Client);
  docked.SetBounds(500, 500, 10, 10);  // its own numbers do not count
  EXPECT_EQ(Reach(outer), (TRect{0, 0, 100, 50}));
}

TEST(DialogLayout, FocusOrderFollowsTabOrderWithTiesInAddingOrder) {
  TPanel box(u"box");
  box.Add<TEdit>(u"c").SetTabOrder(2);
  box.Add<TEdit>(u"a").SetTabOrder(0);
  box.Add<TLabel>(u"l");  // 0 as well, added later
  box.Add<TEdit>(u"b").SetTabOrder(1);
  EXPECT_EQ(Names(ChildrenInTabOrder(box)),
            (std::vector<std::u16string>{u"a", u"l", u"b", u"c"}));
}

TEST(DialogLayout, AccessKeyIsTheLetterAfterASingleAmpersand) {
  const struct {
    std::u16string caption;
    char16_t key;
  } cases[] = {
      {u"\uFF2F\uFF2B (&Y)", u'y'},   // the OK button
      {u"キャンセル (&N)", u'n'},
      {u"&open", u'o'},
      {u"Save &As", u'a'},
      {u"R&&D", 0},                    // "&&" is a plain ampersand
      {u"R&&&D", u'd'},
      {u"end&", 0},
      {u"", 0},
      {u"&\u30AD", u'\u30AD'},         // not a Latin letter: kept as it is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccessKey(c.caption), c.key) << std::string(c.caption.begin(), c.caption.end());
  }
}

TEST(DialogLayout, TabsShrinkOnlyWhenTheDesignWidthDoesNotFit) {
  EXPECT_EQ(FittedTabWidth(26, 20, 391, 2), 19);   // twenty tabs in a 393-px control
  EXPECT_EQ(FittedTabWidth(26, 10, 391, 2), 26);
  EXPECT_EQ(FittedTabWidth(26, 500, 391, 2), 1);
  EXPECT_EQ(FittedTabWidth(26, 0, 391, 2), 26);

  EXPECT_EQ(TabAtX(0, 19, 20, 2), -1);   // the margin
  EXPECT_EQ(TabAtX(2, 19, 20, 2), 0);
  EXPECT_EQ(TabAtX(20, 19, 20, 2), 0);
  EXPECT_EQ(TabAtX(21, 19, 20, 2), 1);
  EXPECT_EQ(TabAtX(2 + 19 * 20 - 1, 19, 20, 2), 19);
  EXPECT_EQ(TabAtX(2 + 19 * 20, 19, 20, 2), -1);  // right of the last tab
}

}  // namespace
