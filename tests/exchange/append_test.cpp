// Appending entities to the stored drawing: the A_ setters and appenders and
// their explicit-attribute twins.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exchange/JGaibu.h"

namespace {

// Feeds a TJGdata through its appenders and checks what lands in the per-kind arrays, their counts
// and the index EntNo. The A_ setters fill running w_ values, the plain appenders store entities
// with them, and the overloads that start with a TJgEntAttr store that value instead. The cases
// cover rejected and reduced shapes, argument correction, colour and text-type sources, array
// growth and the command lines sent again from stored entities. Setters must run before the append
// they are meant to affect. kAt has seven different values, so a field copied into the wrong place
// shows up.
const TJgEntAttr kAt{7, 3, 4, 9, 6, 12, 16};

// Compares all seven fields, so an appender that leaves one of them at its running value fails the
// check.
bool SameAttr(const TJgEntAttr& a, const TJgEntAttr& b) {
  return a.IPNo == b.IPNo && a.LGrp == b.LGrp && a.Lay == b.Lay && a.Col == b.Col &&
         a.Ltp == b.Ltp && a.Wid == b.Wid && a.Attr == b.Attr;
}

// Adds up the fifteen per-kind counts independently of EntN, so that an entity stored without an
// index entry, or the reverse, is noticed.
int32_t TotalCount(const TJGdata& jg) {
  return jg.EntLineN + jg.EntCircN + jg.EntArcN + jg.EntTextN + jg.EntPntN + jg.EntMarkN +
         jg.EntDimN + jg.EntBlkN + jg.EntSld2N + jg.EntSld3N + jg.EntSld4N + jg.EntSldCN +
         jg.EntSldEN + jg.EntSldON + jg.EntSldGN;
}

// A rejected append must leave no trace: no index entry, no count and no growth of EntNo.
TEST(Append, DegenerateInputStoresNothing) {
  struct Case {
    const char* what;
    std::function<void(TJGdata&)> call;
  };
  // The values sit at or just inside the limits. The second line is about 7e-11 long, under 1e-10.
  // The text direction (1e-10, -1e-10) is rejected although its length is about 1.4e-10, so a
  // check on the length against 1e-10 would not be equivalent. Four-point solids are refused when
  // opposite corners coincide; coinciding neighbours are reduced to three points instead, as a
  // later test shows.
  const Case cases[] = {
      {"line of length 0", [](TJGdata& d) { d.A_Line(5, 5, 5, 5); }},
      {"line shorter than 1e-10", [](TJGdata& d) { d.A_Line(5, 5, 5 + 5e-11, 5 - 5e-11); }},
      {"circle radius 1e-10", [](TJGdata& d) { d.A_Circle(0, 0, 1e-10); }},
      {"circle radius -5", [](TJGdata& d) { d.A_Circle(0, 0, -5); }},
      {"arc radius 0", [](TJGdata& d) { d.A_Arc(0, 0, 0, 0, 90, 1, 0); }},
      {"text of blanks", [](TJGdata& d) { d.A_Text(0, 0, 0, 1, 0, u" \u3000\t"); }},
      {"text without direction", [](TJGdata& d) { d.A_Text(0, 0, 0, 1e-10, -1e-10, u"A"); }},
      {"dimension without direction", [](TJGdata& d) { d.A_Dim(0, 0, 3, 4, 0, 5, 0, 0, u""); }},
      {"dimension of no length", [](TJGdata& d) { d.A_Dim(1, 1, 1, 1, 0, 5, 1, 0, u"x"); }},
      {"two-point solid", [](TJGdata& d) { d.A_Solid2(1, 2, 1, 2); }},
      {"three-point solid", [](TJGdata& d) { d.A_Solid3(0, 0, 1, 0, 1, 5e-11); }},
      {"four-point solid, P1 on P3", [](TJGdata& d) { d.A_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }},
      {"four-point solid, P2 on P4", [](TJGdata& d) { d.A_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }},
      {"sc with code 7", [](TJGdata& d) { d.A_SolidC(0, 0, 1, 1, 0, 0, 90, 7); }},
      {"sc flat", [](TJGdata& d) { d.A_SolidC(0, 0, 1, 1e-10, 0, 0, 90, 0); }},
      {"se with code 5", [](TJGdata& d) { d.A_SolidD(0, 0, 1, 1, 0, 0, 90, 5); }},
      {"so inner = outer", [](TJGdata& d) { d.A_SolidO(0, 0, 10, 1, 0, 0, 90, 10); }},
      {"sg inner just below outer",
       [](TJGdata& d) { d.A_SolidG(0, 0, 10, 1, 0, 0, 90, 10 - 1e-11); }},
      {"sg inner 0", [](TJGdata& d) { d.A_SolidG(0, 0, 10, 1, 0, 0, 90, 0); }},
      {"twin of a degenerate line", [](TJGdata& d) { d.A_Line(kAt, 1, 1, 1, 1); }},
      {"twin of a degenerate solid",
       [](TJGdata& d) { d.A_Solid4(kAt, 0, 0, 0, 0, 0, 0, 0, 1); }},
  };
  // A new object for each case keeps one wrongly stored entity from failing the cases after it.
  for (const Case& c : cases) {
    TJGdata jg;
    c.call(jg);
    EXPECT_EQ(jg.EntN, 0) << c.what;
    EXPECT_EQ(TotalCount(jg), 0) << c.what;
    EXPECT_TRUE(jg.EntNo.empty()) << c.what;
  }
}

// The counterpart of the degenerate cases: 2e-10 is enough for a line, a radius or a corner
// distance, a negative flattening of -1 is accepted, and so are code -1 for A_SolidC and code 100
// for A_SolidD.
TEST(Append, ValidLimitsAreStored) {
  TJGdata jg;
  jg.A_Line(5, 5, 5 + 2e-10, 5);
  jg.A_Circle(0, 0, 2e-10);
  jg.A_SolidC(0, 0, 1, -1, 0, 0, 90, -1);
  jg.A_SolidD(0, 0, 1, 1, 0, 0, 90, 100);
  jg.A_SolidO(0, 0, 10, 1, 0, 0, 90, 5);
  jg.A_Solid3(0, 0, 1, 0, 1, 2e-10);
  EXPECT_EQ(jg.EntN, 6);
  // The index must follow the order of the calls. A_SolidD stores its entity under the kind
  // kEntSldE.
  const std::vector<int32_t> kinds = {kEntLine, kEntCirc, kEntSldC, kEntSldE, kEntSldO, kEntSld3};
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(jg.EntNo[i].yn, kinds[i]);
    // Numbers in the index count from 0 within a kind, so six entities of six kinds all have
    // number 0.
    EXPECT_EQ(jg.EntNo[i].no, 0);
  }
}

// Out-of-range arguments are replaced rather than causing a rejection. For marks, code 12 becomes
// -3 and bai 0 becomes 1, while -7 and 3 stay as given.
TEST(Append, ArgumentsAreNormalised) {
  TJGdata jg;
  jg.A_Mark(1, 2, 0, 45, 12);
  jg.A_Mark(1, 2, 3, 45, -7);
  // The sixth argument, 0, is stored as he 1; the angles 10, 20 and 30 pass through unchanged.
  jg.A_Arc(0, 0, 5, 10, 20, 0, 30);
  // Text numbers 10 and -1 both fall back to 0.
  jg.A_Text(10, 0, 0, 1, 0, u"A");
  jg.A_Text(-1, 0, 0, 1, 0, u"A");
  ASSERT_EQ(jg.EntMarkN, 2);
  EXPECT_EQ(jg.EntMark[0].cod, -3);
  EXPECT_EQ(jg.EntMark[0].bai, 1.0);
  EXPECT_EQ(jg.EntMark[1].cod, -7);
  EXPECT_EQ(jg.EntMark[1].bai, 3.0);
  ASSERT_EQ(jg.EntArcN, 1);
  EXPECT_EQ(jg.EntArc[0].he, 1.0);
  EXPECT_EQ(jg.EntArc[0].ka, 30.0);
  EXPECT_EQ(jg.EntArc[0].sa, 10.0);
  EXPECT_EQ(jg.EntArc[0].ea, 20.0);
  ASSERT_EQ(jg.EntTextN, 2);
  EXPECT_EQ(jg.EntText[0].no, 0);
  EXPECT_EQ(jg.EntText[1].no, 0);
}

TEST(Append, EntitiesTakeTheRunningAttributes) {
  TJGdata jg;
  jg.A_LGrp(2);
  jg.A_Lay(17);  // no range rule
  // With 1 as second argument the first is a list position, not a code: position 10 gives colour
  // 101, and in the next call line type 11.
  jg.A_Col(10, 1);
  jg.A_Ltp(10, 1);
  jg.CurWid = 40;
  // -1 asks for the host's current width, so CurWid has to be set before this call; 40 is what the
  // entities receive.
  jg.A_Wid(-1);
  jg.w_IPNo = 5;
  jg.A_Attr(9);
  jg.A_Line(0, 0, 1, 0);
  jg.A_Circle(0, 0, 1);
  EXPECT_TRUE(SameAttr(jg.EntLine[0].att, TJgEntAttr{5, 2, 17, 101, 11, 40, 9}));
  // Attribute bits stay on every following entity.
  EXPECT_TRUE(SameAttr(jg.EntCirc[0].att, TJgEntAttr{5, 2, 17, 101, 11, 40, 9}));
  EXPECT_EQ(jg.w_Attr, 9);
  EXPECT_EQ(jg.aCol, jg.GetColorDisp(101));
  EXPECT_EQ(jg.EntLine[0].CrvNo, 0);
  // Setters write nothing and leave the repeat flags alone.
  EXPECT_EQ(jg.t_MemN, 0);
  // The flag starts out true, so it is cleared first; otherwise a setter that switched it on would
  // go unnoticed.
  jg.w_FlgCol = false;
  jg.A_Col(5, 0);
  EXPECT_FALSE(jg.w_FlgCol);
  EXPECT_EQ(jg.w_Col, 5);
}

TEST(Append, SetterRanges) {
  TJGdata jg;
  jg.CurWid = 3;
  jg.CurFont = u"Host font";
  struct AttrCase {
    int32_t in, want;
  };
  // Only the low five bits count, and bit 8 is dropped when bit 16 is set: 24 = 16 + 8 gives 16,
  // and 31 gives 23. Without bit 16 the 8 stays, as in 9. 32 has none of the five bits, and -1 has
  // all of them, so it ends as 23 like 31.
  for (const AttrCase c : {AttrCase{24, 16}, {9, 9}, {32, 0}, {31, 23}, {-1, 23}, {8, 8}}) {
    jg.A_Attr(c.in);
    EXPECT_EQ(jg.w_Attr, c.want) << c.in;
  }
  // Widths run up to 30000. -1 takes CurWid, and other values outside the range, such as 30001 and
  // -2, give 0.
  jg.A_Wid(30001);
  EXPECT_EQ(jg.w_Wid, 0);
  jg.A_Wid(30000);
  EXPECT_EQ(jg.w_Wid, 30000);
  jg.A_Wid(-1);
  EXPECT_EQ(jg.w_Wid, 3);  // WidF plays no part
  jg.A_Wid(-2);
  EXPECT_EQ(jg.w_Wid, 0);
  // 8 is the highest value kept; 9 falls back to 0.
  jg.A_Mbs(9);
  EXPECT_EQ(jg.w_Mbs, 0);
  jg.A_Mbs(8);
  EXPECT_EQ(jg.w_Mbs, 8);
  jg.A_Font(u"X");
  EXPECT_EQ(jg.w_Font, u"X");
  // Both "<>" and the empty string stand for the host's current font in CurFont.
  jg.A_Font(u"<>");
  EXPECT_EQ(jg.w_Font, u"Host font");
  jg.A_Font(u"X");
  jg.A_Font(u"");
  EXPECT_EQ(jg.w_Font, u"Host font");
  // The point colour has its own running value but shares aCol, the display colour, with A_Col.
  jg.A_PCol(3, 0);
  EXPECT_EQ(jg.w_PtCol, 3);
  EXPECT_EQ(jg.aCol, jg.GetColorDisp(3));

  const int32_t col_before = jg.w_Col;
  jg.A_SCol(255);
  EXPECT_EQ(jg.w_SlCol, 255);
  EXPECT_EQ(jg.aSCol, 255);
  // 16777216 is 2^24, one more than three bytes can hold, so the colour becomes 0.
  jg.A_SCol(16777216);
  EXPECT_EQ(jg.w_SlCol, 0);
  EXPECT_EQ(jg.aSCol, 0);
  jg.A_SColRGB(1, 2, 3);
  // Red is the lowest byte: 1 + 512 + 196608 = 197121.
  EXPECT_EQ(jg.w_SlCol, 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(jg.aSCol, jg.w_SlCol);
  // A blue of 300 would give 300 * 65536 = 19660800, beyond 2^24 - 1, so the whole colour becomes
  // 0 instead of being clipped.
  jg.A_SColRGB(0, 0, 300);
  EXPECT_EQ(jg.w_SlCol, 0);
  EXPECT_EQ(jg.aSCol, 0);
  EXPECT_EQ(jg.w_Col, col_before);  // a solid colour leaves the line colour
}

TEST(Append, TextTypeSetter) {
  TJGdata jg;
  jg.A_Mjs(3, 1.5, 2.5, 0.25, 4, 0);
  EXPECT_EQ(jg.w_Mjs, 3);
  EXPECT_EQ(jg.w_MjsW, 1.5);  // kept for a preset type too
  EXPECT_EQ(jg.w_MjsC, 4);
  EXPECT_EQ(jg.aCol, jg.GetColorDisp(4));

  // Type 11 is out of range, so the host's current type is used. Since that is 0, the free size,
  // width, height, spacing and colour come from the Cur values too, and the arguments are ignored.
  jg.CurMjs = 0;
  jg.CurMjsW = 7;
  jg.CurMjsH = 8;
  jg.CurMjsD = 9;
  jg.CurMjsC = 6;
  jg.A_Mjs(11, 1, 1, 1, 1, 0);
  EXPECT_EQ(jg.w_Mjs, 0);
  EXPECT_EQ(jg.w_MjsW, 7);
  EXPECT_EQ(jg.w_MjsH, 8);
  EXPECT_EQ(jg.w_MjsD, 9);
  EXPECT_EQ(jg.w_MjsC, 6);

  // -1 also selects the host's type, but with a preset type such as 4 the passed sizes and colour
  // are kept as the running values.
  jg.CurMjs = 4;
  jg.A_Mjs(-1, 1, 2, 3, 5, 1);
  EXPECT_EQ(jg.w_Mjs, 4);
  EXPECT_EQ(jg.w_MjsW, 1);
  EXPECT_EQ(jg.w_MjsC, 5);  // mapped by the colour list: 5 stays 5
  // The last argument turns on the list mapping for the text colour too: position 10 becomes code
  // 101.
  jg.A_Mjs(2, 1, 2, 3, 10, 1);
  EXPECT_EQ(jg.w_MjsC, 101);
}

// From position 19 on, colours add 91 and line types add 12, modulo 2^32. For 2147483647 that
// gives 2147483738 - 4294967296 = -2147483558 and, for the line type, -2147483637. Plain signed
// addition would be undefined behaviour here.
TEST(Append, ListPositionsNearTwoToThe31WrapRoundWithoutOverflowing) {
  TJGdata jg;
  jg.A_Col(INT32_MAX, 1);
  EXPECT_EQ(jg.w_Col, -2147483558);
  jg.A_Ltp(INT32_MAX, 1);
  EXPECT_EQ(jg.w_Ltp, -2147483637);
  jg.A_PCol(INT32_MAX, 1);
  EXPECT_EQ(jg.w_PtCol, -2147483558);
  jg.A_Mjs(0, 1, 1, 0, INT32_MAX, 1);
  EXPECT_EQ(jg.w_MjsC, -2147483558);
  EXPECT_EQ(jg.aCol, 0);  // no display colour for such a code
}

// Line colour 8 and point colour 3 differ, so the test shows which of them the entities take. The
// overloads with explicit attributes use neither.
TEST(Append, PointsAndMarksTakeThePointColour) {
  TJGdata jg;
  jg.A_Col(8, 0);
  jg.A_PCol(3, 0);
  jg.A_Ten(1, 2);
  jg.A_Mark(1, 2, 1, 0, 1);
  jg.A_Ten(kAt, 1, 2);
  jg.A_Mark(kAt, 1, 2, 1, 0, 1);
  ASSERT_EQ(jg.EntPntN, 2);
  ASSERT_EQ(jg.EntMarkN, 2);
  EXPECT_EQ(jg.EntPnt[0].att.Col, 3);
  EXPECT_EQ(jg.EntMark[0].att.Col, 3);
  EXPECT_TRUE(SameAttr(jg.EntPnt[1].att, kAt));
  EXPECT_TRUE(SameAttr(jg.EntMark[1].att, kAt));
}

TEST(Append, TextsTakeSizeAndColourFromTheirType) {
  TJGdata jg;
  // Preset type 3 gets values unlike those later passed to A_Mjs, which shows that a preset text
  // is sized from this table and not from the setter's arguments.
  jg.Mojisyu[3] = TJgMojisyu{4.5, 5.5, 0.5, 6};
  jg.A_Col(8, 0);
  jg.A_Mbs(7);
  jg.A_Font(u"F1");
  jg.A_Mjs(3, 1, 1, 1, 1, 0);
  jg.A_Text(5, 1, 2, 3, 4, u" A ");
  // Type 0 has no table entry to draw on: size, spacing and colour are the running values given
  // here.
  jg.A_Mjs(0, 1.25, 2.5, 0.75, 9, 0);
  jg.A_Text(0, 0, 0, 1, 0, u"B");
  jg.A_Mjs(3, 1, 1, 1, 1, 0);
  jg.A_Text(kAt, 0, 0, 0, 1, 0, u"C");
  ASSERT_EQ(jg.EntTextN, 3);
  const TJgEntText& a = jg.EntText[0];
  EXPECT_EQ(a.st, u" A ");  // blanks kept
  EXPECT_EQ(a.no, 5);
  EXPECT_EQ(a.cc, 7);
  EXPECT_EQ(a.cn, 3);
  EXPECT_EQ(a.mw, 4.5);
  EXPECT_EQ(a.mh, 5.5);
  EXPECT_EQ(a.md, 0.5);
  EXPECT_EQ(a.att.Col, 6);
  EXPECT_EQ(a.fo, u"F1");
  // x2 and y2 hold the direction as passed, neither scaled to length 1 nor added to the start
  // point.
  EXPECT_EQ(a.x2, 3);
  EXPECT_EQ(a.y2, 4);
  const TJgEntText& b = jg.EntText[1];
  EXPECT_EQ(b.cn, 0);
  EXPECT_EQ(b.mw, 1.25);
  EXPECT_EQ(b.mh, 2.5);
  EXPECT_EQ(b.md, 0.75);
  EXPECT_EQ(b.att.Col, 9);
  // With explicit attributes the text keeps at.Col whatever its type.
  EXPECT_TRUE(SameAttr(jg.EntText[2].att, kAt));
  EXPECT_EQ(jg.EntText[2].mw, 4.5);
}

TEST(Append, Dimensions) {
  TJGdata jg;
  jg.Mojisyu[3] = TJgMojisyu{4.5, 5.5, 0.5, 6};
  jg.A_Col(8, 0);
  jg.A_Mjs(3, 1, 1, 1, 1, 0);
  // A blank text, even one made of a full-width space, is replaced by the distance between the two
  // points: 3 and 4 give "5", and (1, 1) gives the square root of 2 rounded to ten decimals. A
  // text with content keeps its blanks.
  jg.A_Dim(0, 0, 3, 4, 0, 5, 1, 0, u"");
  jg.A_Dim(0, 0, 1, 1, 0, 5, 1, 0, u" \u3000");
  jg.A_Dim(0, 0, 3, 4, 0, 5, 1, 0, u"  12 ");
  jg.A_Dim(kAt, 0, 0, 3, 4, 0, 5, 1, 0, u"x");
  ASSERT_EQ(jg.EntDimN, 4);
  ASSERT_EQ(jg.EntN, 4);
  // A dimension is a single index entry. Its line and text live inside it and do not appear among
  // the lines and texts.
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(jg.EntNo[i].yn, kEntDim);
  EXPECT_EQ(jg.EntLineN, 0);
  EXPECT_EQ(jg.EntTextN, 0);

  const TJgEntDim& d = jg.EntDim[0];
  EXPECT_EQ(d.txt.st, u"5");
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.cn, 3);
  EXPECT_EQ(d.txt.mw, 4.5);
  EXPECT_EQ(d.txt.att.Col, 6);
  EXPECT_EQ(d.att.Col, 8);
  EXPECT_EQ(d.lin.att.Col, 8);
  EXPECT_EQ(d.lin.CrvNo, 0);
  EXPECT_EQ(d.lin.x2, 3);
  EXPECT_EQ(d.lin.y2, 4);
  EXPECT_EQ(d.txt.y1, 5);
  EXPECT_EQ(d.txt.x2, 1);
  EXPECT_EQ(jg.EntDim[1].txt.st, u"1.4142135624");
  EXPECT_EQ(jg.EntDim[2].txt.st, u"  12 ");

  // Explicit attributes go into the dimension and its line; its text takes
  // the colour of its preset type again.
  const TJgEntDim& e = jg.EntDim[3];
  EXPECT_TRUE(SameAttr(e.att, kAt));
  EXPECT_TRUE(SameAttr(e.lin.att, kAt));
  // This differs from A_Text with explicit attributes, which keeps at.Col even for a preset type.
  TJgEntAttr text_att = kAt;
  text_att.Col = 6;
  EXPECT_TRUE(SameAttr(e.txt.att, text_att));

  // A free-size dimension text keeps at.Col.
  jg.A_Mjs(0, 1, 1, 0, 2, 0);
  jg.A_Dim(kAt, 0, 0, 3, 4, 0, 5, 1, 0, u"x");
  EXPECT_EQ(jg.EntDim[4].txt.att.Col, kAt.Col);
}

// A solid carries two colours: Color from A_SCol and att.Col from A_Col.
TEST(Append, SolidsTakeTheSolidColourAndKeepTheLineColour) {
  TJGdata jg;
  jg.A_Col(4, 0);
  jg.A_SCol(0x112233);
  jg.A_Solid2(0, 0, 1, 1);
  jg.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
  jg.A_SolidG(0, 0, 2, 1, 0, 0, 90, 1);
  ASSERT_EQ(jg.EntN, 3);
  EXPECT_EQ(jg.EntSld2[0].Color, 0x112233);
  EXPECT_EQ(jg.EntSld2[0].att.Col, 4);
  EXPECT_EQ(jg.EntSld4[0].Color, 0x112233);
  EXPECT_EQ(jg.EntSld4[0].x3, 1);
  EXPECT_EQ(jg.EntSld4[0].y4, 1);
  EXPECT_EQ(jg.EntSldG[0].Color, 0x112233);
  EXPECT_EQ(jg.EntSldG[0].ri, 1);
}

// The duplicate corner is dropped and the other three keep their order: with P3 on P2, what
// remains is P1, P2, P4.
TEST(Append, FourPointSolidWithMergedAdjacentCornersBecomesThreePoints) {
  // P1 (0,0), P2 (4,0), P3 (4,4), P4 (0,4); one corner moved onto another.
  struct Case {
    const char* what;
    double c[8];
    double want[6];
  };
  const Case cases[] = {
      {"P1 on P2", {0, 0, 0, 0, 4, 4, 0, 4}, {0, 0, 4, 4, 0, 4}},
      {"P4 on P1", {0, 0, 4, 0, 4, 4, 0, 0}, {0, 0, 4, 0, 4, 4}},
      {"P3 on P2", {0, 0, 4, 0, 4, 0, 0, 4}, {0, 0, 4, 0, 0, 4}},
      {"P4 on P3", {0, 0, 4, 0, 4, 4, 4, 4}, {0, 0, 4, 0, 4, 4}},
  };
  for (const Case& k : cases) {
    // Both overloads have to reduce the shape alike; only the attributes of the result differ.
    for (bool twin : {false, true}) {
      TJGdata jg;
      jg.A_Col(2, 0);
      const double* c = k.c;
      if (twin) {
        jg.A_Solid4(kAt, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
      } else {
        jg.A_Solid4(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
      }
      EXPECT_EQ(jg.EntSld4N, 0) << k.what;
      ASSERT_EQ(jg.EntSld3N, 1) << k.what;
      ASSERT_EQ(jg.EntN, 1) << k.what;
      EXPECT_EQ(jg.EntNo[0].yn, kEntSld3) << k.what;
      const TJgEntSld3& s = jg.EntSld3[0];
      const double got[6] = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
      for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], k.want[i]) << k.what << " " << i;
      if (twin) {
        EXPECT_TRUE(SameAttr(s.att, kAt)) << k.what;
      } else {
        EXPECT_EQ(s.att.Col, 2) << k.what;
      }
    }
  }
  // Three corners on one point: the reduced solid is degenerate too.
  TJGdata jg;
  // P1 falls on P2 and P3 on P4, so dropping one corner still leaves only two distinct places, and
  // nothing is stored.
  jg.A_Solid4(0, 0, 0, 0, 1, 1, 1, 1);
  EXPECT_EQ(jg.EntN, 0);
}

TEST(Append, TwinsOverwriteAllSevenFields) {
  TJGdata jg;
  // The running colour 8 and attribute 1 differ from kAt, so a value leaking into an explicit
  // entity would be seen.
  jg.A_Col(8, 0);
  jg.A_Attr(1);
  jg.A_Line(kAt, 0, 0, 1, 0);
  jg.A_Circle(kAt, 0, 0, 1);
  jg.A_Arc(kAt, 0, 0, 1, 0, 90, 1, 0);
  jg.A_Solid2(kAt, 0, 0, 1, 1);
  jg.A_Solid3(kAt, 0, 0, 1, 0, 1, 1);
  jg.A_SolidC(kAt, 0, 0, 1, 1, 0, 0, 90, 0);
  jg.A_SolidD(kAt, 0, 0, 1, 1, 0, 0, 90, 0);
  jg.A_SolidO(kAt, 0, 0, 2, 1, 0, 0, 90, 1);
  jg.A_SolidG(kAt, 0, 0, 2, 1, 0, 0, 90, 1);
  EXPECT_EQ(jg.EntN, 9);
  EXPECT_TRUE(SameAttr(jg.EntLine[0].att, kAt));
  EXPECT_TRUE(SameAttr(jg.EntCirc[0].att, kAt));
  EXPECT_TRUE(SameAttr(jg.EntArc[0].att, kAt));
  EXPECT_TRUE(SameAttr(jg.EntSld2[0].att, kAt));
  EXPECT_TRUE(SameAttr(jg.EntSld3[0].att, kAt));
  EXPECT_TRUE(SameAttr(jg.EntSldC[0].att, kAt));
  EXPECT_TRUE(SameAttr(jg.EntSldE[0].att, kAt));
  EXPECT_TRUE(SameAttr(jg.EntSldO[0].att, kAt));
  EXPECT_TRUE(SameAttr(jg.EntSldG[0].att, kAt));
  // The running attributes are untouched by the twins.
  jg.A_Line(0, 0, 2, 0);
  EXPECT_EQ(jg.EntLine[1].att.Col, 8);
  EXPECT_EQ(jg.EntLine[1].att.Attr, 1);
}

TEST(Append, TwinTakesAttributesOfAStoredEntityAcrossGrowth) {
  // The 1001st line moves the array; the attributes passed are those of an
  // element of that very array.
  TJGdata jg;
  jg.A_Col(5, 0);
  // Exactly 1000 lines fill the array, which makes the next append reallocate it.
  for (int i = 0; i < 1000; ++i) jg.A_Line(i, 0, i + 1, 0);
  jg.EntLine[0].att = kAt;
  // An appender that read a referenced argument only after the growth would read freed memory, so
  // the attributes must be taken before the array moves.
  jg.A_Line(jg.EntLine[0].att, 0, 1, 1, 1);
  ASSERT_EQ(jg.EntLineN, 1001);
  EXPECT_TRUE(SameAttr(jg.EntLine[1000].att, kAt));

  for (int i = 0; i < 1000; ++i) jg.A_Text(0, 0, 0, 1, 0, u"t");
  jg.EntText[0].st = u"moved";
  // The same holds for the string, which also belongs to an element of the array that is about to
  // grow.
  jg.A_Text(jg.EntText[0].att, 0, 0, 0, 1, 0, jg.EntText[0].st);
  ASSERT_EQ(jg.EntTextN, 1001);
  EXPECT_EQ(jg.EntText[1000].st, u"moved");
}

TEST(Append, ArraysGrowInStepsOfAThousandAfterTheReadEntities) {
  TJGdata jg;
  // The index entry, the count and the array are set by hand and must agree, since appending
  // continues from the counts.
  jg.SetEntNo(kEntCirc, 0);  // as if one circle had been read
  jg.EntCircN = 1;
  jg.EntCirc.resize(1000);
  for (int i = 0; i < 1000; ++i) jg.A_Line(0, 0, 1, i);
  EXPECT_EQ(jg.EntLine.size(), 1000u);
  // The index counts entities of all kinds, 1 circle + 1000 lines, so it reaches its second step
  // one line before EntLine does.
  EXPECT_EQ(jg.EntNo.size(), 2000u);  // 1001 entries
  jg.A_Line(0, 0, 2, 0);
  EXPECT_EQ(jg.EntLineN, 1001);
  EXPECT_EQ(jg.EntLine.size(), 2000u);
  EXPECT_EQ(jg.EntN, 1002);
  EXPECT_EQ(jg.EntNo[0].yn, kEntCirc);
  EXPECT_EQ(jg.EntNo[1001].yn, kEntLine);
  EXPECT_EQ(jg.EntNo[1001].no, 1000);
  EXPECT_EQ(jg.EntLine[1000].x2, 2);
}

TEST(Append, AppendedEntitiesAreResent) {
  TJGdata jg;
  jg.S_Init();
  jg.A_LGrp(1);
  jg.A_Lay(2);
  jg.A_Col(3, 0);
  jg.A_Line(0, 0, 1, 0);
  // The solid colour is set after the line is stored, so it can only affect the solid.
  jg.A_SCol(255);
  jg.A_Col(10, 0);
  jg.A_Solid2(0, 0, 1, 1);
  // Appended entities go out like read ones, the solid by its colour value.
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  const std::vector<std::u16string> want = {u"lg1", u"ly2", u"lc3", u"lt1", u"0 0 1 0",
                                            u"lc10 255", u"sl 0 0 1 1", u"lg0", u"ly0"};
  // Only the first t_MemN entries are compared; t_Mem may be longer than the commands in use.
  // Group, layer and line type are not repeated before the solid because they have not changed,
  // and the closing lg0 and ly0 return to the host's current group and layer.
  EXPECT_EQ(std::vector<std::u16string>(jg.t_Mem.begin(), jg.t_Mem.begin() + jg.t_MemN), want);
}

}  // namespace
