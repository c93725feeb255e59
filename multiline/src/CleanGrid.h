// A uniform grid of cells over a box, each cell listing the items whose
// bounds meet it, so that the clean offsets look only at what lies near a
// piece or a point. Items outside the box go to its border cells. Internal
// to the multi-line library.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "CleanCurves.h"

namespace clean {

class Grid {
 public:
  // About two cells per item expected, at most 4096 a side.
  void Reset(const Box& domain, size_t expected) {
    Box d = domain;
    if (d.Empty()) d = {0.0, 0.0, 1.0, 1.0};
    const double span = std::fmax(std::fmax(d.x1 - d.x0, d.y1 - d.y0), 1e-300);
    const double w = std::fmax(d.x1 - d.x0, span * 1e-3);
    const double h = std::fmax(d.y1 - d.y0, span * 1e-3);
    const double target = std::clamp(2.0 * static_cast<double>(expected), 16.0, 4194304.0);
    cell_ = std::fmax(std::sqrt(w * h / target), span / 4096.0);
    x0_ = d.x0;
    y0_ = d.y0;
    nx_ = static_cast<int32_t>(std::clamp(std::ceil(w / cell_), 1.0, 4096.0));
    ny_ = static_cast<int32_t>(std::clamp(std::ceil(h / cell_), 1.0, 4096.0));
    head_.assign(static_cast<size_t>(nx_) * static_cast<size_t>(ny_), -1);
    entries_.clear();
    stamp_.clear();
    visit_ = 0;
  }

  double CellSize() const { return cell_; }

  void Add(int32_t item, const Box& b) {
    if (static_cast<size_t>(item) >= stamp_.size()) stamp_.resize(static_cast<size_t>(item) + 1, 0);
    const int32_t ix0 = Index(b.x0, x0_, nx_), ix1 = Index(b.x1, x0_, nx_);
    const int32_t iy0 = Index(b.y0, y0_, ny_), iy1 = Index(b.y1, y0_, ny_);
    for (int32_t y = iy0; y <= iy1; ++y) {
      for (int32_t x = ix0; x <= ix1; ++x) {
        int32_t& head = head_[Cell(x, y)];
        entries_.push_back({item, head});
        head = static_cast<int32_t>(entries_.size() - 1);
      }
    }
  }

  // The span in pieces about a cell long, each with its bounds grown by
  // halfWidth, so that a long thin item fills only the cells along it.
  void AddSpan(int32_t item, const Span& s, double halfWidth) {
    ForChunks(s, halfWidth, [&](const Box& b) { Add(item, b); });
  }

  // f(item) once for each item listed in a cell that b meets, until f
  // returns true; true when it did.
  template <typename F>
  bool Visit(const Box& b, F&& f) const {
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

  // The cell column or row of v, clamped to the grid (0 for NaN).
  int32_t Index(double v, double origin, int32_t n) const {
    const double i = std::floor((v - origin) / cell_);
    if (!(i > 0.0)) return 0;
    return i >= n - 1 ? n - 1 : static_cast<int32_t>(i);
  }

  size_t Cell(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(nx_) + static_cast<size_t>(x);
  }

  void NextVisit() const {
    if (++visit_ == 0) {
      std::fill(stamp_.begin(), stamp_.end(), 0u);
      visit_ = 1;
    }
  }

  template <typename F>
  bool VisitCells(const Box& b, F& f) const {
    const int32_t ix0 = Index(b.x0, x0_, nx_), ix1 = Index(b.x1, x0_, nx_);
    const int32_t iy0 = Index(b.y0, y0_, ny_), iy1 = Index(b.y1, y0_, ny_);
    for (int32_t y = iy0; y <= iy1; ++y) {
      for (int32_t x = ix0; x <= ix1; ++x) {
        for (int32_t e = head_[Cell(x, y)]; e >= 0; e = entries_[static_cast<size_t>(e)].next) {
          const int32_t item = entries_[static_cast<size_t>(e)].item;
          uint32_t& st = stamp_[static_cast<size_t>(item)];
          if (st == visit_) continue;
          st = visit_;
          if (f(item)) return true;
        }
      }
    }
    return false;
  }

  template <typename G>
  void ForChunks(const Span& s, double halfWidth, G&& g) const {
    const double length = s.Length();
    const double most = 4.0 * static_cast<double>(nx_ + ny_);
    const double count = std::isfinite(length) ? std::clamp(std::ceil(length / cell_), 1.0, most) : 1.0;
    const int32_t n = static_cast<int32_t>(count);
    const double du = (s.u1 - s.u0) / n;
    Span part = s;
    for (int32_t j = 0; j < n; ++j) {
      part.u0 = s.u0 + j * du;
      part.u1 = j + 1 == n ? s.u1 : s.u0 + (j + 1) * du;
      g(part.Bounds().Grown(halfWidth));
    }
  }

  double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0;
  int32_t nx_ = 1, ny_ = 1;
  std::vector<int32_t> head_;
  std::vector<Entry> entries_;
  // Which visit last saw each item, so that an item listed in several
  // cells is reported once.
  mutable std::vector<uint32_t> stamp_;
  mutable uint32_t visit_ = 0;
};

}  // namespace clean
