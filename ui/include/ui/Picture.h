// A picture as a display list: what a paint box (TPaintBox, ui/Controls.h)
// shows. The dialog logic computes it; a binding only paints it, shape by
// shape in order, then the caption.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

using TColor = int32_t;

// A point in the paint box's pixels at 96 DPI, from its top-left corner,
// y down. Bindings on a screen of another DPI scale it as they scale the
// controls.
struct TPaintPoint {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const TPaintPoint&) const = default;
};

// One shape: a polyline stroked through its points (Filled false) or a
// polygon filled inside its points (Filled true, no outline).
struct TPaintShape {
  bool Filled = false;
  std::vector<TPaintPoint> Points;
  TColor Color = 0;  // 0x00BBGGRR
  // Stroke width in pixels (round caps and joins are not required).
  double Width = 1.0;
  // "dash gap dash gap ..." in pixels, as drawn (already multiplied by the
  // width); empty for a solid stroke. The pattern starts anew with every
  // shape.
  std::vector<double> Dashes;
  bool operator==(const TPaintShape&) const = default;
};

// On the paint box's Color.
struct TPicture {
  std::vector<TPaintShape> Shapes;  // painted in this order
  // A short text in the top-left corner, over the shapes, in the control's
  // font and CaptionColor.
  std::u16string Caption;
  TColor CaptionColor = 0;
  bool operator==(const TPicture&) const = default;
};

}  // namespace ui
