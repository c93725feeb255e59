// Entity commands and the polyline buffer.
//
// Each command checks its geometry and writes nothing for a degenerate
// entity, so callers hand over their results unfiltered. A number that is
// not finite (INF, NAN) makes an entity degenerate too: the host cannot
// read it. Numbers go out by FloatToText, codes by IntToText, separated by
// single blanks.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/JgCommandWriter.h"

#include "EntityRules.h"
#include "exchange/JgEntityRules.h"
#include "util/Convert.h"
#include "util/Tolerances.h"

namespace {

using jg_rules::AllFinite;
using tolerance::IsPositive;
using tolerance::IsZero;
using tolerance::PointsCoincide;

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

void TJgCommandWriter::S_Line(double x1, double y1, double x2, double y2) {
  if (!jg_rules::LineWritten(x1, y1, x2, y2)) return;
  SendMem(LineBuilder(u"").Num(x1).Num(y1).Num(x2).Num(y2).Take());
}

void TJgCommandWriter::S_PLineStart() { SendMem(u"pl"); }

void TJgCommandWriter::S_PLineEnd() { SendMem(u"#"); }

void TJgCommandWriter::S_PLine() {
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

void TJgCommandWriter::S_PLineReset() {
  t_PLineN = 0;
  t_PLine.clear();
}

void TJgCommandWriter::S_PLineSet(double px1, double py1, double px2, double py2) {
  ++t_PLineN;
  t_PLine.resize(static_cast<size_t>(t_PLineN));
  t_PLine.back() = TJgPLine{px1, py1, px2, py2};
}

void TJgCommandWriter::S_Ten(double x, double y) {
  if (!AllFinite(x, y)) return;
  SendMem(LineBuilder(u"pt").Num(x).Num(y).Take());
}

void TJgCommandWriter::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  if (!AllFinite(x, y, bai, ang)) return;
  SendMem(LineBuilder(u"pt")
              .Num(x).Num(y).Num(jg_rules::MarkScale(bai)).Num(ang).Int(jg_rules::MarkCode(cod))
              .Take());
}

void TJgCommandWriter::S_Circle(double x, double y, double r) {
  if (!AllFinite(x, y, r)) return;
  if (!IsPositive(r)) return;
  SendMem(LineBuilder(u"ci").Num(x).Num(y).Num(r).Take());
}

void TJgCommandWriter::S_Arc(double x, double y, double r, double sa, double ea, double h,
                             double ka) {
  if (!jg_rules::ArcWritten(x, y, r, sa, ea, h, ka)) return;
  SendMem(LineBuilder(u"ci").Num(x).Num(y).Num(r).Num(sa).Num(ea).Num(h).Num(ka).Take());
}

void TJgCommandWriter::S_Text(int32_t no, double x1, double y1, double x2, double y2,
                              const std::u16string& m) {
  static constexpr std::u16string_view kCodes[10] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                      u"cp", u"ct", u"ck", u"cz", u"c2"};
  if (!AllFinite(x1, y1, x2, y2)) return;
  if (jg_rules::NoTextDirection(x2, y2)) return;
  if (jg_rules::IsBlankText(m)) return;
  const std::u16string_view code = (no >= 1 && no <= 9) ? kCodes[no] : kCodes[0];
  SendMem(LineBuilder(code).Num(x1).Num(y1).Num(x2).Num(y2).Text(m).Take());
}

void TJgCommandWriter::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1,
                             double ty1, double tx2, double ty2, const std::u16string& m) {
  // The three lines make one dimension: all of them or none.
  if (!AllFinite(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2)) return;
  if (PointsCoincide(lx1, ly1, lx2, ly2)) return;
  if (jg_rules::NoTextDirection(tx2, ty2)) return;
  const bool blank = jg_rules::IsBlankText(m);
  std::u16string text;
  if (blank) text = jg_rules::DimensionLengthText(lx1, ly1, lx2, ly2);
  const std::u16string& shown = blank ? text : m;
  SendMem(u"msg");
  SendMem(LineBuilder(u"").Num(lx1).Num(ly1).Num(lx2).Num(ly2).Take());
  SendMem(LineBuilder(u"cs").Num(tx1).Num(ty1).Num(tx2).Num(ty2).Text(shown).Take());
}

void TJgCommandWriter::S_Solid2(double x1, double y1, double x2, double y2) {
  if (!AllFinite(x1, y1, x2, y2)) return;
  if (PointsCoincide(x1, y1, x2, y2)) return;
  SendMem(LineBuilder(u"sl").Num(x1).Num(y1).Num(x2).Num(y2).Take());
}

void TJgCommandWriter::S_Solid3(double x1, double y1, double x2, double y2, double x3,
                                double y3) {
  if (!jg_rules::Solid3Written(x1, y1, x2, y2, x3, y3)) return;
  SendMem(LineBuilder(u"sl").Num(x1).Num(y1).Num(x2).Num(y2).Num(x3).Num(y3).Take());
}

void TJgCommandWriter::S_Solid4(double x1, double y1, double x2, double y2, double x3,
                                double y3, double x4, double y4) {
  const double x[4] = {x1, x2, x3, x4};
  const double y[4] = {y1, y2, y3, y4};
  const jg_rules::SolidCorners c = jg_rules::Solid4Written(x, y);
  if (c.count == 3) {
    const int a = c.corner[0], b = c.corner[1], d = c.corner[2];
    S_Solid3(x[a], y[a], x[b], y[b], x[d], y[d]);
  } else if (c.count == 4) {
    SendMem(LineBuilder(u"sl")
                .Num(x1).Num(y1).Num(x2).Num(y2).Num(x3).Num(y3).Num(x4).Num(y4)
                .Take());
  }
}

void TJgCommandWriter::S_SolidC(double x, double y, double r, double h, double ka, double sa,
                                double da, int32_t cod) {
  if (!AllFinite(x, y, r, h, ka, sa, da)) return;
  if (!IsPositive(r) || IsZero(h)) return;
  if (!jg_rules::SolidCCode(cod)) return;
  SendMem(LineBuilder(u"sc").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Int(cod).Take());
}

void TJgCommandWriter::S_SolidD(double x, double y, double r, double h, double ka, double sa,
                                double da, int32_t cod) {
  if (!AllFinite(x, y, r, h, ka, sa, da)) return;
  if (!IsPositive(r) || IsZero(h)) return;
  if (!jg_rules::SolidECode(cod)) return;
  SendMem(LineBuilder(u"se").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Int(cod).Take());
}

void TJgCommandWriter::S_SolidO(double x, double y, double r, double h, double ka, double sa,
                                double da, double ri) {
  if (!AllFinite(x, y, r, h, ka, sa, da, ri)) return;
  if (!jg_rules::RingRadii(r, ri) || IsZero(h)) return;
  SendMem(LineBuilder(u"so").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Num(ri).Take());
}

void TJgCommandWriter::S_SolidG(double x, double y, double r, double h, double ka, double sa,
                                double da, double ri) {
  if (!AllFinite(x, y, r, h, ka, sa, da, ri)) return;
  if (!jg_rules::RingRadii(r, ri) || IsZero(h)) return;
  SendMem(LineBuilder(u"sg").Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Num(ri).Take());
}
