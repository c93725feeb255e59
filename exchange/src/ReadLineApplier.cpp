// The reader's record dispatch: the first row that takes a line applies
// it. Header rows come first, then the attribute and indicated-point rows,
// then the entity rows; a line of four tokens that none took is a line.
#include "ReadLineApplier.h"

namespace jg_reader {

namespace {

// Every record code begins with one of these characters; any other t0 (a
// number above all) can only make a line.
constexpr bool MayBeginCode(View t0) {
  if (t0.empty()) return false;
  switch (t0[0]) {
    case u'h': case u'b': case u'l': case u'c': case u'z':
    case u'p': case u'm': case u'#': case u'B': case u's':
      return true;
    default:
      return false;
  }
}

}  // namespace

void LineApplier::Apply() {
  if (a_ == 1 && t0_.empty()) return;
  // An equals sign can only enter t0 when the splitting has ended there (at
  // that sign or at a double quote before it), so a t0 that contains "file="
  // is always the only token.
  if (a_ == 1 && t0_.find(u"file=") != View::npos) {
    d_.ZumenFile.assign(From(t0_, 5));
    return;
  }
  if (MayBeginCode(t0_) && (Header() || Attribute() || IndicatedPoints() || Entity())) {
    return;
  }
  if (a_ == 4) Line();
}

// After every entity record but a line: the one-shot attributes are spent
// and a curve or dimension in progress ends.
void LineApplier::EndEntity() {
  d_.w_Attr = 0;
  d_.w_IPNo = 0;
  d_.w_CrvFl = false;
  d_.w_DimFl = false;
}

}  // namespace jg_reader
