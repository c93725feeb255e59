// The reader's entity rows: circles and arcs, texts and dimensions, points
// and marks, blocks and solids (the four-number line, the row most lines
// take, is the dispatch's last, in ReadLineApplier.cpp). Every entity takes
// the running attributes; after it the one-shot attributes are spent.
#include "ReadLineApplier.h"

#include "EntityRules.h"
#include "util/Tolerances.h"

namespace jg_reader {

namespace {

using tolerance::SameReadCorner;

// Text kind of a text record code, -1 for any other t0.
int32_t TextKind(View t0) {
  if (t0.size() != 2 || t0[0] != u'c') return -1;
  switch (t0[1]) {
    case u'h': return 0;
    case u'v': return 1;
    case u's': return 2;
    case u'r': return 3;
    case u'o': return 4;
    case u'p': return 5;
    case u't': return 6;
    case u'k': return 7;
    case u'z': return 8;
    case u'2': return 9;
    default: return -1;
  }
}

}  // namespace

// Entity rows except the four-number line; true when a row took the line.
bool LineApplier::Entity() {
  if (t0_.size() != 2) return false;
  switch (t0_[0]) {
    case u'c': {
      if (t0_ == u"ci") {
        if (a_ == 4) {
          TJgEntCircle& e = Store(kEntCirc, d_.EntCircN, d_.EntCirc);
          e.cx = F(1);
          e.cy = F(2);
          e.cr = F(3);
          EndEntity();
          return true;
        }
        if (a_ >= 8) {
          TJgEntArc& e = Store(kEntArc, d_.EntArcN, d_.EntArc);
          e.cx = F(1);
          e.cy = F(2);
          e.cr = F(3);
          e.sa = F(4);
          e.ea = F(5);
          e.he = F(6);
          e.ka = F(7);
          EndEntity();
          return true;
        }
        return false;
      }
      const int32_t kind = TextKind(t0_);
      if (kind >= 0 && a_ >= 6) {
        if (d_.w_DimFl && kind == 2) {
          Dimension();
        } else {
          Text(kind);
        }
        EndEntity();
        return true;
      }
      return false;
    }
    case u'p':
      if (t0_ == u"pt") {
        if (a_ == 3) {
          TJgEntPnt& e = Store(kEntPnt, d_.EntPntN, d_.EntPnt);
          e.px = F(1);
          e.py = F(2);
          e.att.Col = d_.w_PtCol;
          EndEntity();
          return true;
        }
        if (a_ >= 6) {
          TJgEntMark& e = Store(kEntMark, d_.EntMarkN, d_.EntMark);
          e.px = F(1);
          e.py = F(2);
          e.bai = F(3);
          e.ang = F(4);
          e.cod = I(5);
          e.att.Col = d_.w_PtCol;
          EndEntity();
          return true;
        }
      }
      return false;
    case u'B':
      if (t0_ == u"BL" && a_ >= 4) {
        TJgEntBlk& e = Store(kEntBlk, d_.EntBlkN, d_.EntBlk);
        e.px = F(1);
        e.py = F(2);
        e.nam.assign(T(3));
        EndEntity();
        return true;
      }
      return false;
    case u's':
      switch (t0_[1]) {
        case u'l':
          if (a_ == 5) {
            Solid2(F(1), F(2), F(3), F(4));
          } else if (a_ == 7) {
            Solid3Record();
          } else if (a_ >= 9) {
            Solid4Record();
          } else {
            return false;
          }
          EndEntity();
          return true;
        case u'c':
        case u'e': {
          if (a_ < 9) return false;
          TJgEntSldC& e = t0_[1] == u'c' ? Store(kEntSldC, d_.EntSldCN, d_.EntSldC)
                                         : Store(kEntSldE, d_.EntSldEN, d_.EntSldE);
          FillCircularSolid(e);
          e.fl = I(8);
          EndEntity();
          return true;
        }
        case u'o':
        case u'g': {
          if (a_ < 9) return false;
          TJgEntSldD& e = t0_[1] == u'o' ? Store(kEntSldO, d_.EntSldON, d_.EntSldO)
                                         : Store(kEntSldG, d_.EntSldGN, d_.EntSldG);
          FillCircularSolid(e);
          e.ri = F(8);
          EndEntity();
          return true;
        }
        default:
          return false;
      }
    default:
      return false;
  }
}

// Colour, centre, radius, flatness, tilt, start angle and angle of a
// circular solid, from tokens 1 to 7; token 8 is the kind's own.
template <class Solid>
void LineApplier::FillCircularSolid(Solid& e) const {
  e.Color = d_.w_SlCol;
  e.cx = F(1);
  e.cy = F(2);
  e.cr = F(3);
  e.he = F(4);
  e.ka = F(5);
  e.sa = F(6);
  e.da = F(7);
}

// Style, position and text of a text; the colour is the text type's, not
// the pen's.
void LineApplier::FillText(TJgEntText& e) const {
  jg_rules::FillTextStyle(d_, d_, e);
  e.x1 = F(1);
  e.y1 = F(2);
  e.x2 = F(3);
  e.y2 = F(4);
  e.st.assign(T(5));
}

void LineApplier::Text(int32_t kind) {
  TJgEntText& e = Store(kEntText, d_.EntTextN, d_.EntText);
  e.no = kind;
  FillText(e);
}

// "cs" after "msg": the pending line and this text make one dimension.
void LineApplier::Dimension() {
  TJgEntDim& e = Store(kEntDim, d_.EntDimN, d_.EntDim);
  e.lin = d_.EntSunLine;
  e.lin.CrvNo = 0;
  d_.SetEntAttr(e.txt.att);
  e.txt.no = 2;
  FillText(e.txt);
}

void LineApplier::Solid2(double x1, double y1, double x2, double y2) {
  TJgEntSld2& e = Store(kEntSld2, d_.EntSld2N, d_.EntSld2);
  e.Color = d_.w_SlCol;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
}

void LineApplier::Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  TJgEntSld3& e = Store(kEntSld3, d_.EntSld3N, d_.EntSld3);
  e.Color = d_.w_SlCol;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  e.x3 = x3;
  e.y3 = y3;
}

// Three corners of an "sl" record; a corner that coincides with the one
// before it is left out.
void LineApplier::Solid3Record() {
  const double x1 = F(1), y1 = F(2), x2 = F(3), y2 = F(4), x3 = F(5), y3 = F(6);
  if (SameReadCorner(x1, y1, x2, y2)) {
    Solid2(x1, y1, x3, y3);
  } else if (SameReadCorner(x2, y2, x3, y3)) {
    Solid2(x1, y1, x2, y2);
  } else {
    Solid3(x1, y1, x2, y2, x3, y3);
  }
}

// Four corners of an "sl" record; coinciding corners give a solid with
// fewer corners (a rule of its own, unlike the four-point solid command's).
void LineApplier::Solid4Record() {
  const double x1 = F(1), y1 = F(2), x2 = F(3), y2 = F(4);
  const double x3 = F(5), y3 = F(6), x4 = F(7), y4 = F(8);
  const bool s12 = SameReadCorner(x1, y1, x2, y2);
  const bool s13 = SameReadCorner(x1, y1, x3, y3);
  const bool s14 = SameReadCorner(x4, y4, x1, y1);
  const bool s23 = SameReadCorner(x2, y2, x3, y3);
  const bool s24 = SameReadCorner(x2, y2, x4, y4);
  const bool s34 = SameReadCorner(x3, y3, x4, y4);
  if (s12 && s13) {
    Solid2(x1, y1, x4, y4);
  } else if (s23 && s24) {
    Solid2(x1, y1, x2, y2);
  } else if (s12 && s34) {
    Solid2(x1, y1, x3, y3);
  } else if (s14 || s24 || s34) {
    Solid3(x1, y1, x2, y2, x3, y3);
  } else if (s13 || s23) {
    Solid3(x1, y1, x2, y2, x4, y4);
  } else if (s12) {
    Solid3(x1, y1, x3, y3, x4, y4);
  } else {
    TJgEntSld4& e = Store(kEntSld4, d_.EntSld4N, d_.EntSld4);
    e.Color = d_.w_SlCol;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.x3 = x3;
    e.y3 = y3;
    e.x4 = x4;
    e.y4 = y4;
  }
}

}  // namespace jg_reader
