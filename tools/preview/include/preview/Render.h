// A picture of a stored drawing: its entities as an SVG document, optionally
// with the indicated points of a host file as the base line.
#pragma once

#include <string>

class TJGdata;

namespace preview {

struct RenderStats {
  int drawn = 0;    // entities that appear in the picture
  int skipped = 0;  // entities left out: degenerate or out of range
};

// The entities stored in drawing, in the order of its entity index, as a
// whole SVG document. With base, its indicated points are drawn on top,
// numbered, and points 1..n up to the first gap are joined by a thin grey
// line underneath everything.
std::string RenderSvg(const TJGdata& drawing, const TJGdata* base, RenderStats* stats = nullptr);

}  // namespace preview
