// A grid of square cells, each listing the items whose bounds meet it, so
// that the clean offsets look only at what lies near a piece or a point.
// Where the box the items lie in holds a few cells per item, the cells are
// an array over it (items beyond it go to its border cells); otherwise only
// the cells that hold something are stored, in a hash table, so that the
// grid's size follows the items and not the box around them. An item whose
// bounds would fill very many cells is listed once, among the items every
// look visits. Internal to the multi-line library.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "CleanCurves.h"

namespace clean {

// The work of one clean plan, as the items its grids hand to their
// visitors, against a limit beyond which the plan gives up (pieces so close
// together, against the rows' distances, that every one meets all the
// others).
struct Effort {
  uint64_t spent = 0;
  uint64_t limit = UINT64_MAX;
  bool Over() const { return spent > limit; }
};

// True when the work counted in effort (if any) is over its limit.
inline bool Exhausted(const Effort* effort) { return effort != nullptr && effort->Over(); }

class Grid {
 public:
  // The items handed to visitors from now on are counted in effort (none:
  // not counted).
  void CountIn(Effort* effort) { effort_ = effort; }

  // cell: the side of a cell, about the size of a typical item; within:
  // where most items lie; expected: about how many there will be.
  void Reset(double cell, const Box& within, size_t expected) {
    cell_ = cell > 0.0 && std::isfinite(cell) ? cell : 1.0;
    inv_ = 1.0 / cell_;
    slots_.assign(64, Slot{});
    used_ = 0;
    entries_.clear();
    big_.clear();
    stamp_.assign(expected, 0u);
    visit_ = 0;
    dense_ = false;
    ox_ = oy_ = 0.0;
    if (within.Empty()) return;
    const double fx0 = Floor(within.x0 * inv_), fx1 = Floor(within.x1 * inv_);
    const double fy0 = Floor(within.y0 * inv_), fy1 = Floor(within.y1 * inv_);
    const double cells = (fx1 - fx0 + 1.0) * (fy1 - fy0 + 1.0);
    if (!(fx0 > -kFar && fx1 < kFar && fy0 > -kFar && fy1 < kFar)) return;
    if (!(cells <= std::max(4096.0, 8.0 * static_cast<double>(expected)))) return;
    dense_ = true;
    nx_ = static_cast<int64_t>(fx1 - fx0) + 1;
    ny_ = static_cast<int64_t>(fy1 - fy0) + 1;
    ox_ = fx0 * cell_;
    oy_ = fy0 * cell_;
    lastX_ = static_cast<double>(nx_ - 1);
    lastY_ = static_cast<double>(ny_ - 1);
    heads_.assign(static_cast<size_t>(nx_ * ny_), -1);
    entries_.reserve(4 * expected);
  }

  double CellSize() const { return cell_; }

  // The side of a cell for items of these bounds: their middle size (by
  // their larger side), so that an item meets a few cells.
  static double CellFor(std::vector<double> sizes) {
    if (sizes.empty()) return 1.0;
    auto mid = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
    std::nth_element(sizes.begin(), mid, sizes.end());
    return *mid > 0.0 && std::isfinite(*mid) ? *mid : 1.0;
  }

  void Add(int32_t item, const Box& b) {
    Stamp(item);
    int64_t x0, y0, x1, y1;
    if (!Cells(b, x0, y0, x1, y1)) {
      AddBig(item);
      return;
    }
    for (int64_t y = y0; y <= y1; ++y) {
      for (int64_t x = x0; x <= x1; ++x) {
        int32_t& head = dense_ ? heads_[DenseCell(x, y)] : Find(x, y, true).head;
        entries_.push_back({item, head});
        head = static_cast<int32_t>(entries_.size() - 1);
      }
    }
  }

  // The span in pieces about a cell long, each with its bounds grown by
  // halfWidth, so that a long thin item fills only the cells along it; one
  // that would still fill very many cells (far wider than the cells, or
  // longer than a thousand of them) is listed once, among the items every
  // look visits.
  void AddSpan(int32_t item, const Span& s, double halfWidth) {
    double cells = 0.0;
    ForChunks(s, halfWidth, [&](const Box& b) { cells += CellsMet(b); });
    if (!(cells <= kMostCells)) {
      AddBig(item);
      return;
    }
    ForChunks(s, halfWidth, [&](const Box& b) { Add(item, b); });
  }

  // f(item) once for each item listed in a cell that b meets, until f
  // returns true; true when it did.
  template <typename F>
  bool Visit(const Box& b, F&& f) const {
    int64_t x0, y0, x1, y1;
    if (big_.empty() && Cells(b, x0, y0, x1, y1) && x0 == x1 && y0 == y1) {
      // One cell lists each item once.
      const int32_t head = dense_ ? heads_[DenseCell(x0, y0)] : Find(x0, y0).head;
      for (int32_t e = head; e >= 0; e = entries_[static_cast<size_t>(e)].next) {
        if (effort_) ++effort_->spent;
        if (f(entries_[static_cast<size_t>(e)].item)) return true;
      }
      return false;
    }
    NextVisit();
    return VisitCells(b, f);
  }

  // f(item) once for each item near any part of the span, until f returns
  // true; true when it did.
  template <typename F>
  bool VisitSpan(const Span& s, double halfWidth, F&& f) const {
    NextVisit();
    bool stop = false;
    ForChunks(s, halfWidth, [&](const Box& b) {
      if (!stop) stop = VisitCells(b, f);
    });
    return stop;
  }

 private:
  struct Entry {
    int32_t item;
    int32_t next;
  };
  struct Slot {
    int64_t x = 0, y = 0;
    int32_t head = -1;
    bool used = false;
  };
  // Boxes meeting more cells than this go to the items every look visits.
  static constexpr double kMostCells = 4096.0;
  static constexpr double kFar = 4.0e18;

  // The cells b meets; false when they are too many (or b is not finite).
  bool Cells(const Box& b, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const {
    const double fx0 = (b.x0 - ox_) * inv_, fx1 = (b.x1 - ox_) * inv_;
    const double fy0 = (b.y0 - oy_) * inv_, fy1 = (b.y1 - oy_) * inv_;
    if (!(fx0 > -kFar && fx1 < kFar && fy0 > -kFar && fy1 < kFar && fx1 >= fx0 && fy1 >= fy0)) {
      return false;
    }
    if ((fx1 - fx0 + 2.0) * (fy1 - fy0 + 2.0) > kMostCells) return false;
    if (dense_) {
      // From the array's first cell, so that the clamped values are not
      // negative and truncating them floors them.
      x0 = static_cast<int64_t>(std::clamp(fx0, 0.0, lastX_));
      x1 = static_cast<int64_t>(std::clamp(fx1, 0.0, lastX_));
      y0 = static_cast<int64_t>(std::clamp(fy0, 0.0, lastY_));
      y1 = static_cast<int64_t>(std::clamp(fy1, 0.0, lastY_));
      return true;
    }
    x0 = FloorInt(fx0);
    x1 = FloorInt(fx1);
    y0 = FloorInt(fy0);
    y1 = FloorInt(fy1);
    return true;
  }

  // How many cells b meets (not a number where b is not finite).
  double CellsMet(const Box& b) const {
    const double fx0 = Floor((b.x0 - ox_) * inv_), fx1 = Floor((b.x1 - ox_) * inv_);
    const double fy0 = Floor((b.y0 - oy_) * inv_), fy1 = Floor((b.y1 - oy_) * inv_);
    return (fx1 - fx0 + 1.0) * (fy1 - fy0 + 1.0);
  }

  // Room for item's mark of the last look that met it.
  void Stamp(int32_t item) {
    if (static_cast<size_t>(item) >= stamp_.size()) {
      stamp_.resize(std::max(static_cast<size_t>(item) + 1, 2 * stamp_.size()), 0u);
    }
  }

  void AddBig(int32_t item) {
    Stamp(item);
    big_.push_back(item);
  }

  // floor(v) for v within kFar.
  static int64_t FloorInt(double v) {
    const int64_t i = static_cast<int64_t>(v);
    return static_cast<double>(i) > v ? i - 1 : i;
  }

  // floor(v) for the values a grid meets (within kFar), and v itself for
  // others.
  static double Floor(double v) {
    if (!(v > -kFar && v < kFar)) return v;
    return static_cast<double>(FloorInt(v));
  }

  size_t DenseCell(int64_t x, int64_t y) const { return static_cast<size_t>(y * nx_ + x); }

  static size_t Hash(int64_t x, int64_t y) {
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(y);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return static_cast<size_t>(h ^ (h >> 31));
  }

  // The slot of cell (x, y), made when add is set and it is not there yet
  // (else an unused slot).
  Slot& Find(int64_t x, int64_t y, bool add) {
    if (add && 2 * (used_ + 1) > slots_.size()) Grow();
    size_t i = Hash(x, y) & (slots_.size() - 1);
    while (slots_[i].used && !(slots_[i].x == x && slots_[i].y == y)) i = (i + 1) & (slots_.size() - 1);
    if (add && !slots_[i].used) {
      slots_[i].used = true;
      slots_[i].x = x;
      slots_[i].y = y;
      ++used_;
    }
    return slots_[i];
  }

  const Slot& Find(int64_t x, int64_t y) const {
    size_t i = Hash(x, y) & (slots_.size() - 1);
    while (slots_[i].used && !(slots_[i].x == x && slots_[i].y == y)) i = (i + 1) & (slots_.size() - 1);
    return slots_[i];
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old) {
      if (!s.used) continue;
      size_t i = Hash(s.x, s.y) & (slots_.size() - 1);
      while (slots_[i].used) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = s;
    }
  }

  void NextVisit() const {
    if (++visit_ == 0) {
      std::fill(stamp_.begin(), stamp_.end(), 0u);
      visit_ = 1;
    }
  }

  template <typename F>
  bool Report(int32_t item, F& f) const {
    uint32_t& st = stamp_[static_cast<size_t>(item)];
    if (st == visit_) return false;
    st = visit_;
    if (effort_) ++effort_->spent;
    return f(item);
  }

  template <typename F>
  bool VisitCells(const Box& b, F& f) const {
    for (const int32_t item : big_) {
      if (Report(item, f)) return true;
    }
    auto list = [&](int32_t head) {
      for (int32_t e = head; e >= 0; e = entries_[static_cast<size_t>(e)].next) {
        if (Report(entries_[static_cast<size_t>(e)].item, f)) return true;
      }
      return false;
    };
    int64_t x0, y0, x1, y1;
    if (!Cells(b, x0, y0, x1, y1)) {
      // A look at a large box: every cell held.
      if (dense_) {
        for (const int32_t head : heads_) {
          if (list(head)) return true;
        }
        return false;
      }
      for (const Slot& s : slots_) {
        if (s.used && list(s.head)) return true;
      }
      return false;
    }
    for (int64_t y = y0; y <= y1; ++y) {
      for (int64_t x = x0; x <= x1; ++x) {
        if (dense_) {
          if (list(heads_[DenseCell(x, y)])) return true;
          continue;
        }
        const Slot& s = Find(x, y);
        if (s.used && list(s.head)) return true;
      }
    }
    return false;
  }

  template <typename G>
  void ForChunks(const Span& s, double halfWidth, G&& g) const {
    const double length = s.Length();
    const double count =
        std::isfinite(length) ? std::clamp(1.0 + Floor(length * inv_), 1.0, 1024.0) : 1.0;
    const int32_t n = static_cast<int32_t>(count);
    const double du = (s.u1 - s.u0) / n;
    Span part = s;
    for (int32_t j = 0; j < n; ++j) {
      part.u0 = s.u0 + j * du;
      part.u1 = j + 1 == n ? s.u1 : s.u0 + (j + 1) * du;
      g(part.Bounds().Grown(halfWidth));
    }
  }

  Effort* effort_ = nullptr;
  double cell_ = 1.0;
  double inv_ = 1.0;
  // Dense: the cells of an nx_ by ny_ array from the corner (ox_, oy_).
  bool dense_ = false;
  int64_t nx_ = 0, ny_ = 0;
  double ox_ = 0.0, oy_ = 0.0, lastX_ = 0.0, lastY_ = 0.0;
  std::vector<int32_t> heads_;
  std::vector<Slot> slots_ = std::vector<Slot>(64);
  size_t used_ = 0;
  std::vector<Entry> entries_;
  std::vector<int32_t> big_;
  // Which visit last saw each item, so that an item listed in several
  // cells is reported once.
  mutable std::vector<uint32_t> stamp_;
  mutable uint32_t visit_ = 0;
};

}  // namespace clean
