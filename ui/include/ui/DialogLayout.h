// Toolkit-independent helpers for a binding that shows the controls of
// ui/Controls.h: where docked children go, the order of the tab
// stops, access keys in captions and the geometry of a narrow tab row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Controls.h"

namespace ui {

struct TRect {
  int32_t left = 0, top = 0, width = 0, height = 0;
  bool operator==(const TRect&) const = default;
};

// The rectangles of container's direct children, in the order of
// Children(), within a client area of clientWidth x clientHeight that
// leaves a border of `border` pixels on every side. Children docked to the
// top are placed first (in child order), then those docked to the bottom,
// then one filling the rest; the others stay at their Left/Top/Width/Height.
std::vector<TRect> AlignChildren(const TContainer& container, int32_t clientWidth,
                                 int32_t clientHeight, int32_t border);

// How far a control and its visible descendants reach to the right and
// down from its top-left corner: its own size, or more where children placed
// at Left/Top stick out of it (docked children always lie inside). A binding
// whose toolkit only hands clicks to children inside their parent's box
// makes the parent this large.
TRect Reach(const TControl& control);

// The direct children in the order keyboard focus visits them: by
// TabOrder, ties in the order they were added.
std::vector<TControl*> ChildrenInTabOrder(const TContainer& container);

// The access key of a caption: the character after a single "&" ("&&"
// stands for "&" itself), lower-cased for ASCII letters; 0 when there is none.
char16_t AccessKey(std::u16string_view caption);

// A row of `count` tabs of designWidth pixels each that has to fit into
// `available` pixels after a margin of `margin` on the left: the width
// every tab gets (the design width when it fits, else as much as fits, at
// least 1).
int32_t FittedTabWidth(int32_t designWidth, int32_t count, int32_t available, int32_t margin);

// The tab under x (measured from the row's left edge), or -1.
int32_t TabAtX(int32_t x, int32_t tabWidth, int32_t count, int32_t margin);

}  // namespace ui
