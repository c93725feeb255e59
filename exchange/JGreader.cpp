// Reading the host's temp file: OpenTempFile streams the file line by line,
// ReadTempLine cuts a line into tokens and applies the first record row that
// takes it (header, attribute and indicated-point records, then entities).
//
// A file has millions of lines, so the per-line path allocates nothing: the
// tokens are views into the line, and only a token that a dropped double
// quote splits in two is joined in a buffer that keeps its capacity.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JGaibu.h"
#include "platform/FileSystem.h"
#include "platform/Memory.h"
#include "platform/TextFile.h"
#include "util/Convert.h"
#include "util/StrUtil.h"

namespace {

using View = std::u16string_view;

// A line has room for this many tokens; tokens after the last slot are
// ignored and the count stays at the limit.
constexpr int kMaxTokens = 400;

// Tolerance for solid corners that coincide.
constexpr double kCornerEps = 1e-12;

struct Tokens {
  View t[kMaxTokens];
  int a = 0;              // token count
  std::u16string joined;  // backing store of a token split by a dropped quote
};

// Character classes of the tokeniser; everything else is ordinary.
enum CharClass : unsigned char { kOrdinary = 0, kBlank, kQuote, kEquals };

constexpr CharClass Classify(char16_t c) {
  return c == u' ' || c == u'\t' ? kBlank : c == u'"' ? kQuote : c == u'=' ? kEquals : kOrdinary;
}

// Digits, signs, the full stop and every letter lie above the double quote;
// of the separators only the equals sign does. One test covers most text.
constexpr bool SurelyOrdinary(char16_t c) { return c > u'"' && c != u'='; }

// For the four code units packed in w: bit 15 of each 16-bit lane is set
// when that unit is not SurelyOrdinary. The lanes are tested without carries
// between them.
constexpr uint64_t NotSurelyOrdinary4(uint64_t w) {
  constexpr uint64_t kHigh = 0x8000800080008000ull;
  constexpr uint64_t kLow = 0x7FFF7FFF7FFF7FFFull;
  // Bit 15 of a lane is set when the lane is at least 0x23.
  const uint64_t above_quote = (((w & kLow) + 0x7FDD7FDD7FDD7FDDull) | w) & kHigh;
  // Bit 15 of a lane is set when the lane is not the equals sign.
  const uint64_t x = w ^ 0x003D003D003D003Dull;
  const uint64_t not_equals = (((x & kLow) + kLow) | x) & kHigh;
  return ~(above_quote & not_equals) & kHigh;
}

// Number of units before the first one flagged in a non-zero mask of
// NotSurelyOrdinary4 (the units were copied into w in memory order).
inline size_t FirstFlagged(uint64_t mask) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<size_t>(std::countr_zero(mask)) / 16;
  } else {
    return static_cast<size_t>(std::countl_zero(mask)) / 16;
  }
}

// Splits line into tk. Separator mode: a blank or tab closes a non-empty
// token, a double quote is dropped and an equals sign kept, and either of
// them hands the rest of the line, blanks included, to the current token. A
// blank at the end of the line opens an empty last token that is counted.
// The separators are all ASCII, so both halves of a surrogate pair are
// ordinary characters and a pair always stays within one token.
void Tokenise(View line, Tokens& tk) {
  const char16_t* const p = line.data();
  const size_t n = line.size();
  int i = 0;
  size_t k = 0;
  for (;;) {
    // Separator mode between tokens: skip blanks.
    while (k < n && Classify(p[k]) == kBlank) ++k;
    if (k == n) {
      // The line ended in separator mode: token i stays empty (the empty
      // last token after a trailing blank, or t0 of a blank line).
      tk.t[i] = View();
      tk.a = i + 1;
      return;
    }
    const size_t start = k;
    // Numbers and names are runs of ordinary characters: look at four code
    // units at a time for the first that may end the run.
    CharClass c = kOrdinary;
    for (;;) {
      if (n - k >= 4) {
        uint64_t w;
        std::memcpy(&w, p + k, sizeof w);
        const uint64_t mask = NotSurelyOrdinary4(w);
        if (mask == 0) {
          k += 4;
          continue;
        }
        k += FirstFlagged(mask);
      } else {
        while (k < n && SurelyOrdinary(p[k])) ++k;
        if (k == n) break;
      }
      c = Classify(p[k]);
      if (c != kOrdinary) break;
      ++k;  // a control character or "!": ordinary after all
    }
    if (k == n) {
      tk.t[i] = View(p + start, k - start);
      tk.a = i + 1;
      return;
    }
    if (c == kQuote) {
      // The quote is dropped; what came before it and the rest of the line
      // make one token.
      if (k == start) {
        tk.t[i] = line.substr(k + 1);
      } else {
        tk.joined.assign(p + start, k - start);
        tk.joined.append(p + k + 1, n - k - 1);
        tk.t[i] = tk.joined;
      }
      tk.a = i + 1;
      return;
    }
    if (c == kEquals) {
      tk.t[i] = line.substr(start);
      tk.a = i + 1;
      return;
    }
    // A blank closes the token, which is not empty here.
    tk.t[i] = View(p + start, k - start);
    if (++i == kMaxTokens) {
      tk.a = kMaxTokens;
      return;
    }
  }
}

// t0 from its (0-based) position p on; empty when t0 is shorter.
View From(View s, size_t p) { return p < s.size() ? s.substr(p) : View(); }

// The one character at p of s, as a view; empty when s is shorter.
View OneAt(View s, size_t p) { return p < s.size() ? s.substr(p, 1) : View(); }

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

bool Same(double px, double py, double qx, double qy) {
  const double dx = px - qx;
  const double dy = py - qy;
  return (dx <= kCornerEps && dx >= -kCornerEps) && (dy <= kCornerEps && dy >= -kCornerEps);
}

// Capacity planning for the entity arrays and the index while a file is
// read. Their length still grows in steps of 1000; only the capacity behind
// it is reserved ahead, from the share of the file read so far, so that a
// file of a million lines does not copy its arrays over and over (holding
// two copies at once each time). The plan never reserves less than twice
// the present capacity, so growth stays amortised constant.
class GrowthPlan {
 public:
  explicit GrowthPlan(uintmax_t file_bytes) : file_(static_cast<double>(file_bytes)) {}

  void Seen(View line) { seen_ += static_cast<double>(line.size()) + 1.0; }

  // Called before a store that may append to v (count elements stored).
  template <class T>
  void BeforeStore(std::vector<T>& v, int32_t count) const {
    if (static_cast<size_t>(count) < v.size() || v.size() < v.capacity()) return;
    size_t want = 2 * v.capacity();
    if (seen_ > 0.0 && file_ > seen_) {
      double predicted = static_cast<double>(count) * (file_ / seen_) * 1.05 + 1000.0;
      // No record is shorter than seven bytes with its line end.
      const double most = file_ / 7.0 + 1000.0;
      if (predicted > most) predicted = most;
      if (predicted > static_cast<double>(want)) want = static_cast<size_t>(predicted);
    }
    if (want > v.capacity()) {
      try {
        v.reserve(want);
      } catch (const std::bad_alloc&) {
        return;  // the estimate was too much for this machine: grow as usual
      } catch (const std::length_error&) {
        return;
      }
      // The rest of the new block is filled front to back from here on.
      platform::AdviseSequentialFill(v.data() + v.size(), (v.capacity() - v.size()) * sizeof(T));
    }
  }

 private:
  double file_;
  double seen_ = 0.0;
};

class LineApplier {
 public:
  LineApplier(TJGdata& d, const Tokens& tk, const GrowthPlan* plan)
      : d_(d), tk_(tk), plan_(plan), a_(tk.a), t0_(tk.t[0]) {}

  void Apply();

 private:
  View T(int k) const { return k < a_ ? tk_.t[k] : View(); }
  double F(int k) const { return TextToFloat(T(k)); }
  int32_t I(int k) const { return TextToInt(T(k)); }

  // Stores a new entity of kind yn (count n, array arr).
  template <class Ent>
  Ent& Store(int32_t yn, int32_t& n, std::vector<Ent>& arr) {
    if (plan_ != nullptr) {
      plan_->BeforeStore(arr, n);
      plan_->BeforeStore(d_.EntNo, d_.EntN);
    }
    return d_.NewEnt(yn, n, arr);
  }

  bool Header();
  bool Attribute();
  bool Entity();

  void Name(std::u16string& dst) const;
  void LayerGroup();
  void Layer();
  void Colour();
  void LineType();
  void Width();
  void Font();
  void TextType();
  void BasePoint();
  void IndicatedPoint();
  void NextIPNo();

  void Text(int32_t kind);
  void FillText(TJgEntText& e) const;
  void Dimension();
  void Solid2(double x1, double y1, double x2, double y2);
  void Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void Solid4();
  void Line();
  void EndEntity();

  TJGdata& d_;
  const Tokens& tk_;
  const GrowthPlan* plan_;
  const int a_;
  const View t0_;
};

void LineApplier::Apply() {
  if (a_ == 1 && t0_.empty()) return;
  // An equals sign can only enter t0 when the splitting has ended there (at
  // that sign or at a double quote before it), so a t0 that contains "file="
  // is always the only token.
  if (a_ == 1 && t0_.find(u"file=") != View::npos) {
    d_.ZumenFile.assign(From(t0_, 5));
    return;
  }
  if (MayBeginCode(t0_) && (Header() || Attribute() || Entity())) return;
  if (a_ == 4) Line();
}

// Rows of the drawing settings; true when a row took the line.
bool LineApplier::Header() {
  if (t0_.empty()) return false;
  switch (t0_[0]) {
    case u'h':
      if (t0_ == u"hk" && a_ >= 2) {
        d_.Jikukaku = F(1);
        return true;
      }
      if (t0_ == u"hs" && a_ >= 17) {
        for (int g = 0; g < 16; ++g) d_.LGrpScale[g] = F(g + 1);
        return true;
      }
      if (t0_ == u"hzs" && a_ >= 3) {
        d_.ZumenXsize = F(1);
        d_.ZumenYsize = F(2);
        return true;
      }
      if (t0_ == u"hcw" && a_ >= 11) {
        for (int n = 1; n <= 10; ++n) d_.Mojisyu[n].mw = F(n);
        return true;
      }
      if (t0_ == u"hch" && a_ >= 11) {
        for (int n = 1; n <= 10; ++n) d_.Mojisyu[n].mh = F(n);
        return true;
      }
      if (t0_ == u"hcd" && a_ >= 11) {
        for (int n = 1; n <= 10; ++n) d_.Mojisyu[n].md = F(n);
        return true;
      }
      if (t0_ == u"hcc" && a_ >= 11) {
        for (int n = 1; n <= 10; ++n) d_.Mojisyu[n].mc = I(n);
        return true;
      }
      if (t0_ == u"hn" && a_ >= 5) {
        d_.AreaX1 = F(1);
        d_.AreaY1 = F(2);
        d_.AreaX2 = F(3);
        d_.AreaY2 = F(4);
        return true;
      }
      if (t0_ == u"hrgb" && a_ >= 9) {
        // RGB has room for 356 values; further ones are ignored.
        const int last = a_ - 1 < static_cast<int>(d_.RGB.size()) ? a_ - 1
                                                                   : static_cast<int>(d_.RGB.size());
        for (int k = 1; k <= last; ++k) d_.RGB[k - 1] = I(k);
        return true;
      }
      return false;
    case u'b':
      if (t0_ == u"bz") {
        d_.Zusun = true;
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Rows of the layer, pen, text and indicated-point records.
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
    case u'h':
      if (t0_.starts_with(u"hp") && a_ >= 3) {
        IndicatedPoint();
        return true;
      }
      if (t0_.starts_with(u"hhp")) {
        NextIPNo();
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
            const double x1 = F(1), y1 = F(2), x2 = F(3), y2 = F(4), x3 = F(5), y3 = F(6);
            if (Same(x1, y1, x2, y2)) {
              Solid2(x1, y1, x3, y3);
            } else if (Same(x2, y2, x3, y3)) {
              Solid2(x1, y1, x2, y2);
            } else {
              Solid3(x1, y1, x2, y2, x3, y3);
            }
          } else if (a_ >= 9) {
            Solid4();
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
          e.Color = d_.w_SlCol;
          e.cx = F(1);
          e.cy = F(2);
          e.cr = F(3);
          e.he = F(4);
          e.ka = F(5);
          e.sa = F(6);
          e.da = F(7);
          e.fl = I(8);
          EndEntity();
          return true;
        }
        case u'o':
        case u'g': {
          if (a_ < 9) return false;
          TJgEntSldD& e = t0_[1] == u'o' ? Store(kEntSldO, d_.EntSldON, d_.EntSldO)
                                         : Store(kEntSldG, d_.EntSldGN, d_.EntSldG);
          e.Color = d_.w_SlCol;
          e.cx = F(1);
          e.cy = F(2);
          e.cr = F(3);
          e.he = F(4);
          e.ka = F(5);
          e.sa = F(6);
          e.da = F(7);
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

// Size, colour, position, font and text of a text; the colour is the text
// type's, not the pen's.
void LineApplier::FillText(TJgEntText& e) const {
  e.cc = d_.w_Mbs;
  e.cn = d_.w_Mjs;
  if (e.cn >= 1 && e.cn <= 10) {
    const TJgMojisyu& m = d_.Mojisyu[e.cn];
    e.mw = m.mw;
    e.mh = m.mh;
    e.md = m.md;
    e.att.Col = m.mc;
  } else {
    e.mw = d_.w_MjsW;
    e.mh = d_.w_MjsH;
    e.md = d_.w_MjsD;
    e.att.Col = d_.w_MjsC;
  }
  e.x1 = F(1);
  e.y1 = F(2);
  e.x2 = F(3);
  e.y2 = F(4);
  e.fo = d_.w_Font;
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

// Four corners; coinciding corners give a solid with fewer corners.
void LineApplier::Solid4() {
  const double x1 = F(1), y1 = F(2), x2 = F(3), y2 = F(4);
  const double x3 = F(5), y3 = F(6), x4 = F(7), y4 = F(8);
  const bool s12 = Same(x1, y1, x2, y2);
  const bool s13 = Same(x1, y1, x3, y3);
  const bool s14 = Same(x4, y4, x1, y1);
  const bool s23 = Same(x2, y2, x3, y3);
  const bool s24 = Same(x2, y2, x4, y4);
  const bool s34 = Same(x3, y3, x4, y4);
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

// Four numbers: a line, or, inside a dimension, the dimension's line
// waiting for its text. Curves and dimensions go on after a line.
void LineApplier::Line() {
  if (d_.w_DimFl) {
    TJgEntLine& e = d_.EntSunLine;
    d_.SetEntAttr(e.att);
    e.CrvNo = 0;
    e.x1 = F(0);
    e.y1 = F(1);
    e.x2 = F(2);
    e.y2 = F(3);
  } else {
    TJgEntLine& e = Store(kEntLine, d_.EntLineN, d_.EntLine);
    e.CrvNo = d_.w_CrvFl ? d_.w_CrvNo : 0;
    e.x1 = F(0);
    e.y1 = F(1);
    e.x2 = F(2);
    e.y2 = F(3);
  }
  d_.w_Attr = 0;
  d_.w_IPNo = 0;
}

// After every entity record but a line: the one-shot attributes are spent
// and a curve or dimension in progress ends.
void LineApplier::EndEntity() {
  d_.w_Attr = 0;
  d_.w_IPNo = 0;
  d_.w_CrvFl = false;
  d_.w_DimFl = false;
}

void ApplyLine(TJGdata& d, Tokens& tk, View line, const GrowthPlan* plan) {
  Tokenise(line, tk);
  LineApplier(d, tk, plan).Apply();
}

}  // namespace

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  if (!FileFound(fn)) return false;
  platform::TextEncoding enc = platform::TextEncoding::Ansi;
  Tokens tk;
  GrowthPlan plan(platform::FileSize(fn).value_or(0));  // no size known: no plan
  bool any = false;
  const platform::ReadOutcome read = platform::ReadTextLines(fn, enc, [&](View line) {
    any = true;
    plan.Seen(line);
    ApplyLine(*this, tk, line, &plan);
  });
  // Lines read before a failure part-way stay applied; the encoding they
  // were read in is kept with them.
  if (read == platform::ReadOutcome::Read || any) MojiCode = enc == platform::TextEncoding::Utf8;
  return false;
}

void TJGdata::ReadTempLine(std::u16string_view line) {
  Tokens tk;
  ApplyLine(*this, tk, line, nullptr);
}
