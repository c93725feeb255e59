// Rendering of a stored drawing as SVG.
//
// Every entity is first turned into a shape in drawing units (y up); the
// bounding box of all shapes then fixes one uniform scale, and the shapes
// are written in screen pixels with y pointing down. Stroke widths, dash
// lengths, point dots and mark symbols are in pixels, so they do not depend
// on the drawing's scale.
#include "preview/Render.h"

#include <string>
#include <vector>

#include "Framing.h"
#include "Shapes.h"
#include "SvgWriter.h"

namespace preview {

std::string RenderSvg(const TJGdata& drawing, const TJGdata* base, RenderStats* stats) {
  const ShapeBuilder builder(drawing);
  RenderStats counts;
  std::vector<Shape> shapes;
  for (size_t k = 0; k < builder.EntityCount(); ++k) {
    builder.AddEntity(k, shapes) ? ++counts.drawn : ++counts.skipped;
  }
  std::vector<Shape> under, over;
  if (base) AddBase(*base, under, over);

  const std::vector<const std::vector<Shape>*> lists = {&under, &shapes, &over};
  Box box;
  for (const auto* list : lists) {
    for (const Shape& s : *list) AddShapeToBox(s, box);
  }
  Frame frame(box);
  for (const auto* list : lists) {
    for (const Shape& s : *list) frame.Reach(s);
  }
  frame.Fit();

  const SvgWriter w(frame);
  std::string out;
  w.Head(box, counts, out);
  for (const auto* list : lists) {
    for (const Shape& s : *list) w.Write(s, out);
  }
  w.Tail(out);
  if (stats) *stats = counts;
  return out;
}

}  // namespace preview
