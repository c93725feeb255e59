// From a stored drawing to the shapes that draw it.
#pragma once

#include <cstddef>
#include <vector>

#include "Shape.h"

class TJGdata;

namespace preview {

// Turns the entities of a drawing into shapes one entity at a time, so that
// a large drawing is never held as shapes all at once.
class ShapeBuilder {
 public:
  explicit ShapeBuilder(const TJGdata& drawing);

  // The entries of the drawing's entity index, in drawing order.
  size_t EntityCount() const;

  // Appends the shape of entry k (< EntityCount()) to out and returns true;
  // false, appending nothing, when the entity makes no picture (degenerate
  // or out of range) or the entry leads nowhere.
  bool AddEntity(size_t k, std::vector<Shape>& out) const;

 private:
  const TJGdata& jg_;
};

// The indicated points of a host file: the line through points 1..n up to
// the first gap goes to under (drawn beneath everything), the numbered
// points and their labels to over (drawn on top).
void AddBase(const TJGdata& base, std::vector<Shape>& under, std::vector<Shape>& over);

}  // namespace preview
