// The reader's rows of the attribute records: layer groups and layers with
// their names, colour, line type, width, font, text type, base point, the
// attribute bits, the point colour, and the records that open and close
// curves and dimensions. The first record of each kind (its repeat flag
// still set) also sets the host's current value.
#include "ReadLineApplier.h"

namespace jg_reader {

namespace {

// A digit 0-F read as "$" followed by the character, either case; 0 for
// anything else.
int32_t HexDigitAt(View s, size_t p) {
  char16_t buf[2] = {u'$', 0};
  const View c = OneAt(s, p);
  if (c.empty()) return 0;
  buf[1] = c[0];
  const int32_t g = TextToInt(View(buf, 2));
  return (g < 0 || g > 15) ? 0 : g;
}

// Element index of v, or null when the index is outside it. The reader's
// layer state is always in range; the check guards against callers that
// changed the public state before reading.
template <class T>
T* At(std::vector<T>& v, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < v.size() ? &v[static_cast<size_t>(index)]
                                                             : nullptr;
}

}  // namespace

// Rows of the layer, pen and text attribute records, curves and dimensions.
bool LineApplier::Attribute() {
  if (t0_.empty()) return false;
  switch (t0_[0]) {
    case u'l':
      if (t0_.starts_with(u"lgn")) {
        if (std::u16string* dst = At(d_.LGrpName, d_.w_LGrp)) Name(*dst);
        return true;
      }
      if (t0_.starts_with(u"lyn")) {
        if (std::u16string* dst = At(d_.LayName, d_.w_LGrp * 16 + d_.w_Lay)) Name(*dst);
        return true;
      }
      if (t0_.starts_with(u"lg")) {
        LayerGroup();
        return true;
      }
      if (t0_.starts_with(u"ly")) {
        Layer();
        return true;
      }
      if (t0_.starts_with(u"lc")) {
        Colour();
        return true;
      }
      if (t0_.starts_with(u"lt")) {
        LineType();
        return true;
      }
      if (t0_.starts_with(u"lw")) {
        Width();
        return true;
      }
      return false;
    case u'c':
      if (t0_.starts_with(u"cn$")) {
        Font();
        return true;
      }
      if (t0_.starts_with(u"cn")) {
        TextType();
        return true;
      }
      if (t0_.starts_with(u"cc")) {
        BasePoint();
        return true;
      }
      return false;
    case u'z':
      if (t0_.size() == 2 && t0_[1] >= u'1' && t0_[1] <= u'5') {
        d_.w_Attr |= 1 << (t0_[1] - u'1');
        return true;
      }
      return false;
    case u'p':
      if (t0_.starts_with(u"pn")) {
        d_.w_PtCol = TextToInt(From(t0_, 2));
        d_.w_CrvFl = false;
        return true;
      }
      if (t0_ == u"pl") {
        ++d_.w_CrvNo;
        d_.w_CrvFl = true;
        d_.w_DimFl = false;
        return true;
      }
      return false;
    case u'm':
      if (t0_ == u"msg") {
        d_.w_DimFl = true;
        d_.w_CrvFl = false;
        return true;
      }
      return false;
    case u'#':
      if (t0_.size() == 1) {
        d_.w_CrvFl = false;
        d_.w_DimFl = false;
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Group and layer names: t0 after its code, then each further token after
// one blank.
void LineApplier::Name(std::u16string& dst) const {
  dst.assign(From(t0_, 3));
  for (int k = 1; k < a_; ++k) {
    dst.push_back(u' ');
    dst.append(tk_.t[k]);
  }
}

void LineApplier::LayerGroup() {
  const int32_t g = HexDigitAt(t0_, 2);
  if (d_.w_FlgLGrp) {
    d_.CurLGrp = g;
    d_.w_FlgLGrp = false;
  }
  d_.w_LGrp = g;
  if (a_ >= 2) {
    if (int32_t* st = At(d_.LGrpStat, g)) *st = I(1);
  }
  d_.w_CrvFl = false;
}

void LineApplier::Layer() {
  const int32_t l = HexDigitAt(t0_, 2);
  if (d_.w_FlgLay) {
    d_.CurLay = l;
    d_.w_FlgLay = false;
  }
  d_.w_Lay = l;
  // A layer belongs to the group of the last "lg" before it.
  if (a_ >= 2) {
    if (int32_t* st = At(d_.LayStat, d_.w_LGrp * 16 + l)) *st = I(1);
  }
  d_.w_CrvFl = false;
}

void LineApplier::Colour() {
  const int32_t c = TextToInt(From(t0_, 2));
  if (d_.w_FlgCol) {
    d_.CurCol = c;
    d_.w_FlgCol = false;
  }
  d_.w_Col = c;
  if (c == 10 && a_ >= 2) d_.w_SlCol = I(1);
  d_.w_CrvFl = false;
}

void LineApplier::LineType() {
  const int32_t n = TextToInt(From(t0_, 2));
  if (d_.w_FlgLtp) {
    d_.CurLtp = n;
    d_.w_FlgLtp = false;
  }
  d_.w_Ltp = n;
  d_.w_CrvFl = false;
}

void LineApplier::Width() {
  const int32_t n = TextToInt(From(t0_, 2));
  if (d_.w_FlgWid) {
    d_.CurWid = n;
    d_.w_FlgWid = false;
  }
  d_.w_Wid = n;
  d_.w_CrvFl = false;
  d_.WidF = true;
}

void LineApplier::Font() {
  const View name = From(t0_, 3);
  if (d_.CurFont.empty()) d_.CurFont.assign(name);
  d_.w_Font.assign(name);
  d_.w_CrvFl = false;
}

void LineApplier::TextType() {
  const int32_t n = TextToInt(From(t0_, 2));
  const bool sized = n == 0 && a_ >= 5;
  if (d_.w_FlgMjs) {
    d_.CurMjs = n;
    if (sized) {
      d_.CurMjsW = F(1);
      d_.CurMjsH = F(2);
      d_.CurMjsD = F(3);
      d_.CurMjsC = I(4);
    }
    d_.w_FlgMjs = false;
  }
  d_.w_Mjs = n;
  if (sized) {
    d_.w_MjsW = F(1);
    d_.w_MjsH = F(2);
    d_.w_MjsD = F(3);
    d_.w_MjsC = I(4);
  }
  d_.w_CrvFl = false;
}

void LineApplier::BasePoint() {
  int32_t b = TextToInt(OneAt(t0_, 2));
  if (b < 0 || b > 8) b = 0;
  d_.w_Mbs = b;
  d_.w_CrvFl = false;
}

}  // namespace jg_reader
