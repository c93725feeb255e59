// Rendering of a stored drawing as SVG.
//
// Every entity is turned into a shape in drawing units (y up); the bounding
// box of all shapes then fixes one uniform scale, and the shapes are written
// in screen pixels with y pointing down. Stroke widths, dash lengths, point
// dots and mark symbols are in pixels, so they do not depend on the
// drawing's scale.
//
// The frame must be known before the first element is written, so the
// shapes are visited three times: for the bounding box, for the symbols
// sized in pixels that may widen the picture, and for writing. The shapes of
// the entities are made afresh on each visit, one entity at a time, and the
// document goes out in chunks: memory stays near the size of the drawing,
// however large the picture.
#include "preview/Render.h"

#include <string>
#include <vector>

#include "Framing.h"
#include "Shapes.h"
#include "SvgWriter.h"

namespace preview {
namespace {

// The document is passed on whenever this much has gathered.
constexpr size_t kChunkBytes = 256 * 1024;

// The shapes of the picture in drawing order: the base line, the entities,
// then the base points and their labels.
class Scene {
 public:
  Scene(const TJGdata& drawing, const TJGdata* base) : entities_(drawing) {
    if (base) AddBase(*base, under_, over_);
  }

  // Calls fn(shape) for every shape in order while fn returns true; false
  // when fn stopped the visit. Counts the entities into stats when given.
  template <class Fn>
  bool Visit(Fn&& fn, RenderStats* stats = nullptr) const {
    for (const Shape& s : under_) {
      if (!fn(s)) return false;
    }
    std::vector<Shape> shapes;
    const size_t n = entities_.EntityCount();
    for (size_t k = 0; k < n; ++k) {
      shapes.clear();
      const bool drawn = entities_.AddEntity(k, shapes);
      if (stats) drawn ? ++stats->drawn : ++stats->skipped;
      for (const Shape& s : shapes) {
        if (!fn(s)) return false;
      }
    }
    for (const Shape& s : over_) {
      if (!fn(s)) return false;
    }
    return true;
  }

 private:
  ShapeBuilder entities_;
  std::vector<Shape> under_, over_;
};

// Gathers the document and hands it to the sink a chunk at a time.
class ChunkedOutput {
 public:
  explicit ChunkedOutput(SvgSink& sink) : sink_(sink) { buffer_.reserve(2 * kChunkBytes); }

  std::string& buffer() { return buffer_; }

  // Passes the gathered text on once it makes a chunk, or whatever there is
  // at the end; false once the sink has failed.
  bool Pass(bool end = false) {
    if (ok_ && (buffer_.size() >= kChunkBytes || (end && !buffer_.empty()))) {
      ok_ = sink_.Write(buffer_);
      buffer_.clear();
    }
    return ok_;
  }

 private:
  SvgSink& sink_;
  std::string buffer_;
  bool ok_ = true;
};

class StringSink : public SvgSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  bool Write(std::string_view bytes) override {
    out_ += bytes;
    return true;
  }

 private:
  std::string& out_;
};

}  // namespace

bool WriteSvg(const TJGdata& drawing, const TJGdata* base, SvgSink& sink, RenderStats* stats) {
  const Scene scene(drawing, base);
  Box box;
  RenderStats counts;
  scene.Visit(
      [&](const Shape& s) {
        AddShapeToBox(s, box);
        return true;
      },
      &counts);
  if (stats) *stats = counts;

  Frame frame(box);
  scene.Visit([&](const Shape& s) {
    frame.Reach(s);
    return true;
  });
  frame.Fit();

  const SvgWriter writer(frame);
  ChunkedOutput out(sink);
  writer.Head(box, counts, out.buffer());
  const bool ok = scene.Visit([&](const Shape& s) {
    writer.Write(s, out.buffer());
    return out.Pass();
  });
  if (!ok) return false;
  writer.Tail(out.buffer());
  return out.Pass(true);
}

std::string RenderSvg(const TJGdata& drawing, const TJGdata* base, RenderStats* stats) {
  std::string doc;
  StringSink sink(doc);
  WriteSvg(drawing, base, sink, stats);
  return doc;
}

}  // namespace preview
