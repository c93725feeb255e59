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

#include "AttrRules.h"
#include "EntityRules.h"
#include "WholeObject.h"
#include "util/Tolerances.h"

namespace {

using tolerance::IsPositive;
using tolerance::PointsCoincide;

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

// A circular solid needs a radius and a flatness that count (a flatness that
// is no number does not).
bool CircularSolidOk(double ar, double ah) { return IsPositive(ar) && IsPositive(std::fabs(ah)); }

template <class T>
void FillCircularSolid(T& e, int32_t color, double ax, double ay, double ar, double ah, double aka,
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

}  // namespace

// ---- Attribute setters ------------------------------------------------------

void TJgAppender::A_LGrp(int32_t lgrp) { Whole(*this).w_LGrp = lgrp; }

void TJgAppender::A_Lay(int32_t lay) { Whole(*this).w_Lay = lay; }

void TJgAppender::A_Col(int32_t col, int32_t mode) {
  TJGdata& d = Whole(*this);
  col = jg_rules::ColourCode(d, col, mode);
  d.w_Col = col;
  aCol = d.GetColorDisp(col);
}

void TJgAppender::A_Ltp(int32_t ltp, int32_t mode) {
  TJGdata& d = Whole(*this);
  d.w_Ltp = jg_rules::LineTypeCode(d, ltp, mode);
}

void TJgAppender::A_Wid(int32_t wid) {
  TJGdata& d = Whole(*this);
  d.w_Wid = jg_rules::Width(d, wid);
}

// The text type of the texts and dimensions appended next. All five values
// are kept, for a preset type too; only the free size (0) uses the sizes.
void TJgAppender::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col,
                        int32_t mode) {
  TJGdata& d = Whole(*this);
  jg_rules::TextType(d, mjs, mw, mh, md, col, mode);
  d.w_MjsW = mw;
  d.w_MjsH = mh;
  d.w_MjsD = md;
  d.w_MjsC = col;
  d.w_Mjs = mjs;
  aCol = d.GetColorDisp(col);
}

void TJgAppender::A_Mbs(int32_t mbs) { Whole(*this).w_Mbs = jg_rules::BaseCode(mbs); }

void TJgAppender::A_Font(const std::u16string& fnt) {
  TJGdata& d = Whole(*this);
  d.w_Font = jg_rules::Font(d, fnt);
}

void TJgAppender::A_PCol(int32_t col, int32_t mode) {
  TJGdata& d = Whole(*this);
  col = jg_rules::ColourCode(d, col, mode);
  d.w_PtCol = col;
  aCol = d.GetColorDisp(col);
}

// The solid colour value; the line colour stays, as a stored solid carries
// its colour value in its own field.
void TJgAppender::A_SCol(int32_t col) {
  TJGdata& d = Whole(*this);
  d.w_SlCol = jg_rules::SolidColour(col);
  aSCol = d.w_SlCol;
}

void TJgAppender::A_SColRGB(int32_t r, int32_t g, int32_t b) {
  TJGdata& d = Whole(*this);
  d.w_SlCol = jg_rules::SolidColourRGB(r, g, b);
  aSCol = d.w_SlCol;
}

// Bits 1, 2, 4 and 16 are kept; 8 only without 16, as "z4" and "z5"
// exclude each other.
void TJgAppender::A_Attr(int32_t att) {
  int32_t v = att & (1 | 2 | 4 | 16);
  if ((att & 8) != 0 && (att & 16) == 0) v |= 8;
  Whole(*this).w_Attr = v;
}

// ---- Entity appenders -------------------------------------------------------
// Each stores nothing for degenerate input. w_Attr is left as it is, so bits
// set by A_Attr go onto every entity appended until they are set again.

void TJgAppender::A_Line(double ax1, double ay1, double ax2, double ay2) {
  if (PointsCoincide(ax1, ay1, ax2, ay2)) return;
  TJGdata& d = Whole(*this);
  TJgEntLine& e = d.NewEnt(kEntLine, d.EntLineN, d.EntLine);
  e.CrvNo = 0;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJgAppender::A_Ten(double ax, double ay) {
  TJGdata& d = Whole(*this);
  TJgEntPnt& e = d.NewEnt(kEntPnt, d.EntPntN, d.EntPnt);
  e.px = ax;
  e.py = ay;
  e.att.Col = d.w_PtCol;
}

void TJgAppender::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  TJGdata& d = Whole(*this);
  TJgEntMark& e = d.NewEnt(kEntMark, d.EntMarkN, d.EntMark);
  e.px = ax;
  e.py = ay;
  e.bai = jg_rules::MarkScale(abai);
  e.ang = aang;
  e.cod = jg_rules::MarkCode(acod);
  e.att.Col = d.w_PtCol;
}

void TJgAppender::A_Circle(double ax, double ay, double ar) {
  if (!IsPositive(ar)) return;
  TJGdata& d = Whole(*this);
  TJgEntCircle& e = d.NewEnt(kEntCirc, d.EntCircN, d.EntCirc);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

void TJgAppender::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                        double aka) {
  // A flatness of zero is a circular arc, unlike the arc command, which
  // writes nothing for it.
  if (tolerance::IsZero(ah)) ah = 1.0;
  if (!IsPositive(ar)) return;
  TJGdata& d = Whole(*this);
  TJgEntArc& e = d.NewEnt(kEntArc, d.EntArcN, d.EntArc);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = ah;
  e.ka = aka;
}

void TJgAppender::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
                         const std::u16string& am) {
  if (ano < 0 || ano > 9) ano = 0;
  if (jg_rules::NoTextDirection(ax2, ay2)) return;
  if (jg_rules::IsBlankText(am)) return;
  std::u16string text = am;  // am may be a stored text that the store moves
  TJGdata& d = Whole(*this);
  TJgEntText& e = d.NewEnt(kEntText, d.EntTextN, d.EntText);
  e.no = ano;
  jg_rules::FillTextStyle(d, d, e);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.st = std::move(text);
}

// A dimension: one index entry for the whole; its line and text have none.
// A blank text becomes the line's length.
void TJgAppender::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                        double tx2, double ty2, const std::u16string& m) {
  if (PointsCoincide(lx1, ly1, lx2, ly2)) return;
  if (jg_rules::NoTextDirection(tx2, ty2)) return;
  std::u16string text =
      jg_rules::IsBlankText(m) ? jg_rules::DimensionLengthText(lx1, ly1, lx2, ly2) : m;
  TJGdata& d = Whole(*this);
  TJgEntDim& e = d.NewEnt(kEntDim, d.EntDimN, d.EntDim);
  d.SetEntAttr(e.lin.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  d.SetEntAttr(e.txt.att);
  e.txt.no = 2;
  jg_rules::FillTextStyle(d, d, e.txt);
  e.txt.x1 = tx1;
  e.txt.y1 = ty1;
  e.txt.x2 = tx2;
  e.txt.y2 = ty2;
  e.txt.st = std::move(text);
}

void TJgAppender::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (PointsCoincide(ax1, ay1, ax2, ay2)) return;
  TJGdata& d = Whole(*this);
  TJgEntSld2& e = d.NewEnt(kEntSld2, d.EntSld2N, d.EntSld2);
  e.Color = d.w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJgAppender::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3,
                           double ay3) {
  if (!jg_rules::CornersDistinct(ax1, ay1, ax2, ay2, ax3, ay3)) return;
  TJGdata& d = Whole(*this);
  TJgEntSld3& e = d.NewEnt(kEntSld3, d.EntSld3N, d.EntSld3);
  e.Color = d.w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
}

// Two adjacent corners merged leave a three-point solid of the remaining
// corners in order; opposite corners merged enclose nothing.
void TJgAppender::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3,
                           double ay3, double ax4, double ay4) {
  const double x[4] = {ax1, ax2, ax3, ax4};
  const double y[4] = {ay1, ay2, ay3, ay4};
  const jg_rules::SolidCorners c = jg_rules::ReduceFourCorners(x, y);
  if (c.count == 3) {
    const int a = c.corner[0], b = c.corner[1], k = c.corner[2];
    A_Solid3(x[a], y[a], x[b], y[b], x[k], y[k]);
    return;
  }
  if (c.count != 4) return;
  TJGdata& d = Whole(*this);
  TJgEntSld4& e = d.NewEnt(kEntSld4, d.EntSld4N, d.EntSld4);
  e.Color = d.w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
  e.x4 = ax4;
  e.y4 = ay4;
}

void TJgAppender::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                           double ada, int32_t acod) {
  if (!CircularSolidOk(ar, ah) || !jg_rules::SolidCCode(acod)) return;
  TJGdata& d = Whole(*this);
  TJgEntSldC& e = d.NewEnt(kEntSldC, d.EntSldCN, d.EntSldC);
  FillCircularSolid(e, d.w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJgAppender::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                           double ada, int32_t acod) {
  if (!CircularSolidOk(ar, ah) || !jg_rules::SolidECode(acod)) return;
  TJGdata& d = Whole(*this);
  TJgEntSldC& e = d.NewEnt(kEntSldE, d.EntSldEN, d.EntSldE);
  FillCircularSolid(e, d.w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJgAppender::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                           double ada, double ari) {
  if (!CircularSolidOk(ar, ah) || !jg_rules::RingRadii(ar, ari)) return;
  TJGdata& d = Whole(*this);
  TJgEntSldD& e = d.NewEnt(kEntSldO, d.EntSldON, d.EntSldO);
  FillCircularSolid(e, d.w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

void TJgAppender::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                           double ada, double ari) {
  if (!CircularSolidOk(ar, ah) || !jg_rules::RingRadii(ar, ari)) return;
  TJGdata& d = Whole(*this);
  TJgEntSldD& e = d.NewEnt(kEntSldG, d.EntSldGN, d.EntSldG);
  FillCircularSolid(e, d.w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

// ---- With explicit attributes -----------------------------------------------
// All seven fields of at replace the running attributes on the new entity,
// the colour included: a point's point colour and a text's type colour give
// way to at.Col.

void TJgAppender::A_Line(const TJgEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  TJGdata& d = Whole(*this);
  WithAttr(at, d.EntLineN, d.EntLine, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJgAppender::A_Ten(const TJgEntAttr& at, double ax, double ay) {
  TJGdata& d = Whole(*this);
  WithAttr(at, d.EntPntN, d.EntPnt, [&] { A_Ten(ax, ay); });
}

void TJgAppender::A_Mark(const TJgEntAttr& at, double ax, double ay, double abai, double aang,
                         int32_t acod) {
  TJGdata& d = Whole(*this);
  WithAttr(at, d.EntMarkN, d.EntMark, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJgAppender::A_Circle(const TJgEntAttr& at, double ax, double ay, double ar) {
  TJGdata& d = Whole(*this);
  WithAttr(at, d.EntCircN, d.EntCirc, [&] { A_Circle(ax, ay, ar); });
}

void TJgAppender::A_Arc(const TJgEntAttr& at, double ax, double ay, double ar, double asa,
                        double aea, double ah, double aka) {
  TJGdata& d = Whole(*this);
  WithAttr(at, d.EntArcN, d.EntArc, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

void TJgAppender::A_Text(const TJgEntAttr& at, int32_t ano, double ax1, double ay1, double ax2,
                         double ay2, const std::u16string& am) {
  TJGdata& d = Whole(*this);
  WithAttr(at, d.EntTextN, d.EntText, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

// The dimension, its line and its text take at; the text of a preset type
// then takes that type's colour again.
void TJgAppender::A_Dim(const TJgEntAttr& at, double lx1, double ly1, double lx2, double ly2,
                        double tx1, double ty1, double tx2, double ty2, const std::u16string& m) {
  TJGdata& d = Whole(*this);
  TJgEntDim* e = WithAttr(at, d.EntDimN, d.EntDim,
                          [&] { A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m); });
  if (!e) return;
  e->lin.att = e->att;
  e->txt.att = e->att;
  if (e->txt.cn >= 1 && e->txt.cn <= 10) {
    e->txt.att.Col = d.Mojisyu[static_cast<size_t>(e->txt.cn)].mc;
  }
}

void TJgAppender::A_Solid2(const TJgEntAttr& at, double ax1, double ay1, double ax2,
                           double ay2) {
  TJGdata& d = Whole(*this);
  WithAttr(at, d.EntSld2N, d.EntSld2, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJgAppender::A_Solid3(const TJgEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                           double ax3, double ay3) {
  TJGdata& d = Whole(*this);
  WithAttr(at, d.EntSld3N, d.EntSld3, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

// A four-point solid reduced to three points grows the three-point solids
// instead; the attributes go onto whichever was stored.
void TJgAppender::A_Solid4(const TJgEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                           double ax3, double ay3, double ax4, double ay4) {
  TJGdata& d = Whole(*this);
  const TJgEntAttr copy = at;
  const int32_t n3 = d.EntSld3N;
  const int32_t n4 = d.EntSld4N;
  A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
  if (d.EntSld4N > n4) {
    d.EntSld4[static_cast<size_t>(d.EntSld4N) - 1].att = copy;
  } else if (d.EntSld3N > n3) {
    d.EntSld3[static_cast<size_t>(d.EntSld3N) - 1].att = copy;
  }
}

void TJgAppender::A_SolidC(const TJgEntAttr& at, double ax, double ay, double ar, double ah,
                           double aka, double asa, double ada, int32_t acod) {
  TJGdata& d = Whole(*this);
  WithAttr(at, d.EntSldCN, d.EntSldC, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJgAppender::A_SolidD(const TJgEntAttr& at, double ax, double ay, double ar, double ah,
                           double aka, double asa, double ada, int32_t acod) {
  TJGdata& d = Whole(*this);
  WithAttr(at, d.EntSldEN, d.EntSldE, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJgAppender::A_SolidO(const TJgEntAttr& at, double ax, double ay, double ar, double ah,
                           double aka, double asa, double ada, double ari) {
  TJGdata& d = Whole(*this);
  WithAttr(at, d.EntSldON, d.EntSldO, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJgAppender::A_SolidG(const TJgEntAttr& at, double ax, double ay, double ar, double ah,
                           double aka, double asa, double ada, double ari) {
  TJGdata& d = Whole(*this);
  WithAttr(at, d.EntSldGN, d.EntSldG, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}
