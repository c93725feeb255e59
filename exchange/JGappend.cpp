// Appending to the stored drawing: the A_ attribute setters, which set the
// running attributes of the entities appended next without writing a line,
// and the entity appenders, which store an entity in memory like the reader
// does. Each appender has a twin that takes the attributes explicitly.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "exchange/JGaibu.h"

#include "exchange/AttrRules.h"
#include "util/Convert.h"
#include "util/Geometry.h"
#include "util/StrUtil.h"

namespace {

constexpr double kEps = 1e-10;

// Two points coincide when both coordinates differ by less than 1e-10.
bool Coincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) < kEps && std::fabs(y2 - y1) < kEps;
}

// A value is zero when its magnitude is at most 1e-10.
bool IsZero(double v) { return std::fabs(v) <= kEps; }

// A text direction of (0, 0) places no text.
bool NoDirection(double x2, double y2) { return IsZero(x2) && IsZero(y2); }

bool Blank(const std::u16string& s) { return StripSpaces(s).empty(); }

// The length of a dimension line as its text: rounded to the nearest
// multiple of 1e-10, halves upwards.
std::u16string LengthText(double lx1, double ly1, double lx2, double ly2) {
  const double len = PointDist(lx1, ly1, lx2, ly2);
  return FloatToText(std::trunc(len / kEps + 0.5) * kEps);
}

// Calls append and, when it stored an entity of the kind whose count is n,
// gives the new element the attributes taken before the call (at may be an
// element of an array that the store moves).
template <class T, class F>
T* WithAttr(const TJgEntAttr& at, int32_t& n, std::vector<T>& arr, F append) {
  const TJgEntAttr copy = at;
  const int32_t before = n;
  append();
  if (n <= before) return nullptr;
  T& e = arr[static_cast<size_t>(n) - 1];
  e.att = copy;
  return &e;
}

}  // namespace

// ---- Attribute setters ------------------------------------------------------

void TJGdata::A_LGrp(int32_t lgrp) { w_LGrp = lgrp; }

void TJGdata::A_Lay(int32_t lay) { w_Lay = lay; }

void TJGdata::A_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColNo(col);
  w_Col = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = GetLtpNo(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(int32_t wid) { w_Wid = jg_rules::Width(*this, wid); }

// The text type of the texts and dimensions appended next. All five values
// are kept, for a preset type too; only the free size (0) uses the sizes.
void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  jg_rules::TextType(*this, mjs, mw, mh, md, col, mode);
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(int32_t mbs) { w_Mbs = jg_rules::BaseCode(mbs); }

void TJGdata::A_Font(const std::u16string& fnt) {
  w_Font = jg_rules::Font(*this, fnt);
}

void TJGdata::A_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColNo(col);
  w_PtCol = col;
  aCol = GetColorDisp(col);
}

// The solid colour value; the line colour stays, as a stored solid carries
// its colour value in its own field.
void TJGdata::A_SCol(int32_t col) {
  w_SlCol = jg_rules::SolidColour(col);
  aSCol = w_SlCol;
}

void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) {
  w_SlCol = jg_rules::SolidColourRGB(r, g, b);
  aSCol = w_SlCol;
}

// Bits 1, 2, 4 and 16 are kept; 8 only without 16, as "z4" and "z5"
// exclude each other.
void TJGdata::A_Attr(int32_t att) {
  int32_t v = att & (1 | 2 | 4 | 16);
  if ((att & 8) != 0 && (att & 16) == 0) v |= 8;
  w_Attr = v;
}

// ---- Entity appenders -------------------------------------------------------
// Each stores nothing for degenerate input. w_Attr is left as it is, so bits
// set by A_Attr go onto every entity appended until they are set again.

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  if (Coincide(ax1, ay1, ax2, ay2)) return;
  TJgEntLine& e = NewEnt(kEntLine, EntLineN, EntLine);
  e.CrvNo = 0;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  TJgEntPnt& e = NewEnt(kEntPnt, EntPntN, EntPnt);
  e.px = ax;
  e.py = ay;
  e.att.Col = w_PtCol;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  if (acod < -7 || acod > 11) acod = -3;
  if (IsZero(abai)) abai = 1.0;
  TJgEntMark& e = NewEnt(kEntMark, EntMarkN, EntMark);
  e.px = ax;
  e.py = ay;
  e.bai = abai;
  e.ang = aang;
  e.cod = acod;
  e.att.Col = w_PtCol;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (!(ar > kEps)) return;
  TJgEntCircle& e = NewEnt(kEntCirc, EntCircN, EntCirc);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (IsZero(ah)) ah = 1.0;
  if (!(ar > kEps)) return;
  TJgEntArc& e = NewEnt(kEntArc, EntArcN, EntArc);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = ah;
  e.ka = aka;
}

namespace {
// Type, base-point code, sizes, colour and font of a text from the running
// text attributes: a preset type takes size, spacing and colour from the
// host's text types, anything else the free size.
void FillText(const TJGdata& d, TJgEntText& t) {
  t.cc = d.w_Mbs;
  t.cn = d.w_Mjs;
  if (t.cn >= 1 && t.cn <= 10) {
    const TJgMojisyu& m = d.Mojisyu[static_cast<size_t>(t.cn)];
    t.mw = m.mw;
    t.mh = m.mh;
    t.md = m.md;
    t.att.Col = m.mc;
  } else {
    t.mw = d.w_MjsW;
    t.mh = d.w_MjsH;
    t.md = d.w_MjsD;
    t.att.Col = d.w_MjsC;
  }
  t.fo = d.w_Font;
}
}  // namespace

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  if (ano < 0 || ano > 9) ano = 0;
  if (NoDirection(ax2, ay2)) return;
  if (Blank(am)) return;
  std::u16string text = am;  // am may be a stored text that the store moves
  TJgEntText& e = NewEnt(kEntText, EntTextN, EntText);
  e.no = ano;
  FillText(*this, e);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.st = std::move(text);
}

// A dimension: one index entry for the whole; its line and text have none.
// A blank text becomes the line's length.
void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (Coincide(lx1, ly1, lx2, ly2)) return;
  if (NoDirection(tx2, ty2)) return;
  std::u16string text = Blank(m) ? LengthText(lx1, ly1, lx2, ly2) : m;
  TJgEntDim& e = NewEnt(kEntDim, EntDimN, EntDim);
  SetEntAttr(e.lin.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  SetEntAttr(e.txt.att);
  e.txt.no = 2;
  FillText(*this, e.txt);
  e.txt.x1 = tx1;
  e.txt.y1 = ty1;
  e.txt.x2 = tx2;
  e.txt.y2 = ty2;
  e.txt.st = std::move(text);
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (Coincide(ax1, ay1, ax2, ay2)) return;
  TJgEntSld2& e = NewEnt(kEntSld2, EntSld2N, EntSld2);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (Coincide(ax1, ay1, ax2, ay2) || Coincide(ax1, ay1, ax3, ay3) ||
      Coincide(ax2, ay2, ax3, ay3)) {
    return;
  }
  TJgEntSld3& e = NewEnt(kEntSld3, EntSld3N, EntSld3);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
}

// Two adjacent corners merged leave a three-point solid of the remaining
// corners in order; opposite corners merged enclose nothing.
void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  if (Coincide(ax1, ay1, ax2, ay2)) {
    A_Solid3(ax1, ay1, ax3, ay3, ax4, ay4);
    return;
  }
  if (Coincide(ax3, ay3, ax1, ay1)) return;
  if (Coincide(ax4, ay4, ax1, ay1)) {
    A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
    return;
  }
  if (Coincide(ax3, ay3, ax2, ay2)) {
    A_Solid3(ax1, ay1, ax2, ay2, ax4, ay4);
    return;
  }
  if (Coincide(ax4, ay4, ax2, ay2)) return;
  if (Coincide(ax4, ay4, ax3, ay3)) {
    A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
    return;
  }
  TJgEntSld4& e = NewEnt(kEntSld4, EntSld4N, EntSld4);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
  e.x4 = ax4;
  e.y4 = ay4;
}

namespace {
template <class T>
void FillSolidC(T& e, int32_t color, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada) {
  e.Color = color;
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
}

// Radius and flatness of a circular solid; for a ring also the inner radius,
// which must lie below the outer one.
bool SolidOk(double ar, double ah) { return ar > kEps && std::fabs(ah) > kEps; }
bool RingOk(double ar, double ah, double ari) {
  return SolidOk(ar, ah) && ari > kEps && ari < ar - kEps;
}
}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  if (!SolidOk(ar, ah)) return;
  if (acod != 0 && acod != 5 && acod != 100 && acod != -1) return;
  TJgEntSldC& e = NewEnt(kEntSldC, EntSldCN, EntSldC);
  FillSolidC(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  if (!SolidOk(ar, ah)) return;
  if (acod != 0 && acod != 100) return;
  TJgEntSldC& e = NewEnt(kEntSldE, EntSldEN, EntSldE);
  FillSolidC(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (!RingOk(ar, ah, ari)) return;
  TJgEntSldD& e = NewEnt(kEntSldO, EntSldON, EntSldO);
  FillSolidC(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (!RingOk(ar, ah, ari)) return;
  TJgEntSldD& e = NewEnt(kEntSldG, EntSldGN, EntSldG);
  FillSolidC(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

// ---- With explicit attributes -----------------------------------------------
// All seven fields of at replace the running attributes on the new entity,
// the colour included: a point's point colour and a text's type colour give
// way to at.Col.

void TJGdata::A_Line(const TJgEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  WithAttr(at, EntLineN, EntLine, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Ten(const TJgEntAttr& at, double ax, double ay) {
  WithAttr(at, EntPntN, EntPnt, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(const TJgEntAttr& at, double ax, double ay, double abai, double aang,
                     int32_t acod) {
  WithAttr(at, EntMarkN, EntMark, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Circle(const TJgEntAttr& at, double ax, double ay, double ar) {
  WithAttr(at, EntCircN, EntCirc, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(const TJgEntAttr& at, double ax, double ay, double ar, double asa,
                    double aea, double ah, double aka) {
  WithAttr(at, EntArcN, EntArc, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

void TJGdata::A_Text(const TJgEntAttr& at, int32_t ano, double ax1, double ay1, double ax2,
                     double ay2, const std::u16string& am) {
  WithAttr(at, EntTextN, EntText, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

// The dimension, its line and its text take at; the text of a preset type
// then takes that type's colour again.
void TJGdata::A_Dim(const TJgEntAttr& at, double lx1, double ly1, double lx2, double ly2,
                    double tx1, double ty1, double tx2, double ty2, const std::u16string& m) {
  TJgEntDim* e = WithAttr(at, EntDimN, EntDim,
                          [&] { A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m); });
  if (!e) return;
  e->lin.att = e->att;
  e->txt.att = e->att;
  if (e->txt.cn >= 1 && e->txt.cn <= 10) {
    e->txt.att.Col = Mojisyu[static_cast<size_t>(e->txt.cn)].mc;
  }
}

void TJGdata::A_Solid2(const TJgEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  WithAttr(at, EntSld2N, EntSld2, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(const TJgEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3) {
  WithAttr(at, EntSld3N, EntSld3, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

// A four-point solid reduced to three points grows the three-point solids
// instead; the attributes go onto whichever was stored.
void TJGdata::A_Solid4(const TJgEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3, double ax4, double ay4) {
  const TJgEntAttr copy = at;
  const int32_t n3 = EntSld3N;
  const int32_t n4 = EntSld4N;
  A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
  if (EntSld4N > n4) {
    EntSld4[static_cast<size_t>(EntSld4N) - 1].att = copy;
  } else if (EntSld3N > n3) {
    EntSld3[static_cast<size_t>(EntSld3N) - 1].att = copy;
  }
}

void TJGdata::A_SolidC(const TJgEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int32_t acod) {
  WithAttr(at, EntSldCN, EntSldC, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(const TJgEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int32_t acod) {
  WithAttr(at, EntSldEN, EntSldE, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(const TJgEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  WithAttr(at, EntSldON, EntSldO, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(const TJgEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  WithAttr(at, EntSldGN, EntSldG, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}
