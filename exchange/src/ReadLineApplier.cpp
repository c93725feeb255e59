// The reader's record dispatch: the first row that takes a line applies
// it. Header rows come first, then the attribute and indicated-point rows,
// then the entity rows; four tokens that none took are a line, the row
// most lines of a file take, kept here beside the dispatch.
#include "ReadLineApplier.h"

namespace jg_reader {

namespace {

// The last row: four numbers make a line or, inside a dimension, the
// dimension's line waiting for its text; curves and dimensions go on after
// a line. Most lines of a file take this row. As a function of this file
// alone, storing through the plan written out here rather than through
// LineApplier::Store, it is compiled into the dispatch: a call per line
// costs the reader about one per cent.
void FourNumberLine(TJGdata& d, const Tokens& tk, const GrowthPlan* plan) {
  TJgEntLine* e = &d.EntSunLine;
  if (d.w_DimFl) {
    d.SetEntAttr(e->att);
    e->CrvNo = 0;
  } else {
    if (plan != nullptr) {
      plan->BeforeStore(d.EntLine, d.EntLineN);
      plan->BeforeStore(d.EntNo, d.EntN);
    }
    e = &d.NewEnt(kEntLine, d.EntLineN, d.EntLine);
    e->CrvNo = d.w_CrvFl ? d.w_CrvNo : 0;
  }
  e->x1 = TextToFloat(tk.t[0]);
  e->y1 = TextToFloat(tk.t[1]);
  e->x2 = TextToFloat(tk.t[2]);
  e->y2 = TextToFloat(tk.t[3]);
  d.w_Attr = 0;
  d.w_IPNo = 0;
}

}  // namespace

// The record rows in their order, reached by the first character of t0:
// every record code begins with one of these, and any other t0 (a number
// above all) can only make a line.
inline bool LineApplier::Record() {
  if (t0_.empty()) return false;
  switch (t0_[0]) {
    case u'h':
      return Header() || IndicatedPoints();
    case u'b':
      return Header();
    case u'l': case u'z': case u'm': case u'#':
      return Attribute();
    case u'c': case u'p':
      return Attribute() || Entity();
    case u'B': case u's':
      return Entity();
    default:
      return false;
  }
}

void LineApplier::Apply() {
  if (a_ == 1 && t0_.empty()) return;
  // An equals sign can only enter t0 when the splitting has ended there (at
  // that sign or at a double quote before it), so a t0 that contains "file="
  // is always the only token.
  if (a_ == 1 && t0_.find(u"file=") != View::npos) {
    d_.ZumenFile.assign(From(t0_, 5));
    return;
  }
  if (Record()) return;
  if (a_ == 4) FourNumberLine(d_, tk_, plan_);
}

}  // namespace jg_reader
