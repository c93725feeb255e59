// A tree of axis-aligned boxes (in the plane, or in more dimensions where a
// box stands for several points at once) for finding the boxes that meet a
// given one: built once over a fixed list of boxes, each of which is then
// switched on (taken into the searches) when its owner is ready for it.
//
// The tree halves the boxes by their centres along the longest side of what
// they span, so boxes that lie side by side (thin strips across a band, the
// ends of pieces) end up in separate branches whatever their shape. Building
// is O(n log n); a search visits the branches whose bounds meet the box
// asked for and that hold a switched-on box, and stops as soon as its
// visitor says so.
//
// Internal to the multi-line library (not installed).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace multiline_detail {

// A box from lo to hi in each of D dimensions.
template <size_t D>
struct BoxIn {
  std::array<double, D> lo{};
  std::array<double, D> hi{};
};

// A box of the plane, from (x0, y0) to (x1, y1).
using Box = BoxIn<2>;
inline Box PlaneBox(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y1}}; }

// Closed boxes meet when they share at least a point. Boxes with a NaN
// bound meet nothing.
template <size_t D>
bool BoxesTouch(const BoxIn<D>& a, const BoxIn<D>& b) {
  for (size_t d = 0; d < D; ++d) {
    if (!(a.lo[d] <= b.hi[d] && b.lo[d] <= a.hi[d])) return false;
  }
  return true;
}

template <size_t D>
class BoxTreeIn {
 public:
  using Box = BoxIn<D>;

  explicit BoxTreeIn(std::vector<Box> boxes) : boxes_(std::move(boxes)) {
    const size_t n = boxes_.size();
    leafOf_.assign(n, 0);
    on_.assign(n, false);
    // The tree is built on a copy of the boxes that it reorders, each with
    // its centre (a centre that is not a number sorts last).
    std::vector<Item> items(n);
    for (size_t k = 0; k < n; ++k) {
      items[k].box = boxes_[k];
      items[k].index = static_cast<int32_t>(k);
      for (size_t d = 0; d < D; ++d) {
        const double c = boxes_[k].lo[d] / 2.0 + boxes_[k].hi[d] / 2.0;
        items[k].centre[d] = std::isnan(c) ? HUGE_VAL : c;
      }
    }
    nodes_.reserve(n / kLeafSize * 2 + 2);
    Box centres;
    centres.lo.fill(HUGE_VAL);
    centres.hi.fill(-HUGE_VAL);
    for (const Item& it : items) {
      for (size_t d = 0; d < D; ++d) {
        if (it.centre[d] < centres.lo[d]) centres.lo[d] = it.centre[d];
        if (it.centre[d] > centres.hi[d] && it.centre[d] < HUGE_VAL) centres.hi[d] = it.centre[d];
      }
    }
    if (n > 0) Build(items, 0, n, -1, centres);
    // The boxes in the order of the leaves, so that a leaf's boxes lie side
    // by side in memory.
    order_.resize(n);
    placed_.resize(n);
    placedOn_.assign(n, 0);
    position_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      order_[i] = items[i].index;
      placed_[i] = items[i].box;
      position_[static_cast<size_t>(items[i].index)] = static_cast<int32_t>(i);
    }
    for (size_t node = 0; node < nodes_.size(); ++node) {
      if (nodes_[node].left >= 0) continue;
      for (int32_t i = nodes_[node].begin; i < nodes_[node].end; ++i) {
        leafOf_[static_cast<size_t>(order_[static_cast<size_t>(i)])] = static_cast<int32_t>(node);
      }
    }
  }

  // Takes box k into the searches from now on.
  void SwitchOn(size_t k) {
    if (on_[k]) return;
    const Box& b = boxes_[k];
    for (int32_t id = leafOf_[k]; id >= 0; id = nodes_[static_cast<size_t>(id)].parent) {
      ++nodes_[static_cast<size_t>(id)].on;
      Box& on = onBounds_[static_cast<size_t>(id)];
      for (size_t d = 0; d < D; ++d) {
        if (b.lo[d] < on.lo[d]) on.lo[d] = b.lo[d];
        if (b.hi[d] > on.hi[d]) on.hi[d] = b.hi[d];
      }
    }
    on_[k] = true;
    placedOn_[static_cast<size_t>(position_[k])] = 1;
  }

  // Takes every box into the searches.
  void SwitchAllOn() {
    on_.assign(boxes_.size(), true);
    placedOn_.assign(boxes_.size(), 1);
    for (Node& node : nodes_) node.on = node.end - node.begin;
    onBounds_ = bounds_;
  }

  const Box& BoxAt(size_t k) const { return boxes_[k]; }
  // The bounds of the switched-on boxes under a node (as Search's skip
  // gets it).
  const Box& OnBounds(int32_t node) const { return onBounds_[static_cast<size_t>(node)]; }

  // Calls visit(k) for each switched-on box k that touches query, until a
  // call returns true; returns whether one did. Branches for which
  // skip(node) is true are passed over (a caller that knows more of a
  // branch than its bounds says so there).
  template <typename Visit, typename Skip>
  bool Search(const Box& query, Visit&& visit, Skip&& skip) const {
    return !nodes_.empty() && SearchBranch(0, query, visit, skip);
  }

  template <typename Visit>
  bool Search(const Box& query, Visit&& visit) const {
    return Search(query, visit, [](int32_t) { return false; });
  }

  // The same as Search(query, visit) for a query near box k (such as k's
  // own box): the search starts at k's leaf and widens from there, branch
  // by branch up to the root, so that what lies near k is met first and
  // the branches far away cost one look at their bounds each.
  template <typename Visit>
  bool SearchNear(size_t k, const Box& query, Visit&& visit) const {
    int32_t from = leafOf_[k];
    if (SearchBranch(from, query, visit)) return true;
    for (int32_t up = nodes_[static_cast<size_t>(from)].parent; up >= 0;
         from = up, up = nodes_[static_cast<size_t>(up)].parent) {
      const Node& node = nodes_[static_cast<size_t>(up)];
      const int32_t other = node.left == from ? node.right : node.left;
      // Most branches met on the way up lie apart from the query.
      if (nodes_[static_cast<size_t>(other)].on == 0 ||
          !BoxesTouch(onBounds_[static_cast<size_t>(other)], query)) {
        continue;
      }
      if (SearchBranch(other, query, visit)) return true;
    }
    return false;
  }

  // The branches: node 0 is the root, and every node comes before its
  // children, so going through the nodes from the last to the first meets
  // the children before their parent.
  size_t NodeCount() const { return nodes_.size(); }
  // The two children of a node, or -1 for a leaf.
  int32_t Left(int32_t node) const { return nodes_[static_cast<size_t>(node)].left; }
  int32_t Right(int32_t node) const { return nodes_[static_cast<size_t>(node)].right; }
  // Every box by its number, leaf by leaf: boxes near each other come near
  // each other here.
  std::span<const int32_t> Order() const { return order_; }
  // The boxes of a leaf, by their numbers.
  std::span<const int32_t> LeafBoxes(int32_t node) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    return {order_.data() + n.begin, static_cast<size_t>(n.end - n.begin)};
  }

 private:
  static constexpr size_t kLeafSize = 8;
  // Halving 2^31 boxes down to leaves of kLeafSize takes fewer levels.
  static constexpr size_t kMaxDepth = 32;

  // Search within the branch at root.
  template <typename Visit, typename Skip>
  bool SearchBranch(int32_t root, const Box& query, Visit&& visit, Skip&& skip) const {
    // Depth first; the tree is at most some thirty levels deep, and each
    // level leaves one branch waiting.
    std::array<int32_t, 2 * kMaxDepth> stack;
    size_t top = 0;
    stack[top++] = root;
    while (top > 0) {
      const int32_t id = stack[--top];
      const Node& node = nodes_[static_cast<size_t>(id)];
      if (node.on == 0 || !BoxesTouch(onBounds_[static_cast<size_t>(id)], query) || skip(id)) {
        continue;
      }
      if (node.left < 0) {
        for (size_t i = static_cast<size_t>(node.begin); i < static_cast<size_t>(node.end); ++i) {
          if (placedOn_[i] && BoxesTouch(placed_[i], query) &&
              visit(static_cast<size_t>(order_[i]))) {
            return true;
          }
        }
        continue;
      }
      stack[top++] = node.right;
      stack[top++] = node.left;
    }
    return false;
  }

  template <typename Visit>
  bool SearchBranch(int32_t root, const Box& query, Visit&& visit) const {
    return SearchBranch(root, query, visit, [](int32_t) { return false; });
  }

  struct Node {
    int32_t begin = 0;  // the node's boxes: order_[begin, end)
    int32_t end = 0;
    int32_t left = -1;  // children, -1 for a leaf
    int32_t right = -1;
    int32_t parent = -1;
    int32_t on = 0;  // switched-on boxes below
  };

  struct Item {
    Box box;
    std::array<double, D> centre{};
    int32_t index = 0;
  };

  // Builds the node of items[begin, end), whose centres lie within
  // centres (as far as its parent knows: the halving narrows one side at a
  // time), and its branches; the bounds are gathered from the leaves up.
  int32_t Build(std::vector<Item>& items, size_t begin, size_t end, int32_t parent,
                const Box& centres) {
    const int32_t id = static_cast<int32_t>(nodes_.size());
    Node node;
    node.begin = static_cast<int32_t>(begin);
    node.end = static_cast<int32_t>(end);
    node.parent = parent;
    nodes_.push_back(node);
    Box bounds;
    bounds.lo.fill(HUGE_VAL);
    bounds.hi.fill(-HUGE_VAL);
    bounds_.push_back(bounds);
    onBounds_.push_back(bounds);
    if (end - begin <= kLeafSize) {
      for (size_t i = begin; i < end; ++i) Widen(bounds, items[i].box);
      bounds_[static_cast<size_t>(id)] = bounds;
      return id;
    }
    // Halved at the median centre along the longest side.
    size_t axis = 0;
    double widest = -1.0;
    for (size_t d = 0; d < D; ++d) {
      const double w = centres.hi[d] - centres.lo[d];
      if (w > widest) {
        widest = w;
        axis = d;
      }
    }
    const size_t mid = begin + (end - begin) / 2;
    std::nth_element(items.begin() + static_cast<std::ptrdiff_t>(begin),
                     items.begin() + static_cast<std::ptrdiff_t>(mid),
                     items.begin() + static_cast<std::ptrdiff_t>(end),
                     [axis](const Item& a, const Item& b) {
                       return a.centre[axis] < b.centre[axis];
                     });
    Box lower = centres, upper = centres;
    lower.hi[axis] = upper.lo[axis] = items[mid].centre[axis];
    Build(items, begin, mid, id, lower);
    const int32_t right = Build(items, mid, end, id, upper);
    nodes_[static_cast<size_t>(id)].left = id + 1;
    nodes_[static_cast<size_t>(id)].right = right;
    Widen(bounds, bounds_[static_cast<size_t>(id) + 1]);
    Widen(bounds, bounds_[static_cast<size_t>(right)]);
    bounds_[static_cast<size_t>(id)] = bounds;
    return id;
  }

  // A bound that is not a number is passed over (the comparisons fail).
  static void Widen(Box& bounds, const Box& b) {
    for (size_t d = 0; d < D; ++d) {
      if (b.lo[d] < bounds.lo[d]) bounds.lo[d] = b.lo[d];
      if (b.hi[d] > bounds.hi[d]) bounds.hi[d] = b.hi[d];
    }
  }

  std::vector<Box> boxes_;
  std::vector<int32_t> order_;   // box numbers, leaf by leaf
  std::vector<int32_t> leafOf_;  // per box the leaf that holds it
  std::vector<Node> nodes_;
  std::vector<Box> bounds_;    // per node, of all its boxes
  std::vector<Box> onBounds_;  // per node, of its switched-on boxes
  std::vector<bool> on_;
  std::vector<Box> placed_;        // boxes_ in the order of order_
  std::vector<char> placedOn_;     // on_ in the order of order_
  std::vector<int32_t> position_;  // per box its place in order_
};

using BoxTree = BoxTreeIn<2>;

}  // namespace multiline_detail
