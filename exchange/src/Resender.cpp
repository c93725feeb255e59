// Re-sending the stored drawing: S_EntAll, S_EntAllp and the per-kind
// senders. Every stored entity goes back to the host as its attribute
// commands, its "z" lines and its entity command; the overrides may replace
// the stored layer group, layer, colour, line type, width, text colour, Mbs
// code and solid colour on the way out. The stored drawing is not changed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "exchange/JGaibu.h"

#include "WholeObject.h"
#include "util/StrUtil.h"

namespace {

// The element `index` of a kind's array, or null when the index lies outside
// the stored entities of that kind (an index entry that does not fit its
// arrays is skipped rather than read out of bounds).
template <class T>
const T* Element(const std::vector<T>& arr, int32_t count, int32_t index) {
  if (index < 0 || index >= count || static_cast<size_t>(index) >= arr.size()) return nullptr;
  return &arr[static_cast<size_t>(index)];
}

// Layer group and layer overrides count only within 0..15.
int32_t LayerOr(int32_t a, int32_t stored) { return (a >= 0 && a <= 15) ? a : stored; }

// The other overrides count unless they are -1.
int32_t ValueOr(int32_t a, int32_t stored) { return a != -1 ? a : stored; }

// How often the first pass looks at the Escape key.
constexpr int32_t kEscStride = 100;

// Layer group and layer of an entity.
void SendPlace(TJGdata& d, const TJgEntAttr& att, int32_t a1, int32_t a2) {
  d.S_LGrp(LayerOr(a1, att.LGrp));
  d.S_Lay(LayerOr(a2, att.Lay));
}

// Colour, line type and width of what is drawn with a line.
void SendPen(TJGdata& d, const TJgEntAttr& pen, int32_t a3, int32_t a4, int32_t a5) {
  d.S_Col(ValueOr(a3, pen.Col), 0);
  d.S_Ltp(ValueOr(a4, pen.Ltp), 0);
  d.S_Wid(ValueOr(a5, pen.Wid));
}

// Character type, Mbs code and font of a text. A preset type (1..10) writes
// no colour of its own; a given a6 switches the text to the free size with
// its stored width, height and spacing and the colour a6.
void SendTextSteps(TJGdata& d, const TJgEntText& t, int32_t a6, int32_t a7) {
  if (a6 == -1) {
    d.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    d.S_Mjs(0, t.mw, t.mh, t.md, a6, 0);
  }
  d.S_Mbs(ValueOr(a7, t.cc));
  d.S_Font(t.fo);
}

// The colour of a solid: without an override the stored colour code, and
// for code 10 the stored colour value; a3 = 10 sends the value a8; any other
// a3 is a plain colour code.
void SendSolidColour(TJGdata& d, int32_t a3, int32_t a8, const TJgEntAttr& att, int32_t color) {
  if (a3 == -1) {
    if (att.Col == 10) {
      d.S_SCol(color);
    } else {
      d.S_Col(att.Col, 0);
    }
  } else if (a3 == 10) {
    d.S_SCol(a8);
  } else {
    d.S_Col(a3, 0);
  }
}

// Stable LSD radix sort of (curve number, index position) pairs by curve
// number; the positions are collected in ascending order, so each curve's
// segments keep their stored order. Keys are positive 31-bit numbers; a
// byte that is the same in every key is skipped.
void SortByCurve(std::vector<std::pair<int32_t, int32_t>>& v) {
  if (v.size() < 2) return;
  std::vector<std::pair<int32_t, int32_t>> tmp(v.size());
  for (int shift = 0; shift < 32; shift += 8) {
    size_t counts[257] = {};
    for (const auto& p : v) ++counts[((static_cast<uint32_t>(p.first) >> shift) & 0xFFu) + 1];
    bool one_bucket = false;
    for (size_t b = 1; b <= 256; ++b) {
      if (counts[b] == v.size()) one_bucket = true;
    }
    if (one_bucket) continue;
    for (size_t b = 1; b <= 256; ++b) counts[b] += counts[b - 1];
    for (const auto& p : v) tmp[counts[(static_cast<uint32_t>(p.first) >> shift) & 0xFFu]++] = p;
    v.swap(tmp);
  }
}

}  // namespace

// ---- Per-kind senders -------------------------------------------------------

void TJgResender::S_EntLine(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                            int32_t a5) {
  TJGdata& d = Whole(*this);
  const TJgEntLine* e = Element(d.EntLine, d.EntLineN, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  SendPen(d, e->att, a3, a4, a5);
  d.S_Attr(e->att.Attr);
  d.S_Line(e->x1, e->y1, e->x2, e->y2);
}

void TJgResender::S_EntCirc(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                            int32_t a5) {
  TJGdata& d = Whole(*this);
  const TJgEntCircle* e = Element(d.EntCirc, d.EntCircN, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  SendPen(d, e->att, a3, a4, a5);
  d.S_Attr(e->att.Attr);
  d.S_Circle(e->cx, e->cy, e->cr);
}

void TJgResender::S_EntArc(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                           int32_t a5) {
  TJGdata& d = Whole(*this);
  const TJgEntArc* e = Element(d.EntArc, d.EntArcN, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  SendPen(d, e->att, a3, a4, a5);
  d.S_Attr(e->att.Attr);
  d.S_Arc(e->cx, e->cy, e->cr, e->sa, e->ea, e->he, e->ka);
}

void TJgResender::S_EntPnt(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  TJGdata& d = Whole(*this);
  const TJgEntPnt* e = Element(d.EntPnt, d.EntPntN, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  d.S_PCol(ValueOr(a3, e->att.Col), 0);
  d.S_Wid(ValueOr(a5, e->att.Wid));
  d.S_Attr(e->att.Attr);
  d.S_Ten(e->px, e->py);
}

void TJgResender::S_EntMark(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  TJGdata& d = Whole(*this);
  const TJgEntMark* e = Element(d.EntMark, d.EntMarkN, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  d.S_PCol(ValueOr(a3, e->att.Col), 0);
  d.S_Wid(ValueOr(a5, e->att.Wid));
  d.S_Attr(e->att.Attr);
  d.S_Mark(e->px, e->py, e->bai, e->ang, e->cod);
}

void TJgResender::S_EntText(int32_t index, int32_t a1, int32_t a2, int32_t a6, int32_t a7) {
  TJGdata& d = Whole(*this);
  const TJgEntText* e = Element(d.EntText, d.EntTextN, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  SendTextSteps(d, *e, a6, a7);
  d.S_Attr(e->att.Attr);
  d.S_Text(e->no, e->x1, e->y1, e->x2, e->y2, e->st);
}

// Layer group, layer and "z" lines come from the dimension's own attributes,
// colour, line type and width from its line, the text steps from its text.
void TJgResender::S_EntDim(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                           int32_t a5, int32_t a6, int32_t a7) {
  TJGdata& d = Whole(*this);
  const TJgEntDim* e = Element(d.EntDim, d.EntDimN, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  SendPen(d, e->lin.att, a3, a4, a5);
  SendTextSteps(d, e->txt, a6, a7);
  d.S_Attr(e->att.Attr);
  d.S_Dim(e->lin.x1, e->lin.y1, e->lin.x2, e->lin.y2, e->txt.x1, e->txt.y1, e->txt.x2,
          e->txt.y2, e->txt.st);
}

void TJgResender::S_EntSld2(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8,
                            int32_t a5) {
  TJGdata& d = Whole(*this);
  const TJgEntSld2* e = Element(d.EntSld2, d.EntSld2N, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  SendSolidColour(d, a3, a8, e->att, e->Color);
  d.S_Wid(ValueOr(a5, e->att.Wid));
  d.S_Attr(e->att.Attr);
  d.S_Solid2(e->x1, e->y1, e->x2, e->y2);
}

void TJgResender::S_EntSld3(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  TJGdata& d = Whole(*this);
  const TJgEntSld3* e = Element(d.EntSld3, d.EntSld3N, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  SendSolidColour(d, a3, a8, e->att, e->Color);
  d.S_Attr(e->att.Attr);
  d.S_Solid3(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3);
}

void TJgResender::S_EntSld4(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  TJGdata& d = Whole(*this);
  const TJgEntSld4* e = Element(d.EntSld4, d.EntSld4N, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  SendSolidColour(d, a3, a8, e->att, e->Color);
  d.S_Attr(e->att.Attr);
  d.S_Solid4(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3, e->x4, e->y4);
}

void TJgResender::S_EntSldC(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  TJGdata& d = Whole(*this);
  const TJgEntSldC* e = Element(d.EntSldC, d.EntSldCN, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  SendSolidColour(d, a3, a8, e->att, e->Color);
  d.S_Attr(e->att.Attr);
  d.S_SolidC(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJgResender::S_EntSldE(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8,
                            int32_t a5) {
  TJGdata& d = Whole(*this);
  const TJgEntSldC* e = Element(d.EntSldE, d.EntSldEN, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  SendSolidColour(d, a3, a8, e->att, e->Color);
  d.S_Wid(ValueOr(a5, e->att.Wid));
  d.S_Attr(e->att.Attr);
  d.S_SolidD(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJgResender::S_EntSldO(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  TJGdata& d = Whole(*this);
  const TJgEntSldD* e = Element(d.EntSldO, d.EntSldON, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  SendSolidColour(d, a3, a8, e->att, e->Color);
  d.S_Attr(e->att.Attr);
  d.S_SolidO(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

void TJgResender::S_EntSldG(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  TJGdata& d = Whole(*this);
  const TJgEntSldD* e = Element(d.EntSldG, d.EntSldGN, index);
  if (!e) return;
  SendPlace(d, e->att, a1, a2);
  SendSolidColour(d, a3, a8, e->att, e->Color);
  d.S_Attr(e->att.Attr);
  d.S_SolidG(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

// One segment of a curve. cur is the curve being written (0 before its first
// segment); pos is the index position just before the curve's next segment,
// or one past the end when there is none. "pl" goes out after the first
// segment's attribute commands, "#" after the last segment.
bool TJgResender::S_EntLinep(int32_t index, int32_t pos, int32_t& cur, int32_t a1, int32_t a2,
                             int32_t a3, int32_t a4, int32_t a5) {
  TJGdata& d = Whole(*this);
  const TJgEntLine* e = Element(d.EntLine, d.EntLineN, index);
  if (!e) return false;
  SendPlace(d, e->att, a1, a2);
  SendPen(d, e->att, a3, a4, a5);
  if (e->CrvNo > 0 && e->CrvNo != cur) {
    d.S_PLineStart();
    cur = e->CrvNo;
  }
  d.S_Attr(e->att.Attr);
  d.S_Line(e->x1, e->y1, e->x2, e->y2);

  bool continues = false;
  const int64_t next = static_cast<int64_t>(pos) + 1;
  if (cur > 0 && next >= 0 && next < d.EntN && static_cast<size_t>(next) < d.EntNo.size()) {
    const TJgEntNo& en = d.EntNo[static_cast<size_t>(next)];
    if (en.yn == kEntLine) {
      const TJgEntLine* n = Element(d.EntLine, d.EntLineN, en.no);
      continues = n != nullptr && n->CrvNo == cur;
    }
  }
  if (!continues) {
    if (cur > 0) d.S_PLineEnd();
    cur = 0;
  }
  return continues;
}

// ---- Whole drawing ----------------------------------------------------------

namespace {
// Sends one entity of the index by its kind, lines as plain segments, with
// the overrides that apply to the kind. Blocks and unknown kinds are
// skipped.
void SendEntity(TJGdata& d, const TJgEntNo& en, const TJgOverrides& ov) {
  switch (en.yn) {
    case kEntLine: d.S_EntLine(en.no, ov.LGrp, ov.Lay, ov.Col, ov.Ltp, ov.Wid); break;
    case kEntCirc: d.S_EntCirc(en.no, ov.LGrp, ov.Lay, ov.Col, ov.Ltp, ov.Wid); break;
    case kEntArc: d.S_EntArc(en.no, ov.LGrp, ov.Lay, ov.Col, ov.Ltp, ov.Wid); break;
    case kEntText: d.S_EntText(en.no, ov.LGrp, ov.Lay, ov.TextCol, ov.Mbs); break;
    case kEntPnt: d.S_EntPnt(en.no, ov.LGrp, ov.Lay, ov.Col, ov.Wid); break;
    case kEntMark: d.S_EntMark(en.no, ov.LGrp, ov.Lay, ov.Col, ov.Wid); break;
    case kEntDim:
      d.S_EntDim(en.no, ov.LGrp, ov.Lay, ov.Col, ov.Ltp, ov.Wid, ov.TextCol, ov.Mbs);
      break;
    case kEntSld2: d.S_EntSld2(en.no, ov.LGrp, ov.Lay, ov.Col, ov.SolidCol, ov.Wid); break;
    case kEntSld3: d.S_EntSld3(en.no, ov.LGrp, ov.Lay, ov.Col, ov.SolidCol); break;
    case kEntSld4: d.S_EntSld4(en.no, ov.LGrp, ov.Lay, ov.Col, ov.SolidCol); break;
    case kEntSldC: d.S_EntSldC(en.no, ov.LGrp, ov.Lay, ov.Col, ov.SolidCol); break;
    case kEntSldE: d.S_EntSldE(en.no, ov.LGrp, ov.Lay, ov.Col, ov.SolidCol, ov.Wid); break;
    case kEntSldO: d.S_EntSldO(en.no, ov.LGrp, ov.Lay, ov.Col, ov.SolidCol); break;
    case kEntSldG: d.S_EntSldG(en.no, ov.LGrp, ov.Lay, ov.Col, ov.SolidCol); break;
    default: break;  // blocks and unknown kinds are not sent
  }
}

// Number of index entries that can be walked: EntN, bounded by the index.
int32_t IndexCount(const TJGdata& d) {
  if (d.EntN <= 0) return 0;
  return static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(d.EntN), d.EntNo.size()));
}
}  // namespace

void TJgResender::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                           int32_t a6, int32_t a7, int32_t a8) {
  S_EntAll(TJgOverrides{a1, a2, a3, a4, a5, a6, a7, a8});
}

void TJgResender::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                            int32_t a6, int32_t a7, int32_t a8) {
  S_EntAllp(TJgOverrides{a1, a2, a3, a4, a5, a6, a7, a8});
}

void TJgResender::S_EntAll(const TJgOverrides& ov) {
  TJGdata& d = Whole(*this);
  if (d.Zusun) d.SendMem(u"bz");
  const int32_t n = IndexCount(d);
  for (int32_t i = 0; i < n; ++i) {
    if (i % kEscStride == 0 && EscPressed()) {
      d.StopJGaibu();
      break;
    }
    SendEntity(d, d.EntNo[static_cast<size_t>(i)], ov);
  }
  d.S_LGrp(d.CurLGrp);
  d.S_Lay(d.CurLay);
}

// Every entity but the lines of curves goes out in stored order; then each
// curve, by ascending number, as one "pl" ... "#" group of its segments in
// stored order. The curve lines are grouped by number in one pass and sorted
// by a radix sort, so the cost is linear in the number of entities; the
// Escape key is tested every 100 entities in the first pass and once per
// curve in the second.
void TJgResender::S_EntAllp(const TJgOverrides& ov) {
  TJGdata& d = Whole(*this);
  if (d.Zusun) d.SendMem(u"bz");
  const int32_t n = IndexCount(d);
  bool aborted = false;

  // First pass. Curve lines are held back as (curve number, position).
  std::vector<std::pair<int32_t, int32_t>> curve_lines;
  for (int32_t i = 0; i < n; ++i) {
    if (i % kEscStride == 0 && EscPressed()) {
      aborted = true;
      break;
    }
    const TJgEntNo& en = d.EntNo[static_cast<size_t>(i)];
    if (en.yn == kEntLine) {
      const TJgEntLine* e = Element(d.EntLine, d.EntLineN, en.no);
      if (!e) continue;
      if (e->CrvNo > 0) {
        curve_lines.emplace_back(e->CrvNo, i);
      } else {
        int32_t cur = 0;
        S_EntLinep(en.no, i, cur, ov.LGrp, ov.Lay, ov.Col, ov.Ltp, ov.Wid);
      }
      continue;
    }
    SendEntity(d, en, ov);
  }

  // Second pass: the curves in ascending number.
  if (!aborted) {
    SortByCurve(curve_lines);
    const size_t total = curve_lines.size();
    size_t g = 0;
    while (g < total) {
      const int32_t crv = curve_lines[g].first;
      size_t end = g + 1;
      while (end < total && curve_lines[end].first == crv) ++end;
      if (EscPressed()) {
        aborted = true;
        break;
      }
      int32_t cur = 0;
      for (size_t k = g; k < end; ++k) {
        const int32_t position = curve_lines[k].second;
        // The next segment of the same curve sits at position pos + 1.
        const int32_t pos = (k + 1 < end) ? curve_lines[k + 1].second - 1 : n;
        S_EntLinep(d.EntNo[static_cast<size_t>(position)].no, pos, cur, ov.LGrp, ov.Lay, ov.Col,
                   ov.Ltp, ov.Wid);
      }
      g = end;
    }
  }

  if (aborted) d.StopJGaibu();
  d.S_LGrp(d.CurLGrp);
  d.S_Lay(d.CurLay);
}
