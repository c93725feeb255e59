// The reader's rows of the indicated points ("hp") and of the indicated
// point of the next entity ("hhp").
#include "ReadLineApplier.h"

namespace jg_reader {

// Rows of the indicated-point records; true when a row took the line.
bool LineApplier::IndicatedPoints() {
  if (t0_.empty() || t0_[0] != u'h') return false;
  if (t0_.starts_with(u"hp") && a_ >= 3) {
    IndicatedPoint();
    return true;
  }
  if (t0_.starts_with(u"hhp")) {
    NextIPNo();
    return true;
  }
  return false;
}

// "hp<n>[marker] x y": the number ends where the last of the markers "-",
// "ln", "ci", "ch" (tried in this order, each by its first occurrence) begins.
void LineApplier::IndicatedPoint() {
  static constexpr struct {
    View mark;
    int32_t sta;
  } kMarkers[] = {{u"-", 1}, {u"ln", 2}, {u"ci", 3}, {u"ch", 4}};
  View s = From(t0_, 2);
  int32_t sta = 0;
  for (const auto& m : kMarkers) {
    const size_t p = t0_.find(m.mark);
    if (p != View::npos) {
      // t0 begins with "hp", so no marker starts before position 2.
      s = t0_.substr(2, p - 2);
      sta = m.sta;
    }
  }
  const int32_t n = TextToInt(s);
  if (n < 1 || n > 99 || static_cast<size_t>(n) >= d_.IPoints.size()) return;
  TJgIndPoint& ip = d_.IPoints[n];
  ip.flg = true;
  ip.x = F(1);
  ip.y = F(2);
  ip.sta = sta;
  ++d_.IPointN;
}

// "hhp<n>[marker]": the indicated-point number of the next entity.
void LineApplier::NextIPNo() {
  size_t len = t0_.size();
  for (View m : {View(u"ln"), View(u"ci"), View(u"ch")}) {
    const size_t p = t0_.find(m);
    if (p != View::npos && p >= 3) len = p - 3;
  }
  d_.w_IPNo = TextToInt(From(t0_, 3).substr(0, len));
}

}  // namespace jg_reader
