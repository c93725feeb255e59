// The exchange object's defaults, entity index, attribute copying and the
// colour and line-type codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "exchange/JGaibu.h"

namespace {

// Checks the state and the small building blocks of TJGdata that reading and appending rest on. It
// covers the values of a new object, growth of the entity arrays and of the index EntNo, copying
// of the running attributes, and the mapping from list positions to colour and line-type codes and
// on to display colours. Counts and array lengths are separate: the arrays grow in steps of 1000,
// while the counts say how many elements are in use. The last test shows that DataFree resets only
// the arrays.
TEST(ExchangeData, NewObjectHasTheHostDefaults) {
  TJGdata d;
  EXPECT_FALSE(d.MojiCode);
  EXPECT_EQ(d.Jikukaku, 0.0);
  EXPECT_TRUE(d.ZumenFile.empty());
  for (double s : d.LGrpScale) EXPECT_EQ(s, 1.0);
  EXPECT_EQ(d.ZumenXsize, 1189.0);
  EXPECT_EQ(d.ZumenYsize, 841.0);
  // The ten preset text types are numbered from 1, so the index runs to 10 inclusive.
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(d.Mojisyu[n].mw, 3.0);
    EXPECT_EQ(d.Mojisyu[n].mh, 3.0);
    EXPECT_EQ(d.Mojisyu[n].md, 0.0);
    EXPECT_EQ(d.Mojisyu[n].mc, 2);
  }
  for (int32_t v : d.RGB) EXPECT_EQ(v, 0);
  EXPECT_FALSE(d.Zusun);
  EXPECT_EQ(d.CurLGrp, 0);
  EXPECT_EQ(d.CurLay, 0);
  EXPECT_EQ(d.CurCol, 1);
  EXPECT_EQ(d.CurLtp, 1);
  EXPECT_EQ(d.CurWid, 0);
  EXPECT_EQ(d.CurMjs, 1);
  EXPECT_EQ(d.CurMjsW, 2.0);
  EXPECT_EQ(d.CurMjsH, 2.0);
  EXPECT_EQ(d.CurMjsD, 0.0);
  EXPECT_EQ(d.CurMjsC, 1);
  EXPECT_TRUE(d.CurFont.empty());

  ASSERT_EQ(d.IPoints.size(), 100u);
  for (const TJgIndPoint& p : d.IPoints) {
    EXPECT_FALSE(p.flg);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.sta, 0);
  }
  EXPECT_EQ(d.IPointN, 0);
  EXPECT_FALSE(d.WidF);
  EXPECT_EQ(d.LGrpStat, std::vector<int32_t>(16, 0));
  EXPECT_EQ(d.LGrpName, std::vector<std::u16string>(16));
  EXPECT_EQ(d.LayStat, std::vector<int32_t>(256, 0));
  EXPECT_EQ(d.LayName, std::vector<std::u16string>(256));

  EXPECT_TRUE(d.w_FlgLGrp && d.w_FlgLay && d.w_FlgCol && d.w_FlgLtp && d.w_FlgWid);
  EXPECT_TRUE(d.w_FlgMjs && d.w_FlgMbs && d.w_FlgFont && d.w_FlgPCol && d.w_FlgSCol);
  EXPECT_EQ(d.w_Col, 1);
  EXPECT_EQ(d.w_Ltp, 1);
  EXPECT_EQ(d.w_Mjs, 1);
  EXPECT_EQ(d.w_MjsW, 2.0);
  EXPECT_EQ(d.w_MjsC, 1);
  EXPECT_EQ(d.w_Font, u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
  EXPECT_EQ(d.w_PtCol, 1);
  EXPECT_EQ(d.w_SlCol, 0);
  EXPECT_FALSE(d.w_CrvFl);
  EXPECT_FALSE(d.w_DimFl);

  // The default line runs from (0, 0) to (1, 0), so it has a length and a direction from the
  // start.
  EXPECT_EQ(d.EntSunLine.att.Col, 1);
  EXPECT_EQ(d.EntSunLine.att.Ltp, 1);
  EXPECT_EQ(d.EntSunLine.x1, 0.0);
  EXPECT_EQ(d.EntSunLine.y1, 0.0);
  EXPECT_EQ(d.EntSunLine.x2, 1.0);
  EXPECT_EQ(d.EntSunLine.y2, 0.0);

  EXPECT_EQ(d.EntN, 0);
  // Nothing is allocated until the first entity arrives, so code must go by the counts and not
  // index an array of a new object.
  EXPECT_TRUE(d.EntNo.empty());
  EXPECT_EQ(d.EntLineN, 0);
  EXPECT_TRUE(d.EntLine.empty());
  EXPECT_TRUE(d.EntSldG.empty());
  EXPECT_EQ(d.t_MemN, 0);
  EXPECT_TRUE(d.t_Mem.empty());
}

// The arrays grow to the next multiple of 1000: 1000 for the first entity,
// 2000 for the 1001st.
TEST(ExchangeData, ArraysGrowInStepsOfAThousand) {
  TJGdata d;
  // One short of a full step, so that the next two reads show both sides of the boundary: the
  // 1000th line fits, the 1001st makes the array grow.
  for (int k = 1; k <= 999; ++k) d.ReadTempLine(u"1 2 3 4");
  EXPECT_EQ(d.EntLine.size(), 1000u);
  d.ReadTempLine(u"5 6 7 8");
  EXPECT_EQ(d.EntLineN, 1000);
  EXPECT_EQ(d.EntLine.size(), 1000u);
  EXPECT_EQ(d.EntN, 1000);
  EXPECT_EQ(d.EntNo.size(), 1000u);
  d.ReadTempLine(u"9 10 11 12");
  EXPECT_EQ(d.EntLineN, 1001);
  EXPECT_EQ(d.EntLine.size(), 2000u);
  EXPECT_EQ(d.EntNo.size(), 2000u);
  // The earlier elements survive the growth.
  EXPECT_EQ(d.EntLine[999].x1, 5.0);
  EXPECT_EQ(d.EntLine[1000].x1, 9.0);
  EXPECT_EQ(d.EntNo[1000].yn, kEntLine);
  EXPECT_EQ(d.EntNo[1000].no, 1000);
  // The other kinds stay unallocated.
  EXPECT_TRUE(d.EntCirc.empty());
}

// SetEntNo only adds a pair of kind and number to the index. No circle or arc is stored here, so
// the growth must depend on EntN alone.
TEST(ExchangeData, EntityIndexGrowsOnItsOwnCount) {
  TJGdata d;
  for (int k = 0; k < 1000; ++k) d.SetEntNo(kEntCirc, k);
  EXPECT_EQ(d.EntNo.size(), 1000u);
  d.SetEntNo(kEntArc, 0);
  EXPECT_EQ(d.EntN, 1001);
  EXPECT_EQ(d.EntNo.size(), 2000u);
  EXPECT_EQ(d.EntNo[999].yn, kEntCirc);
  EXPECT_EQ(d.EntNo[999].no, 999);
  EXPECT_EQ(d.EntNo[1000].yn, kEntArc);
}

TEST(ExchangeData, SetEntAttrCopiesTheRunningAttributes) {
  TJGdata d;
  // The seven values all differ, so two swapped fields cannot go unnoticed.
  d.w_IPNo = 7;
  d.w_LGrp = 3;
  d.w_Lay = 12;
  d.w_Col = 5;
  d.w_Ltp = 9;
  d.w_Wid = 2;
  d.w_Attr = 17;
  TJgEntAttr at;
  d.SetEntAttr(at);
  EXPECT_EQ(at.IPNo, 7);
  EXPECT_EQ(at.LGrp, 3);
  EXPECT_EQ(at.Lay, 12);
  EXPECT_EQ(at.Col, 5);
  EXPECT_EQ(at.Ltp, 9);
  EXPECT_EQ(at.Wid, 2);
  EXPECT_EQ(at.Attr, 17);

  TJgEntAttr copy;
  // The destination comes first and the source second.
  d.CopyEntAttr(copy, at);
  EXPECT_EQ(copy.IPNo, 7);
  EXPECT_EQ(copy.LGrp, 3);
  EXPECT_EQ(copy.Lay, 12);
  EXPECT_EQ(copy.Col, 5);
  EXPECT_EQ(copy.Ltp, 9);
  EXPECT_EQ(copy.Wid, 2);
  EXPECT_EQ(copy.Attr, 17);
}

TEST(ExchangeData, ListPositionsBecomeHostCodes) {
  TJGdata d;
  struct Case {
    int32_t pos, col, ltp;
  };
  // Position 0 and below stand for the host's current values (1 without
  // any "lc"/"lt" record).
  const Case cases[] = {
      {-1, 1, 1}, {0, 1, 1},    {1, 1, 1},     {9, 9, 9},     {10, 101, 11},
      {18, 109, 19}, {19, 110, 31}, {25, 116, 37}, {26, 117, 38}, {50, 141, 62},
      {265, 356, 277},
      // No upper bound, and no overflow: a position near 2^31 (a damaged
      // settings file) wraps round as 32-bit two's-complement arithmetic.
      {2147483556, 2147483647, 2147483568}, {2147483557, INT32_MIN, 2147483569},
      {2147483635, -2147483570, 2147483647}, {2147483636, -2147483569, INT32_MIN},
      {INT32_MAX, -2147483558, -2147483637},
  };
  // Positions 1 to 9 are codes already. From 10 on a colour adds 91, so 10 gives 101. A line type
  // adds 1 from 10 to 18 and 12 from 19 on, so 18 gives 19 but 19 gives 31. At the top, 2147483556
  // + 91 is just INT32_MAX, and one position more wraps to INT32_MIN.
  for (const Case& c : cases) {
    EXPECT_EQ(d.GetColNo(c.pos), c.col) << c.pos;
    EXPECT_EQ(d.GetLtpNo(c.pos), c.ltp) << c.pos;
  }
  // The host's values are returned as they stand, without the list mapping: 33 stays 33 and does
  // not become 45.
  d.CurCol = 6;
  d.CurLtp = 33;
  EXPECT_EQ(d.GetColNo(0), 6);
  EXPECT_EQ(d.GetColNo(-5), 6);
  EXPECT_EQ(d.GetLtpNo(0), 33);
}

TEST(ExchangeData, DisplayColours) {
  TJGdata d;
  // Red is the lowest byte, as in a Windows COLORREF: (255, 128, 0) gives 255 + 32768 = 33023.
  auto rgb = [](int r, int g, int b) { return r + 256 * g + 65536 * b; };
  struct Case {
    int32_t code, value;
  };
  // Codes 1 to 9 and 101 to 116 have entries; those tried outside these ranges give 0. Since 2,
  // 101 and 108 are 0 as well, a result of 0 does not tell black from an unknown code.
  const Case cases[] = {
      {1, rgb(0, 192, 192)},   {2, 0},                    {3, rgb(0, 192, 0)},
      {4, rgb(192, 192, 0)},   {5, rgb(192, 0, 192)},     {6, rgb(0, 0, 255)},
      {7, rgb(0, 128, 128)},   {8, rgb(255, 0, 128)},     {9, rgb(255, 128, 255)},
      {101, 0},                {102, rgb(255, 0, 0)},     {103, rgb(0, 255, 0)},
      {104, rgb(0, 0, 255)},   {105, rgb(255, 255, 0)},   {106, rgb(255, 0, 255)},
      {107, rgb(0, 255, 255)}, {108, 0},                  {109, rgb(192, 0, 128)},
      {110, rgb(192, 128, 64)}, {111, rgb(255, 128, 0)},  {112, rgb(128, 192, 128)},
      {113, rgb(0, 128, 255)}, {114, rgb(128, 64, 255)},  {115, rgb(192, 192, 192)},
      {116, rgb(128, 128, 128)}, {0, 0},                  {10, 0},
      {100, 0},                {117, 0},                  {-1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(d.GetColorDisp(c.code), c.value) << c.code;
}

// DataFree empties the arrays but leaves the counts; storing afterwards grows
// the arrays again instead of writing past their end.
TEST(ExchangeData, StoringAfterDataFreeGrowsTheArraysAgain) {
  TJGdata d;
  d.A_Line(0, 0, 1, 0);
  d.A_Text(0, 0, 0, 1, 0, u"first");
  d.DataFree();
  // The count stays at 1 although the array is empty, so until something is stored again EntLineN
  // is no valid bound for reading EntLine.
  ASSERT_EQ(d.EntLineN, 1);
  ASSERT_TRUE(d.EntLine.empty());
  // The new line goes to index 1, after the freed one, so the empty array has to grow to at least
  // two elements. Growth that started only when the count reached a multiple of 1000 would write
  // past the end here.
  d.A_Line(0, 0, 2, 0);
  // Reading a record takes the same path through the counts: the text becomes number 1, and what
  // stood at number 0 is not restored.
  d.ReadTempLine(u"ch 1 2 1 0 second");
  ASSERT_EQ(d.EntLineN, 2);
  ASSERT_EQ(d.EntTextN, 2);
  // These are ASSERTs because the lines below index the arrays, which would be undefined if they
  // were too short.
  ASSERT_GE(d.EntLine.size(), 2u);
  ASSERT_GE(d.EntText.size(), 2u);
  EXPECT_EQ(d.EntLine[1].x2, 2.0);
  EXPECT_EQ(d.EntText[1].st, u"second");
  // Two entries from before DataFree and two after it; the numbering within each kind carries on
  // at 1.
  ASSERT_EQ(d.EntN, 4);
  ASSERT_GE(d.EntNo.size(), 4u);
  EXPECT_EQ(d.EntNo[2].yn, kEntLine);
  EXPECT_EQ(d.EntNo[2].no, 1);
  EXPECT_EQ(d.EntNo[3].yn, kEntText);
  EXPECT_EQ(d.EntNo[3].no, 1);
}

}  // namespace
