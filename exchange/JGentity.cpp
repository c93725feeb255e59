// Entity commands and the polyline buffer.
//
// Each command checks its geometry and writes nothing for a degenerate
// entity, so callers hand over their results unfiltered. Numbers go out by
// FloatToText, codes by IntToText, separated by single blanks.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "exchange/JGaibu.h"
#include "util/Convert.h"
#include "util/Geometry.h"
#include "util/StrUtil.h"

namespace {

constexpr double kEps = 1e-10;

// Two points coincide when both coordinates differ by less than 1e-10.
bool Coincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kEps && std::fabs(y1 - y2) < kEps;
}

bool IsZero(double v) { return std::fabs(v) <= kEps; }

bool IsPositive(double r) { return r > kEps; }

bool IsBlankText(std::u16string_view m) { return StripSpaces(m).empty(); }

// The characters of a line are gathered in one buffer per thread, reserved
// once and reused for every line; each finished line is then allocated at its
// exact size, so a million buffered lines do not each carry the slack of a
// worst-case reservation.
std::u16string& Scratch() {
  // Numbers are at most 22 characters ("-1.23456789012346E-308"); nine of
  // them and a code fit without growing.
  static thread_local std::u16string buf = [] {
    std::u16string s;
    s.reserve(256);
    return s;
  }();
  return buf;
}

// Builds one command line: its code, then numbers separated by single blanks.
class LineBuilder {
 public:
  explicit LineBuilder(std::u16string_view code) : buf_(Scratch()), first_(code.empty()) {
    buf_.assign(code);
  }
  LineBuilder& Num(double v) {
    Sep();
    AppendFloatText(buf_, v);
    return *this;
  }
  LineBuilder& Int(int32_t v) {
    Sep();
    AppendIntText(buf_, v);
    return *this;
  }
  // A text: a blank, a double quote and the text to the end of the line.
  LineBuilder& Text(std::u16string_view m) {
    buf_.append(u" \"");
    buf_.append(m);
    return *this;
  }
  std::u16string Take() const { return std::u16string(buf_); }

 private:
  void Sep() {
    if (!first_) buf_.push_back(u' ');
    first_ = false;
  }
  std::u16string& buf_;
  bool first_;
};

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (Coincide(x1, y1, x2, y2)) return;
  SendMem(LineBuilder(u"").Num(x1).Num(y1).Num(x2).Num(y2).Take());
}

void TJGdata::S_PLineStart() { SendMem(u"pl"); }

void TJGdata::S_PLineEnd() { SendMem(u"#"); }

void TJGdata::S_PLine() {
  const size_t n = std::min(static_cast<size_t>(std::max<int32_t>(t_PLineN, 0)), t_PLine.size());
  if (n == 0) return;
  if (n == 1) {
    const TJgPLine& p = t_PLine[0];
    S_Line(p.x1, p.y1, p.x2, p.y2);
    return;
  }
  S_PLineStart();
  for (size_t i = 0; i < n; ++i) {
    const TJgPLine& p = t_PLine[i];
    S_Line(p.x1, p.y1, p.x2, p.y2);
  }
  S_PLineEnd();
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  t_PLine.clear();
}

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  ++t_PLineN;
  t_PLine.resize(static_cast<size_t>(t_PLineN));
  t_PLine.back() = TJgPLine{px1, py1, px2, py2};
}

void TJGdata::S_Ten(double x, double y) { SendMem(LineBuilder(u"pt").Num(x).Num(y).Take()); }

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  if (cod < -7 || cod > 11) cod = -3;
  if (IsZero(bai)) bai = 1.0;
  SendMem(LineBuilder(u"pt").Num(x).Num(y).Num(bai).Num(ang).Int(cod).Take());
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (!IsPositive(r)) return;
  SendMem(LineBuilder(u"ci").Num(x).Num(y).Num(r).Take());
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (!IsPositive(r) || IsZero(h)) return;
  SendMem(LineBuilder(u"ci").Num(x).Num(y).Num(r).Num(sa).Num(ea).Num(h).Num(ka).Take());
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  static constexpr std::u16string_view kCodes[10] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                      u"cp", u"ct", u"ck", u"cz", u"c2"};
  if (IsZero(x2) && IsZero(y2)) return;
  if (IsBlankText(m)) return;
  const std::u16string_view code = (no >= 1 && no <= 9) ? kCodes[no] : kCodes[0];
  SendMem(LineBuilder(code).Num(x1).Num(y1).Num(x2).Num(y2).Text(m).Take());
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (Coincide(lx1, ly1, lx2, ly2)) return;
  if (IsZero(tx2) && IsZero(ty2)) return;
  const bool blank = IsBlankText(m);
  std::u16string text;
  if (blank) {
    // The length, rounded to a multiple of 1e-10 with halves upwards. The
    // whole part is taken in floating point, so a long line cannot overflow
    // an integer.
    const double l = std::trunc(PointDist(lx1, ly1, lx2, ly2) / kEps + 0.5) * kEps;
    text = FloatToText(l);
  }
  const std::u16string& shown = blank ? text : m;
  SendMem(u"msg");
  SendMem(LineBuilder(u"").Num(lx1).Num(ly1).Num(lx2).Num(ly2).Take());
  SendMem(LineBuilder(u"cs").Num(tx1).Num(ty1).Num(tx2).Num(ty2).Text(shown).Take());
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (Coincide(x1, y1, x2, y2)) return;
  SendMem(LineBuilder(u"sl").Num(x1).Num(y1).Num(x2).Num(y2).Take());
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (Coincide(x1, y1, x2, y2) || Coincide(x1, y1, x3, y3) || Coincide(x2, y2, x3, y3)) return;
  SendMem(LineBuilder(u"sl").Num(x1).Num(y1).Num(x2).Num(y2).Num(x3).Num(y3).Take());
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4) {
  // The first coincidence that applies decides. Corners that meet across a
  // diagonal (P1 with P3, P2 with P4) enclose no area.
  if (Coincide(x1, y1, x2, y2)) {
    S_Solid3(x1, y1, x3, y3, x4, y4);
  } else if (Coincide(x1, y1, x3, y3)) {
    return;
  } else if (Coincide(x1, y1, x4, y4)) {
    S_Solid3(x1, y1, x2, y2, x3, y3);
  } else if (Coincide(x2, y2, x3, y3)) {
    S_Solid3(x1, y1, x2, y2, x4, y4);
  } else if (Coincide(x2, y2, x4, y4)) {
    return;
  } else if (Coincide(x3, y3, x4, y4)) {
    S_Solid3(x1, y1, x2, y2, x3, y3);
  } else {
    SendMem(LineBuilder(u"sl")
                .Num(x1).Num(y1).Num(x2).Num(y2).Num(x3).Num(y3).Num(x4).Num(y4)
                .Take());
  }
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (!IsPositive(r) || IsZero(h)) return;
  if (cod != -1 && cod != 0 && cod != 5 && cod != 100) return;
  SendMem(LineBuilder(u"sc").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Int(cod).Take());
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (!IsPositive(r) || IsZero(h)) return;
  if (cod != 0 && cod != 100) return;
  SendMem(LineBuilder(u"se").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Int(cod).Take());
}

namespace {
// A ring needs a positive outer and inner radius, the inner one smaller by
// more than the tolerance, and a flatness that is not zero.
bool RingOk(double r, double h, double ri) {
  return IsPositive(r) && IsPositive(ri) && ri < r - kEps && !IsZero(h);
}
}  // namespace

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!RingOk(r, h, ri)) return;
  SendMem(LineBuilder(u"so").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Num(ri).Take());
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!RingOk(r, h, ri)) return;
  SendMem(LineBuilder(u"sg").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Num(ri).Take());
}
