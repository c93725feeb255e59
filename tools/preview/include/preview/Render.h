// A picture of a stored drawing: its entities as an SVG document, optionally
// with the indicated points of a host file as the base line.
#pragma once

#include <string>
#include <string_view>

class TJGdata;

namespace preview {

struct RenderStats {
  int drawn = 0;    // entities that appear in the picture
  int skipped = 0;  // entities left out: degenerate or out of range
};

// Where the document goes, piece by piece, in order.
class SvgSink {
 public:
  virtual ~SvgSink() = default;
  // Takes the next piece; false when it cannot be written, which ends the
  // rendering.
  virtual bool Write(std::string_view bytes) = 0;
};

// Writes the entities stored in drawing, in the order of its entity index,
// as a whole SVG document to sink. With base, its indicated points are drawn
// on top, numbered, and points 1..n up to the first gap are joined by a thin
// grey line underneath everything. The document is handed over in pieces of
// a few hundred kilobytes and never held whole, so a large drawing costs
// little memory beyond the drawing itself. stats (when given) gets the
// counts. False when the sink failed; nothing more is written after that.
bool WriteSvg(const TJGdata& drawing, const TJGdata* base, SvgSink& sink, RenderStats* stats = nullptr);

// The same document as one string.
std::string RenderSvg(const TJGdata& drawing, const TJGdata* base, RenderStats* stats = nullptr);

}  // namespace preview
