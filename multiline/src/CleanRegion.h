// The region within a distance of a base path, and the parts of its edge:
// what the clean offsets are cut from. Internal to the multi-line library.
//
// The region R(h) is the union of one band per base piece (a line's
// rectangle of half-width h with flat ends, an arc's ring sector between
// radii r - h, at least 0, and r + h, cut radially at its ends) and, at each
// corner, the wedge on its outside: out to where the two shifted
// neighbours cross (a mitre), or, where they do not cross, the sector of
// radius h around the corner. The clean row at distance d is the part of
// the edge of R(|d|) made of shifted pieces on d's side (and mitres and
// sectors there), found by cutting every such piece where any edge of a
// band or wedge crosses it and keeping the parts just outside of which no
// band or wedge lies. Where a mitre reaches through the base path, what
// lies beyond is on the far side of the piece it crossed last: that part
// of the mitre belongs to the row of that side.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "BoxTree.h"
#include "CleanCurves.h"
#include "CleanGrid.h"
#include "multiline/CurvePath.h"
#include "multiline/Geometry.h"

namespace clean {

// World coordinates to the local frame and back: local = (world - origin) /
// scale, scale a power of two about the size of the drawing.
struct Frame {
  double ox = 0.0, oy = 0.0, scale = 1.0;
  Pt Local(TCrossPoint p) const { return {(p.x - ox) / scale, (p.y - oy) / scale}; }
  TCrossPoint World(Pt p) const { return {p.x * scale + ox, p.y * scale + oy}; }
};

// Pieces [first, first + count) join one after another; a closed run also
// joins its last piece back to its first.
struct Run {
  size_t first = 0;
  size_t count = 0;
  bool closed = false;
};

// The base path in the local frame: each piece as a span (a line from 0 to
// its length, an arc from 0 to its sweep, in the direction of travel), in
// runs. Pieces that are not finite end a run; pieces of no length are left
// out; the ends of neighbouring pieces are made to meet exactly where one
// of them is a line.
struct LocalBase {
  Frame frame;
  std::vector<Span> pieces;
  std::vector<Run> runs;
  // The pieces by where they lie: in cells, and in a tree of their bounds
  // (for looks at large boxes that few of them meet).
  Grid grid;
  std::optional<multiline_detail::BoxTree> tree;
  Box bounds;
  // Where the work of the plan along it is counted (none: not counted);
  // the grids of its regions, rows and fill count there too.
  Effort* effort = nullptr;
};

// largestDistance: the largest |distance| any row will be drawn at, so that
// the frame covers the rows as well. effort (if any) counts the work done
// along it.
LocalBase MakeLocalBase(const CurvePath& path, double largestDistance, Effort* effort = nullptr);

// True when s crosses or touches a base piece other than within endSlack of
// its own ends.
bool MeetsBase(const LocalBase& base, const Span& s, double endSlack);

enum class Joint : uint8_t { Tangent, Reversal, Mitre, Round };

// The joint from piece k to piece next.
struct Corner {
  size_t k = 0;
  size_t next = 0;
  Joint kind = Joint::Tangent;
  double outside = 0.0;  // the side of the turn's outside: +1 left, -1 right
  double turn = 0.0;     // the signed angle turned (Round only)
  Pt v;                  // the joint
  Pt dirIn, dirOut;      // the unit directions of travel into and out of it
  Pt a, b;               // the outside shifted ends of k and of next
  Pt x;                  // the mitre point
  double extK = 0.0;     // parameter the outside shift of k runs on beyond its end
  double extNext = 0.0;  // and that of next before its start
  bool reached = false;  // another base piece meets its mitre
};

struct Component {
  Shape shape;
  int32_t piece = -1;   // a band of this piece
  int32_t corner = -1;  // or the wedge at this corner
};

// A piece of the edge the region may have: a shifted piece in full (with
// its mitres), a sector around a corner, or a flat end.
struct Candidate {
  Span s;
  int32_t side = 0;      // +1 left of the path, -1 right, 0 a flat end
  int32_t own = -1;      // the component whose edge it follows, not to cut it
  Pt corner;             // sectors: their centre
  Pt out;                // flat ends: the direction away from the region
  bool sector = false;
  int64_t order = 0;     // along the base path
  bool startCut = false;  // begins at an open run's start
  bool endCut = false;    // ends at an open run's end
  // A shifted piece: its own parameters (beyond them, its mitres), and the
  // corners before and after it whose mitres on this side another piece
  // meets (or -1).
  double own0 = 0.0, own1 = 0.0;
  int32_t mitreBefore = -1, mitreAfter = -1;
  // The other side's mitre at corner (a part of its shifted piece beyond
  // the piece): kept only where it lies beyond the base path on this
  // side, and then turned round.
  int32_t foreignCorner = -1;
};

// A part of the region's edge: a part of candidate cand.
struct Bound {
  Span s;
  int32_t cand = 0;
  int32_t side = 0;
  bool startCut = false;
  bool endCut = false;
};

class Region {
 public:
  Region(const LocalBase& base, double h);
  // A region to be built.
  explicit Region(const LocalBase& base) : base_(base), h_(0.0) {}
  // Its shapes point into its own memory.
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;
  // The region at distance h, made anew in the memory the last one used.
  void Build(double h);

  double H() const { return h_; }
  // The size of its grid's cells, and the box the region mostly lies in.
  double CellSize() const { return grid_.CellSize(); }
  Box Bounds() const { return base_.bounds.Grown(h_); }
  const LocalBase& Base() const { return base_; }
  const std::vector<Component>& Components() const { return comps_; }
  const std::vector<Corner>& Corners() const { return corners_; }

  // True when q lies strictly inside a band or wedge.
  bool Inside(Pt q) const;
  // The side of the base path (+1 left, -1 right) of a point of the region:
  // that of the band or wedge holding it that does so at the smallest
  // distance (a band at the point's distance from its piece, a mitre at the
  // larger of its distances from the lines of the two pieces, a sector at
  // its distance from the corner). 0 for a point outside the region.
  int32_t SideAt(Pt p) const;
  // True when a component other than own covers the side away of the point
  // m of a candidate: m lies inside it, or on its edge with it on that side.
  bool Covered(Pt m, Pt away, int32_t own) const;

  // The candidates of the side (+1 left, -1 right, 0 both), with the flat
  // ends (at the ends of open runs and where the path turns straight back)
  // when cuts is set. Those of one side include the other side's mitres
  // that base pieces meet, for what of them lies beyond the path.
  std::vector<Candidate> Candidates(int32_t side, bool cuts) const;

  // The parts of the candidates that lie on the region's edge, each
  // candidate's in order along it; parts that coincide are kept once.
  // Parts of mitres beyond the base path are kept in the row of the side
  // they lie on (the other side's turned round to run as this side's do).
  std::vector<Bound> Boundary(const std::vector<Candidate>& candidates) const;

  // For a point p of the mitre at corner ci: 0 when the line from the
  // corner to p meets no other base piece, else the side of the piece it
  // crosses last that p lies on.
  int32_t BeyondSide(size_t ci, Pt p) const;
  // The parameters of s within [lo, hi] where what that line crosses
  // changes: where the lines from the corner through base vertices in its
  // wedge, or touching base arcs there, meet s. Appended to out.
  void ShadowParams(size_t ci, const Span& s, double lo, double hi, std::vector<double>& out) const;

  // f(component) for the components near b, until f returns true.
  template <typename F>
  bool VisitNear(const Box& b, F&& f) const {
    return grid_.Visit(b, [&](int32_t id) { return f(comps_[static_cast<size_t>(id)]); });
  }

 private:
  // Whether the shape covers the side toward q of the point m (b: their
  // bounds).
  bool CoversSide(const Shape& sh, Pt m, Pt q, const Box& b) const;
  void AddCorner(size_t k, size_t next);
  // Whether a base piece other than the corner's own two meets the wedge.
  bool WedgeReached(const Corner& c, const Shape& wedge) const;
  bool OffsetOf(size_t k, double side, Span& out) const;

  const LocalBase& base_;
  double h_;
  std::vector<Component> comps_;
  std::vector<Corner> corners_;
  std::vector<int32_t> cornerAtStart_;  // per piece, or -1
  std::vector<int32_t> cornerAtEnd_;
  std::vector<int32_t> bandOf_;
  std::vector<int32_t> wedgeOf_;  // per corner, or -1
  std::vector<std::array<Span, 4>> outlines_;  // the arcs of the outlines
  std::vector<bool> runStart_;    // per piece: it begins an open run
  std::vector<bool> runEnd_;      // it ends one
  Grid grid_;
};

}  // namespace clean
