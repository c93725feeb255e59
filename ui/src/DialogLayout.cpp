/*
 * Stateless helpers that read the controls and return results without changing them. AlignChildren
 * and Reach compute rectangles, while the tab functions work on plain numbers: the width from
 * FittedTabWidth goes into TabAtX with the same count and margin, so hit testing matches the drawn
 * row.
 */
#include "ui/DialogLayout.h"

#include <algorithm>

namespace ui {

std::vector<TRect> AlignChildren(const TContainer& container, int32_t clientWidth,
                                 int32_t clientHeight, int32_t border) {
  const auto& children = container.Children();
  std::vector<TRect> out(children.size());
  TRect rest{border, border, std::max(0, clientWidth - 2 * border),
             std::max(0, clientHeight - 2 * border)};

  // Hidden docked children keep this rectangle and take no space from the rest.
  for (size_t i = 0; i < children.size(); ++i) {
    const TControl& c = *children[i];
    out[i] = TRect{c.Left(), c.Top(), c.Width(), c.Height()};
  }
  for (size_t i = 0; i < children.size(); ++i) {
    const TControl& c = *children[i];
    if (c.Align() != TAlign::Top || !c.Visible()) continue;
    const int32_t h = std::min(c.Height(), rest.height);
    out[i] = TRect{rest.left, rest.top, rest.width, h};
    rest.top += h;
    rest.height -= h;
  }
  for (size_t i = 0; i < children.size(); ++i) {
    const TControl& c = *children[i];
    if (c.Align() != TAlign::Bottom || !c.Visible()) continue;
    const int32_t h = std::min(c.Height(), rest.height);
    // Stacks upwards: with 100 pixels left from top 0, heights 20 and 30 land at 80 and 50.
    out[i] = TRect{rest.left, rest.top + rest.height - h, rest.width, h};
    rest.height -= h;
  }
  for (size_t i = 0; i < children.size(); ++i) {
    const TControl& c = *children[i];
    if (c.Align() != TAlign::Client || !c.Visible()) continue;
    out[i] = rest;
  }
  return out;
}

TRect Reach(const TControl& control) {
  TRect out{0, 0, control.Width(), control.Height()};
  const auto* box = dynamic_cast<const TContainer*>(&control);
  if (!box) return out;
  for (const auto& child : box->Children()) {
    if (!child->Visible() || child->Align() != TAlign::None) continue;
    const TRect r = Reach(*child);
    // A child at Left 90 reaching 30 widens a parent of 100 to 120.
    out.width = std::max(out.width, child->Left() + r.width);
    out.height = std::max(out.height, child->Top() + r.height);
  }
  return out;
}

std::vector<TControl*> ChildrenInTabOrder(const TContainer& container) {
  std::vector<TControl*> out;
  for (const auto& c : container.Children()) out.push_back(c.get());
  std::stable_sort(out.begin(), out.end(), [](const TControl* a, const TControl* b) {
    return a->TabOrder() < b->TabOrder();
  });
  return out;
}

char16_t AccessKey(std::u16string_view caption) {
  // Stops one short of the end, so a trailing "&" gives no key. In "A&&B&Cd" the pair is skipped
  // and the result is "c".
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    char16_t key = caption[i + 1];
    if (key >= u'A' && key <= u'Z') key = static_cast<char16_t>(key - u'A' + u'a');
    return key;
  }
  return 0;
}

int32_t FittedTabWidth(int32_t designWidth, int32_t count, int32_t available, int32_t margin) {
  if (count <= 0) return std::max(1, designWidth);
  // Rounds down so the row fits: five tabs in 302 pixels with margin 3 get at most 59 each.
  const int32_t room = (available - margin) / count;
  return std::max(1, std::min(designWidth, room));
}

int32_t TabAtX(int32_t x, int32_t tabWidth, int32_t count, int32_t margin) {
  // Positions left of the margin must be rejected before dividing, since -1 / 60 truncates to 0
  // and would hit the first tab.
  if (tabWidth <= 0 || x < margin) return -1;
  const int32_t i = (x - margin) / tabWidth;
  return i < count ? i : -1;
}

}  // namespace ui
