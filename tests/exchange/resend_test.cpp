// Re-sending the stored drawing: S_EntAll, S_EntAllp, the per-kind senders,
// the overrides and the Escape-key abort.
//
// Long because re-send covers fourteen entity kinds with their own
// override rules; the tests are tables per kind sharing one fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "exchange/JGaibu.h"
#include "platform/Keyboard.h"

namespace {

using Lines = std::vector<std::u16string>;

Lines Buffer(const TJGdata& jg) {
  return Lines(jg.t_Mem.begin(), jg.t_Mem.begin() + jg.t_MemN);
}

// Entities stored directly, as the reader stores them: running attributes
// from the w_ fields, then the kind's fields.
TJgEntLine& AddLine(TJGdata& jg, int32_t crv, double x1, double y1, double x2, double y2) {
  TJgEntLine& e = jg.NewEnt(kEntLine, jg.EntLineN, jg.EntLine);
  e.CrvNo = crv;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  return e;
}

TJgEntCircle& AddCircle(TJGdata& jg, double cx, double cy, double cr) {
  TJgEntCircle& e = jg.NewEnt(kEntCirc, jg.EntCircN, jg.EntCirc);
  e.cx = cx;
  e.cy = cy;
  e.cr = cr;
  return e;
}

TJgEntSld2& AddSolid2(TJGdata& jg, int32_t col, int32_t color, double x2) {
  TJgEntSld2& e = jg.NewEnt(kEntSld2, jg.EntSld2N, jg.EntSld2);
  e.att.Col = col;
  e.Color = color;
  e.x2 = x2;
  e.y2 = 1;
  return e;
}

TJgEntText& AddText(TJGdata& jg, int32_t cn, const std::u16string& st) {
  TJgEntText& e = jg.NewEnt(kEntText, jg.EntTextN, jg.EntText);
  e.no = 0;
  e.cc = 4;
  e.cn = cn;
  e.mw = 3.5;
  e.mh = 4;
  e.md = 0.5;
  e.att.Col = 7;
  e.x1 = 10;
  e.y1 = 20;
  e.x2 = 1;
  e.y2 = 0;
  e.fo = u"Font A";
  e.st = st;
  return e;
}

// Restores the platform's own Escape key when a test ends.
struct EscapeKey {
  int calls = 0;
  std::vector<int32_t> buffered_at_call;  // t_MemN at every test of the key
  EscapeKey(const TJGdata& jg, std::function<bool(int)> down) {
    platform::SetEscapeKeySource([this, &jg, down] {
      buffered_at_call.push_back(jg.t_MemN);
      return down(++calls);
    });
  }
  ~EscapeKey() { platform::SetEscapeKeySource({}); }
};

constexpr int32_t kKeep = -1;

TEST(Resend, CurveLinesAreGroupedAfterOtherEntities) {
  // Three lines of curve 1 with a circle between the first and the second.
  TJGdata jg;
  AddLine(jg, 1, 0, 0, 1, 0);
  AddCircle(jg, 0, 0, 5);
  AddLine(jg, 1, 1, 0, 2, 0);
  AddLine(jg, 1, 2, 0, 3, 0);

  jg.S_Init();
  jg.S_EntAll(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  EXPECT_EQ(Buffer(jg), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"ci 0 0 5",
                               u"1 0 2 0", u"2 0 3 0"}));

  jg.StopJGaibu();
  jg.S_Init();
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  EXPECT_EQ(Buffer(jg), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"ci 0 0 5", u"pl", u"0 0 1 0",
                               u"1 0 2 0", u"2 0 3 0", u"#"}));
}

TEST(Resend, CurvesGoOutInAscendingNumberWithTheirSegmentsInStoredOrder) {
  TJGdata jg;
  AddLine(jg, 2, 0, 0, 9, 9);  // a single line of curve 2, none of curve 1
  jg.S_Init();
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  EXPECT_EQ(Buffer(jg), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"pl", u"0 0 9 9", u"#"}));

  // Interleaved curves, a plain line and attribute changes inside a curve:
  // each segment's attribute commands come before it, "pl" after the first
  // segment's attribute commands and before its "z" lines.
  TJGdata mix;
  AddLine(mix, 7, 70, 0, 71, 0);
  AddLine(mix, 3, 30, 0, 31, 0).att.Attr = 1;
  AddLine(mix, 0, 0, 0, 1, 1);
  AddLine(mix, 7, 71, 0, 72, 0).att.Col = 5;
  AddLine(mix, 3, 31, 0, 32, 0);
  AddLine(mix, -4, 5, 5, 6, 6);  // a negative number is no curve
  mix.EntLine[0].att.Col = 2;
  mix.S_Init();
  mix.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  EXPECT_EQ(Buffer(mix),
            (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 1 1", u"5 5 6 6",
                   u"pl", u"z1", u"30 0 31 0", u"31 0 32 0", u"#",
                   u"lc2", u"pl", u"70 0 71 0", u"lc5", u"71 0 72 0", u"#"}));
}

TEST(Resend, LargeCurveNumbersAreOrderedByValue) {
  TJGdata jg;
  const int32_t numbers[] = {65536, 256, 1, 16777216, 255, 257, 1 << 30, 65535, 256};
  for (int32_t i = 0; i < 9; ++i) AddLine(jg, numbers[i], i, 0, i + 1, 0);
  jg.S_Init();
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  Lines want = {u"lg0", u"ly0", u"lc1", u"lt1"};
  // 1, 255, 256 (two segments), 257, 65535, 65536, 2^24, 2^30.
  for (int32_t i : {2, 4, 1, 8, 5, 7, 0, 3, 6}) {
    const std::u16string seg = Lines{u"0 0 1 0", u"1 0 2 0", u"2 0 3 0", u"3 0 4 0",
                                     u"4 0 5 0", u"5 0 6 0", u"6 0 7 0", u"7 0 8 0",
                                     u"8 0 9 0"}[i];
    if (i != 8) want.push_back(u"pl");
    want.push_back(seg);
    if (i != 1) want.push_back(u"#");
  }
  EXPECT_EQ(Buffer(jg), want);
}

TEST(Resend, CurvesSentAsGroupsReadBackAsCurves) {
  TJGdata jg;
  AddLine(jg, 5, 0, 0, 1, 0);
  AddCircle(jg, 0, 0, 2);
  AddLine(jg, 2, 0, 0, 0, 1);
  AddLine(jg, 5, 1, 0, 1, 1);
  AddLine(jg, 0, 7, 7, 8, 8);
  AddLine(jg, 2, 0, 1, 0, 2);
  jg.S_Init();
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("resend_roundtrip_" + std::to_string(std::random_device{}()) + ".txt");
  ASSERT_TRUE(jg.SaveTempFile(file.u16string()));

  TJGdata back;
  back.OpenTempFile(file.u16string());
  std::filesystem::remove(file);
  ASSERT_EQ(back.EntCircN, 1);
  ASSERT_EQ(back.EntLineN, 5);
  // The plain line first, then curve 2 and curve 5, numbered anew from 1.
  const int32_t want_crv[] = {0, 1, 1, 2, 2};
  const double want_x2[] = {8, 0, 0, 1, 1};
  const double want_y2[] = {8, 1, 2, 0, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(back.EntLine[i].CrvNo, want_crv[i]) << i;
    EXPECT_EQ(back.EntLine[i].x2, want_x2[i]) << i;
    EXPECT_EQ(back.EntLine[i].y2, want_y2[i]) << i;
  }
}

TEST(Resend, EmptyDrawingWritesOnlyTheClosingLayerCommands) {
  TJGdata jg;
  jg.Zusun = true;
  jg.CurLGrp = 2;
  jg.CurLay = 11;
  jg.S_Init();
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  EXPECT_EQ(Buffer(jg), (Lines{u"bz", u"lg2", u"lyB"}));
  // Sent again: the closing commands repeat the values just written.
  jg.S_EntAll(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  EXPECT_EQ(Buffer(jg), (Lines{u"bz", u"lg2", u"lyB", u"bz"}));
}

TEST(Resend, OverridesReplaceStoredAttributesOnTheWayOut) {
  TJGdata jg;
  jg.WidF = true;
  jg.w_LGrp = 1;
  jg.w_Lay = 2;
  jg.w_Col = 3;
  jg.w_Ltp = 4;
  jg.w_Wid = 5;
  AddLine(jg, 0, 0, 0, 1, 0);
  TJgEntPnt& p = jg.NewEnt(kEntPnt, jg.EntPntN, jg.EntPnt);
  p.px = 4;
  p.py = 5;
  jg.CurLGrp = 0;
  jg.CurLay = 0;

  struct Case {
    int32_t a1, a2, a3, a4, a5;
    Lines want;
  };
  const Case cases[] = {
      {kKeep, kKeep, kKeep, kKeep, kKeep,
       {u"lg1", u"ly2", u"lc3", u"lt4", u"lw5", u"0 0 1 0", u"pn3", u"pt 4 5", u"lg0", u"ly0"}},
      {3, 5, kKeep, kKeep, kKeep,
       {u"lg3", u"ly5", u"lc3", u"lt4", u"lw5", u"0 0 1 0", u"pn3", u"pt 4 5", u"lg0", u"ly0"}},
      // Layer overrides outside 0..15 keep the stored values; the others
      // count unless they are -1.
      {16, -2, 8, 9, 0,
       {u"lg1", u"ly2", u"lc8", u"lt9", u"lw0", u"0 0 1 0", u"pn8", u"pt 4 5", u"lg0", u"ly0"}},
  };
  for (const Case& c : cases) {
    jg.StopJGaibu();
    jg.S_Init();
    jg.S_EntAll(c.a1, c.a2, c.a3, c.a4, c.a5, kKeep, kKeep, kKeep);
    EXPECT_EQ(Buffer(jg), c.want) << c.a1 << " " << c.a2 << " " << c.a3;
  }
  // The stored drawing is not changed.
  EXPECT_EQ(jg.EntLine[0].att.LGrp, 1);
  EXPECT_EQ(jg.EntLine[0].att.Col, 3);
}

// Each named override replaces what its name says, in both forms of the
// re-send: layer group and layer, the pen of lines and solids, the text
// colour and base-point code of texts, the solid colour value with colour 10.
TEST(Resend, NamedOverridesReplaceWhatTheirNamesSay) {
  TJGdata jg;
  jg.WidF = true;
  AddLine(jg, 0, 0, 0, 1, 0).att = TJgEntAttr{0, 1, 2, 3, 4, 5, 0};
  AddText(jg, 3, u"ABC");
  AddSolid2(jg, 10, 0x00FF00, 1);
  const std::u16string seg = u"0 0 1 0", font = u"cn\"$Font A", text = u"ch 10 20 1 0 \"ABC";
  struct Case {
    const char* what;
    TJgOverrides ov;
    Lines want;
  };
  const Case cases[] = {
      {"none", {},
       {u"lg1", u"ly2", u"lc3", u"lt4", u"lw5", seg, u"lg0", u"ly0", u"cn3", u"cc4", font, text,
        u"lc10 65280", u"lw0", u"sl 0 0 1 1"}},
      {"layer group and layer", {.LGrp = 7, .Lay = 8},
       {u"lg7", u"ly8", u"lc3", u"lt4", u"lw5", seg, u"cn3", u"cc4", font, text, u"lc10 65280",
        u"lw0", u"sl 0 0 1 1", u"lg0", u"ly0"}},
      {"pen", {.Col = 6, .Ltp = 9, .Wid = 2},
       {u"lg1", u"ly2", u"lc6", u"lt9", u"lw2", seg, u"lg0", u"ly0", u"cn3", u"cc4", font, text,
        u"sl 0 0 1 1"}},
      {"text colour and base point", {.TextCol = 2, .Mbs = 6},
       {u"lg1", u"ly2", u"lc3", u"lt4", u"lw5", seg, u"lg0", u"ly0", u"cn0 3.5 4 0.5 2", u"cc6",
        font, text, u"lc10 65280", u"lw0", u"sl 0 0 1 1"}},
      {"solid colour value", {.Col = 10, .SolidCol = 255},
       {u"lg1", u"ly2", u"lc10", u"lt4", u"lw5", seg, u"lg0", u"ly0", u"cn3", u"cc4", font, text,
        u"lc10 255", u"lw0", u"sl 0 0 1 1"}},
  };
  for (const Case& c : cases) {
    for (bool curves : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (curves ? ", curves" : ""));
      jg.StopJGaibu();
      jg.S_Init();
      if (curves) {
        jg.S_EntAllp(c.ov);
      } else {
        jg.S_EntAll(c.ov);
      }
      EXPECT_EQ(Buffer(jg), c.want);
    }
  }
}

TEST(Resend, SolidColourRule) {
  TJGdata jg;
  AddSolid2(jg, 10, 0x00FF00, 1);  // colour by value
  AddSolid2(jg, 3, 0x123456, 2);   // plain colour code; its value is unused
  struct Case {
    int32_t a3, a8;
    Lines want;
  };
  const Case cases[] = {
      {kKeep, 0, {u"lc10 65280", u"sl 0 0 1 1", u"lc3", u"sl 0 0 2 1"}},
      {10, 255, {u"lc10 255", u"sl 0 0 1 1", u"sl 0 0 2 1"}},
      {6, 255, {u"lc6", u"sl 0 0 1 1", u"sl 0 0 2 1"}},
  };
  for (const Case& c : cases) {
    jg.StopJGaibu();
    jg.S_Init();
    jg.S_EntAll(kKeep, kKeep, c.a3, kKeep, kKeep, kKeep, kKeep, c.a8);
    Lines got = Buffer(jg);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(Lines(got.begin() + 2, got.end()), c.want) << c.a3;
  }
}

TEST(Resend, ColourTenWithSolidValueGivesLinesPlainTenOnlyBeforeTheFirstSolid) {
  // a3 = 10, a8 = 255: a line before any solid gets "lc10"; the solid gets
  // "lc10 255", which leaves colour 10 written, so later lines and solids
  // need no colour command.
  TJGdata jg;
  AddLine(jg, 0, 0, 0, 1, 0);
  AddSolid2(jg, 1, 0, 1);
  AddLine(jg, 0, 0, 0, 2, 0);
  AddSolid2(jg, 1, 0, 2);
  jg.S_Init();
  jg.S_EntAll(kKeep, kKeep, 10, kKeep, kKeep, kKeep, kKeep, 255);
  EXPECT_EQ(Buffer(jg), (Lines{u"lg0", u"ly0", u"lc10", u"lt1", u"0 0 1 0", u"lc10 255",
                               u"sl 0 0 1 1", u"0 0 2 0", u"sl 0 0 2 1"}));
}

TEST(Resend, TextsGoOutWithTheirOwnTypeOrForcedFreeSize) {
  TJGdata jg;
  AddText(jg, 3, u"ABC");
  jg.S_Init();
  jg.S_EntAll(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  // A preset type writes no colour; base-point code and font are the text's.
  EXPECT_EQ(Buffer(jg), (Lines{u"lg0", u"ly0", u"cn3", u"cc4", u"cn\"$Font A",
                               u"ch 10 20 1 0 \"ABC"}));

  jg.StopJGaibu();
  jg.S_Init();
  jg.S_EntAll(kKeep, kKeep, 9, kKeep, kKeep, 2, 6, kKeep);
  EXPECT_EQ(Buffer(jg), (Lines{u"lg0", u"ly0", u"cn0 3.5 4 0.5 2", u"cc6", u"cn\"$Font A",
                               u"ch 10 20 1 0 \"ABC"}));
}

TEST(Resend, DimensionTakesLayersFromItselfPenFromItsLineAndTextStepsFromItsText) {
  TJGdata jg;
  jg.WidF = true;
  TJgEntDim& d = jg.NewEnt(kEntDim, jg.EntDimN, jg.EntDim);
  d.att = TJgEntAttr{0, 4, 6, 1, 1, 0, 2};
  d.lin.att = TJgEntAttr{0, 9, 9, 5, 2, 7, 0};
  d.lin.x2 = 3;
  d.lin.y2 = 4;
  d.txt.att.Col = 8;
  d.txt.cn = 0;
  d.txt.mw = 2;
  d.txt.mh = 2.5;
  d.txt.cc = 1;
  d.txt.y1 = 5;
  d.txt.x2 = 1;
  d.txt.fo = u"F";
  d.txt.st = u"5";
  jg.S_Init();
  jg.S_EntAll(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  EXPECT_EQ(Buffer(jg), (Lines{u"lg4", u"ly6", u"lc5", u"lt2", u"lw7", u"cn0 2 2.5 0 8",
                               u"cc1", u"cn\"$F", u"z2", u"msg", u"0 0 3 4", u"cs 0 5 1 0 \"5",
                               u"lg0", u"ly0"}));
}

TEST(Resend, BlocksAndUnknownKindsAreNotSent) {
  TJGdata jg;
  TJgEntBlk& b = jg.NewEnt(kEntBlk, jg.EntBlkN, jg.EntBlk);
  b.nam = u"B";
  jg.SetEntNo(0, 0);
  jg.SetEntNo(16, 0);
  jg.SetEntNo(-3, 0);
  AddCircle(jg, 1, 1, 1);
  for (bool curves : {false, true}) {
    jg.StopJGaibu();
    jg.S_Init();
    if (curves) {
      jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
    } else {
      jg.S_EntAll(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
    }
    EXPECT_EQ(Buffer(jg), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"ci 1 1 1"}));
  }
}

TEST(Resend, EveryKindIsSent) {
  // One entity of every kind but blocks, each with its own command.
  TJGdata jg;
  AddLine(jg, 0, 0, 0, 1, 0);
  AddCircle(jg, 0, 0, 2);
  TJgEntArc& a = jg.NewEnt(kEntArc, jg.EntArcN, jg.EntArc);
  a.cr = 3;
  a.ea = 90;
  a.he = 1;
  TJgEntMark& m = jg.NewEnt(kEntMark, jg.EntMarkN, jg.EntMark);
  m.bai = 2;
  m.cod = 4;
  TJgEntSld3& s3 = jg.NewEnt(kEntSld3, jg.EntSld3N, jg.EntSld3);
  s3.x2 = 1;
  s3.y3 = 1;
  TJgEntSld4& s4 = jg.NewEnt(kEntSld4, jg.EntSld4N, jg.EntSld4);
  s4.x2 = 1;
  s4.x3 = 1;
  s4.y3 = 1;
  s4.y4 = 1;
  TJgEntSldC& sc = jg.NewEnt(kEntSldC, jg.EntSldCN, jg.EntSldC);
  sc.cr = 1;
  sc.he = 1;
  sc.fl = 5;
  TJgEntSldC& se = jg.NewEnt(kEntSldE, jg.EntSldEN, jg.EntSldE);
  se.cr = 1;
  se.he = 1;
  se.fl = 100;
  TJgEntSldD& so = jg.NewEnt(kEntSldO, jg.EntSldON, jg.EntSldO);
  so.cr = 2;
  so.he = 1;
  so.ri = 1;
  TJgEntSldD& sg = jg.NewEnt(kEntSldG, jg.EntSldGN, jg.EntSldG);
  sg.cr = 3;
  sg.he = 1;
  sg.ri = 1;
  jg.S_Init();
  jg.S_EntAll(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  EXPECT_EQ(Buffer(jg),
            (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"ci 0 0 2",
                   u"ci 0 0 3 0 90 1 0", u"pn1", u"pt 0 0 2 0 4", u"sl 0 0 1 0 0 1",
                   u"sl 0 0 1 0 1 1 0 1", u"sc 0 0 1 1 0 0 0 5", u"se 0 0 1 1 0 0 0 100",
                   u"so 0 0 2 1 0 0 0 1", u"sg 0 0 3 1 0 0 0 1"}));
}

// ---- Escape key -------------------------------------------------------------

TEST(Resend, EscapeHeldBeforeTheCallAbortsAtTheFirstTest) {
  for (bool curves : {false, true}) {
    TJGdata jg;
    AddLine(jg, 1, 0, 0, 1, 0);
    jg.S_Init();
    jg.S_Comment(u"written earlier");
    EscapeKey key(jg, [](int) { return true; });
    if (curves) {
      jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
    } else {
      jg.S_EntAll(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
    }
    // Even the earlier line is gone; the closing commands still go out.
    EXPECT_EQ(Buffer(jg), (Lines{u"lg0", u"ly0"}));
    EXPECT_EQ(key.calls, 1);
  }
}

TEST(Resend, NoStoredEntityMeansNoTest) {
  TJGdata jg;
  jg.S_Init();
  EscapeKey key(jg, [](int) { return true; });
  jg.S_EntAll(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  EXPECT_EQ(key.calls, 0);
  EXPECT_EQ(Buffer(jg), (Lines{u"lg0", u"ly0"}));
}

TEST(Resend, KeyIsTestedEveryHundredEntitiesOnly) {
  // 250 circles: the key is looked at before entities 0, 100 and 200, so a
  // press between two tests goes unnoticed; one held at a test aborts.
  TJGdata jg;
  for (int i = 0; i < 250; ++i) AddCircle(jg, i, 0, 1);
  jg.S_Init();
  {
    EscapeKey key(jg, [](int) { return false; });
    jg.S_EntAll(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
    // Before entity 0, after the 4 attribute lines and 100 circles, after 200.
    EXPECT_EQ(key.buffered_at_call, (std::vector<int32_t>{0, 104, 204}));
    EXPECT_EQ(jg.t_MemN, 254);
  }
  jg.StopJGaibu();
  jg.S_Init();
  {
    EscapeKey key(jg, [](int call) { return call == 2; });
    jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
    EXPECT_EQ(key.calls, 2);
    EXPECT_EQ(jg.t_MemN, 0);  // the closing commands repeat the last values
  }
}

TEST(Resend, SecondPassTestsOncePerCurveNumberThatHasLines) {
  TJGdata jg;
  AddLine(jg, 9, 0, 0, 1, 0);
  AddLine(jg, 2, 0, 0, 2, 0);
  AddLine(jg, INT32_MAX, 0, 0, 3, 0);
  AddLine(jg, 2, 0, 0, 4, 0);
  jg.S_Init();
  {
    // One test in the first pass, one for each of the curves 2, 9, 2^31-1.
    EscapeKey key(jg, [](int) { return false; });
    jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
    EXPECT_EQ(key.calls, 4);
    EXPECT_EQ(Buffer(jg), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"pl", u"0 0 2 0", u"0 0 4 0",
                                 u"#", u"pl", u"0 0 1 0", u"#", u"pl", u"0 0 3 0", u"#"}));
  }
  // Held at the test of the second curve: everything is discarded.
  jg.StopJGaibu();
  jg.S_Init();
  jg.CurLay = 1;
  EscapeKey key(jg, [](int call) { return call == 3; });
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  EXPECT_EQ(key.calls, 3);
  EXPECT_EQ(Buffer(jg), (Lines{u"ly1"}));
}

// ---- The grouping against a direct reference --------------------------------

// The second pass done the direct way: for every curve number up to the
// largest, scan the whole index, and for each segment scan on for the next
// segment of its curve. Quadratic, but plainly right.
void ReferenceEntAllp(TJGdata& jg, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                      int32_t a6, int32_t a7, int32_t a8) {
  auto crv_at = [&](int32_t i) {
    const TJgEntNo& en = jg.EntNo[i];
    return en.yn == kEntLine ? jg.EntLine[en.no].CrvNo : 0;
  };
  if (jg.Zusun) jg.SendMem(u"bz");
  int32_t m = 0;
  for (int32_t i = 0; i < jg.EntN; ++i) {
    const TJgEntNo& en = jg.EntNo[i];
    switch (en.yn) {
      case kEntLine: {
        const int32_t c = jg.EntLine[en.no].CrvNo;
        if (c > 0) {
          m = std::max(m, c);
        } else {
          int32_t cur = 0;
          jg.S_EntLinep(en.no, i, cur, a1, a2, a3, a4, a5);
        }
        break;
      }
      case kEntCirc: jg.S_EntCirc(en.no, a1, a2, a3, a4, a5); break;
      case kEntText: jg.S_EntText(en.no, a1, a2, a6, a7); break;
      case kEntPnt: jg.S_EntPnt(en.no, a1, a2, a3, a5); break;
      case kEntSld2: jg.S_EntSld2(en.no, a1, a2, a3, a8, a5); break;
      default: FAIL() << "kind not used here";
    }
  }
  for (int32_t c = 1; c <= m; ++c) {
    int32_t cur = 0;
    for (int32_t i = 0; i < jg.EntN; ++i) {
      if (crv_at(i) != c) continue;
      int32_t j = i + 1;
      while (j < jg.EntN && crv_at(j) != c) ++j;
      jg.S_EntLinep(jg.EntNo[i].no, j - 1, cur, a1, a2, a3, a4, a5);
    }
  }
  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
}

TEST(Resend, CurvesMatchTheDirectReferenceOnAMixedDrawing) {
  std::mt19937 rng(20240611);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TJGdata jg;
  jg.WidF = true;
  for (int i = 0; i < 3000; ++i) {
    jg.w_LGrp = pick(0, 2);
    jg.w_Lay = pick(0, 2);
    jg.w_Col = pick(1, 3);
    jg.w_Ltp = pick(1, 2);
    jg.w_Wid = pick(0, 1);
    jg.w_Attr = pick(0, 8) == 0 ? 1 : 0;
    const int kind = pick(0, 9);
    if (kind <= 5) {
      // Curve numbers with gaps, plain lines and negative numbers.
      const int c = kind == 0 ? 0 : (kind == 1 ? -pick(1, 3) : pick(1, 60) * 3);
      AddLine(jg, c, i, pick(0, 9), i + 1, pick(0, 9));
    } else if (kind == 6) {
      AddCircle(jg, i, 0, pick(1, 5));
    } else if (kind == 7) {
      TJgEntPnt& p = jg.NewEnt(kEntPnt, jg.EntPntN, jg.EntPnt);
      p.px = i;
    } else if (kind == 8) {
      AddText(jg, pick(0, 4), u"T");
    } else {
      AddSolid2(jg, pick(0, 1) ? 10 : 2, pick(0, 3), i + 1);
    }
  }
  const int32_t overrides[][8] = {
      {kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
      {1, 20, 10, kKeep, 3, 4, kKeep, 99},
  };
  for (const auto& o : overrides) {
    jg.StopJGaibu();
    jg.S_Init();
    ReferenceEntAllp(jg, o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
    const Lines want = Buffer(jg);
    jg.StopJGaibu();
    jg.S_Init();
    jg.S_EntAllp(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
    ASSERT_GT(want.size(), 3000u);
    EXPECT_EQ(Buffer(jg), want);
  }
}

// ---- Bad stored data ----------------------------------------------------------

TEST(Resend, IndexEntriesOutsideTheArraysAreSkipped) {
  TJGdata jg;
  AddLine(jg, INT32_MAX, 0, 0, 1, 0);
  AddLine(jg, INT32_MIN, 0, 0, 2, 0);
  // Entries pointing past each kind's count, at the arrays' ends, or below 0.
  jg.SetEntNo(kEntLine, 2);
  jg.SetEntNo(kEntLine, 999);
  jg.SetEntNo(kEntLine, 1000);
  jg.SetEntNo(kEntLine, -1);
  jg.SetEntNo(kEntLine, INT32_MAX);
  for (int32_t k = kEntCirc; k <= kEntSldG; ++k) {
    jg.SetEntNo(k, 0);
    jg.SetEntNo(k, INT32_MIN);
  }
  jg.SetEntNo(kEntLine, 0);  // the curve line once more, at the end

  jg.S_Init();
  jg.S_EntAll(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  EXPECT_EQ(Buffer(jg), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"0 0 2 0",
                               u"0 0 1 0"}));
  jg.StopJGaibu();
  jg.S_Init();
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  EXPECT_EQ(Buffer(jg), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 2 0", u"pl", u"0 0 1 0",
                               u"0 0 1 0", u"#"}));

  // The per-segment step with positions and indices out of range.
  jg.StopJGaibu();
  int32_t cur = 5;
  EXPECT_FALSE(jg.S_EntLinep(0, INT32_MAX, cur, kKeep, kKeep, kKeep, kKeep, kKeep));
  EXPECT_EQ(cur, 0);
  EXPECT_FALSE(jg.S_EntLinep(7, -5, cur, kKeep, kKeep, kKeep, kKeep, kKeep));
  EXPECT_EQ(Buffer(jg), (Lines{u"pl", u"0 0 1 0", u"#"}));
}

TEST(Resend, CountLargerThanTheIndexIsBounded) {
  TJGdata jg;
  AddCircle(jg, 0, 0, 1);
  jg.EntNo[1] = TJgEntNo{kEntCirc, 2500};
  jg.EntN = 5000;      // more than the index holds
  jg.EntCircN = 3000;  // more than the array holds
  jg.S_Init();
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  jg.S_EntAll(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  EXPECT_EQ(Buffer(jg), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"ci 0 0 1", u"ci 0 0 1"}));
}

}  // namespace
