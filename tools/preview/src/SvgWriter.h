// Writing shapes as SVG elements in a frame's screen pixels.
#pragma once

#include <string>

#include "Framing.h"
#include "Shape.h"
#include "preview/Render.h"

namespace preview {

// A number for SVG: fixed, at most three decimals, trailing zeros dropped,
// never "-0".
std::string Num(double v);

// Shortest text that reads back as the same double.
std::string ExactNum(double v);

// Appends the pieces of the document to a string: Head, then one Write per
// shape in drawing order, then Tail.
class SvgWriter {
 public:
  explicit SvgWriter(const Frame& frame);

  // The XML declaration, the root element with the framed box and scale,
  // the description with the counts, the white background and the opening
  // of the group that holds the shapes.
  void Head(const Box& box, const RenderStats& stats, std::string& out) const;
  // The element of s; a group (a dimension) with its parts inside.
  void Write(const Shape& s, std::string& out) const;
  void Tail(std::string& out) const;

 private:
  const Frame& frame_;

  std::string PathData(const Path& path) const;
  static std::string StrokeAttrs(const Pen& pen);
  void WriteMark(const Shape& s, const std::string& cls, std::string& out) const;
};

}  // namespace preview
