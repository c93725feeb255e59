// Entity commands: the lines each command writes, its degenerate cases
// (nothing written) and the polyline buffer.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "exchange/JgCommandWriter.h"

namespace {

// The command writer stands on its own: no drawing, no reader.
using Writer = TJgCommandWriter;

using Lines = std::vector<std::u16string>;

// The same names appear in writer_attr_test.cpp; the unnamed namespace keeps the two definitions
// apart if both files are linked into one program.
struct Case {
  const char* name;
  std::function<void(Writer&)> call;
  Lines expected;  // empty: nothing may be written
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Writer jg;
    // Entity commands are tested from the state after S_Init with no attributes sent, so the
    // expected lines hold nothing but the entity itself.
    jg.S_Init();
    c.call(jg);
    EXPECT_EQ(Lines(jg.t_Mem.begin(), jg.t_Mem.begin() + jg.t_MemN), c.expected);
  }
}

// S_Line drops ends closer than 1e-10 but keeps a distance of exactly 1e-10, while S_Circle and
// the other solids and arcs below drop a size of exactly that value. The comparison operators
// differ, so the two checks cannot be merged. A negative zero is written as plain 0.
TEST(WriterEntity, LinesPointsMarks) {
  RunCases({
      {"line", [](Writer& jg) { jg.S_Line(0, 0, 100, 50); }, {u"0 0 100 50"}},
      {"line numbers",
       [](Writer& jg) { jg.S_Line(-2345.5, 12345.678, 1.0 / 3, -0.0); },
       {u"-2345.5 12345.678 0.333333333333333 0"}},
      {"line below tolerance", [](Writer& jg) { jg.S_Line(5, 5, 5 + 5e-11, 5); }, {}},
      {"line above tolerance", [](Writer& jg) { jg.S_Line(5, 5, 5 + 2e-10, 5); },
       {u"5 5 5.0000000002 5"}},
      {"line exactly at tolerance is kept", [](Writer& jg) { jg.S_Line(0, 0, 1e-10, 0); },
       {u"0 0 1E-10 0"}},
      {"line short in y", [](Writer& jg) { jg.S_Line(1, 0, 1, 9e-11); }, {}},
      {"point", [](Writer& jg) { jg.S_Ten(1.5, -2); }, {u"pt 1.5 -2"}},
      {"point at origin", [](Writer& jg) { jg.S_Ten(0, 0); }, {u"pt 0 0"}},
      {"mark code and factor replaced", [](Writer& jg) { jg.S_Mark(0, 0, 0, 45, 20); },
       {u"pt 0 0 1 45 -3"}},
      {"mark kept", [](Writer& jg) { jg.S_Mark(1, 2, 0.5, 30, 11); }, {u"pt 1 2 0.5 30 11"}},
      {"mark code range",
       [](Writer& jg) {
         // Unlike the circular solids, a mark with an unknown code is still drawn: -7 passes, but
         // -8 and 12 are replaced by -3.
         jg.S_Mark(0, 0, 1, 0, -7), jg.S_Mark(0, 0, 1, 0, -8), jg.S_Mark(0, 0, 1, 0, 12);
       },
       {u"pt 0 0 1 0 -7", u"pt 0 0 1 0 -3", u"pt 0 0 1 0 -3"}},
      {"mark factor tolerance",
       [](Writer& jg) {
         // A factor within 1e-10 of zero becomes 1 instead of dropping the mark. The check uses
         // the magnitude, so -2 stays, and the angle 370 is not reduced to 10.
         jg.S_Mark(0, 0, 1e-10, 0, 1), jg.S_Mark(0, 0, 2e-10, 0, 1), jg.S_Mark(0, 0, -2, 370, 1);
       },
       {u"pt 0 0 1 0 1", u"pt 0 0 2E-10 0 1", u"pt 0 0 -2 370 1"}},
  });
}

// The radius is checked with its sign, so -5 writes nothing. The flatness is checked by magnitude:
// -1 is written, while 0 and -1e-10 drop the arc. Angles go out as given, even 400 and -30.
TEST(WriterEntity, CirclesAndArcs) {
  RunCases({
      {"circle", [](Writer& jg) { jg.S_Circle(10, 20, 5); }, {u"ci 10 20 5"}},
      {"circle tiny", [](Writer& jg) { jg.S_Circle(0, 0, 5e-11); }, {}},
      {"circle at tolerance", [](Writer& jg) { jg.S_Circle(0, 0, 1e-10); }, {}},
      {"circle just above", [](Writer& jg) { jg.S_Circle(0, 0, 2e-10); }, {u"ci 0 0 2E-10"}},
      {"circle negative", [](Writer& jg) { jg.S_Circle(0, 0, -5); }, {}},
      {"arc", [](Writer& jg) { jg.S_Arc(0, 0, 5, 0, 90, 1, 0); }, {u"ci 0 0 5 0 90 1 0"}},
      {"arc flatness zero", [](Writer& jg) { jg.S_Arc(0, 0, 5, 0, 90, 0, 0); }, {}},
      {"arc flatness at tolerance", [](Writer& jg) { jg.S_Arc(0, 0, 5, 0, 90, -1e-10, 0); }, {}},
      {"arc flatness negative", [](Writer& jg) { jg.S_Arc(0, 0, 5, 0, 90, -1, 0); },
       {u"ci 0 0 5 0 90 -1 0"}},
      {"arc no radius", [](Writer& jg) { jg.S_Arc(0, 0, 0, 0, 90, 1, 0); }, {}},
      {"arc values unchanged", [](Writer& jg) { jg.S_Arc(1, 2, 3, 400, -30, 0.5, 12.5); },
       {u"ci 1 2 3 400 -30 0.5 12.5"}},
  });
}

// The text follows a single opening quote and runs to the end of the line, so quotes inside it
// need no escaping and trailing blanks count. Nothing is written when the text has no visible
// character or when both direction components are within 1e-10 of zero. The full-width space
// U+3000 counts as blank, the no-break space U+00A0 does not.
TEST(WriterEntity, Texts) {
  RunCases({
      {"kind 0", [](Writer& jg) { jg.S_Text(0, 10, 20, 1, 0, u"ABC"); },
       {u"ch 10 20 1 0 \"ABC"}},
      {"every kind code",
       [](Writer& jg) {
         // Kinds 0 to 9 each have their own two-character command, and -1 and 10 fall back to ch.
         // All twelve calls write a line, since entities are not subject to repeat suppression.
         for (int no = -1; no <= 10; ++no) jg.S_Text(no, 0, 0, 1, 0, u"x");
       },
       {u"ch 0 0 1 0 \"x", u"ch 0 0 1 0 \"x", u"cv 0 0 1 0 \"x", u"cs 0 0 1 0 \"x",
        u"cr 0 0 1 0 \"x", u"co 0 0 1 0 \"x", u"cp 0 0 1 0 \"x", u"ct 0 0 1 0 \"x",
        u"ck 0 0 1 0 \"x", u"cz 0 0 1 0 \"x", u"c2 0 0 1 0 \"x", u"ch 0 0 1 0 \"x"}},
      {"blanks kept, no closing quote", [](Writer& jg) { jg.S_Text(0, 0, 0, 0, 1, u" A "); },
       {u"ch 0 0 0 1 \" A "}},
      {"quotes and Japanese unchanged",
       [](Writer& jg) { jg.S_Text(2, 1, 2, 3, 4, u"a\"b \u65E5\u672C"); },
       {u"cs 1 2 3 4 \"a\"b \u65E5\u672C"}},
      {"full-width and half-width space only",
       [](Writer& jg) { jg.S_Text(0, 0, 0, 1, 0, u"\u3000 "); }, {}},
      {"control characters only", [](Writer& jg) { jg.S_Text(0, 0, 0, 1, 0, u"\t\r\n"); }, {}},
      {"empty text", [](Writer& jg) { jg.S_Text(0, 0, 0, 1, 0, u""); }, {}},
      {"no-break space is visible", [](Writer& jg) { jg.S_Text(0, 0, 0, 1, 0, u"\u00A0"); },
       {u"ch 0 0 1 0 \"\u00A0"}},
      {"no direction", [](Writer& jg) { jg.S_Text(0, 0, 0, 0, 0, u"A"); }, {}},
      {"direction within tolerance", [](Writer& jg) { jg.S_Text(0, 0, 0, 1e-10, -1e-10, u"A"); },
       {}},
      {"direction in y only", [](Writer& jg) { jg.S_Text(0, 0, 0, 0, 2e-10, u"A"); },
       {u"ch 0 0 0 2E-10 \"A"}},
  });
}

// A dimension is three lines that belong together: msg, the line, and a cs text. A text that is
// empty or blank is replaced by the distance between the ends, here 5 for 3 and 4, rounded to ten
// decimals; the coordinates in the middle line are not rounded. Coinciding ends or a missing text
// direction must suppress all three lines, even when a text is given.
TEST(WriterEntity, Dimensions) {
  RunCases({
      {"computed length",
       [](Writer& jg) { jg.S_Dim(0, 0, 3, 4, 0, 5, 1, 0, u""); },
       {u"msg", u"0 0 3 4", u"cs 0 5 1 0 \"5"}},
      {"length rounded to 1e-10",
       [](Writer& jg) { jg.S_Dim(0, 0, 1, 1, 0, 0, 1, 0, u""); },
       {u"msg", u"0 0 1 1", u"cs 0 0 1 0 \"1.4142135624"}},
      {"rounding goes up from the half",
       [](Writer& jg) { jg.S_Dim(0, 0, 1.23456789016, 0, 0, 0, 1, 0, u""); },
       {u"msg", u"0 0 1.23456789016 0", u"cs 0 0 1 0 \"1.2345678902"}},
      {"long line",
       [](Writer& jg) { jg.S_Dim(0, 0, 1e12, 0, 0, 0, 1, 0, u" \u3000"); },
       {u"msg", u"0 0 1000000000000 0", u"cs 0 0 1 0 \"1000000000000"}},
      {"given text",
       [](Writer& jg) { jg.S_Dim(0, 0, 3, 4, 0, 5, 1, 0, u"12.5"); },
       {u"msg", u"0 0 3 4", u"cs 0 5 1 0 \"12.5"}},
      {"given text with blanks",
       [](Writer& jg) { jg.S_Dim(0, 0, 3, 4, 0, 5, 0, 1, u" R 5 "); },
       {u"msg", u"0 0 3 4", u"cs 0 5 0 1 \" R 5 "}},
      {"line ends coincide", [](Writer& jg) { jg.S_Dim(1, 1, 1 + 5e-11, 1, 0, 5, 1, 0, u"x"); },
       {}},
      {"no text direction", [](Writer& jg) { jg.S_Dim(0, 0, 3, 4, 0, 5, 0, 1e-10, u"x"); }, {}},
  });
}

// In a four-point solid two equal neighbours reduce it to a triangle: with P1 = P2 the points P1,
// P3 and P4 are written. Equal diagonal points write nothing. The remaining triangle must still
// have three different corners, which is why two pairs write nothing: dropping P2 from 0 0, 0 0, 1
// 1, 1 1 leaves P3 = P4. S_Solid3 applies that same condition to its own three points.
TEST(WriterEntity, Solids) {
  RunCases({
      {"two points", [](Writer& jg) { jg.S_Solid2(0, 0, 1, 1); }, {u"sl 0 0 1 1"}},
      {"two points coincide", [](Writer& jg) { jg.S_Solid2(1, 1, 1, 1 + 5e-11); }, {}},
      {"three points", [](Writer& jg) { jg.S_Solid3(0, 0, 1, 0, 0, 1); }, {u"sl 0 0 1 0 0 1"}},
      {"three points, 1 = 2", [](Writer& jg) { jg.S_Solid3(0, 0, 0, 0, 0, 1); }, {}},
      {"three points, 1 = 3", [](Writer& jg) { jg.S_Solid3(0, 0, 1, 0, 0, 0); }, {}},
      {"three points, 2 = 3", [](Writer& jg) { jg.S_Solid3(0, 0, 1, 0, 1, 0); }, {}},
      {"four points",
       [](Writer& jg) { jg.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, {u"sl 0 0 1 0 1 1 0 1"}},
      {"four, P1 = P2", [](Writer& jg) { jg.S_Solid4(0, 0, 0, 0, 1, 1, 0, 1); },
       {u"sl 0 0 1 1 0 1"}},
      {"four, P1 = P3", [](Writer& jg) { jg.S_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, {}},
      {"four, P1 = P4", [](Writer& jg) { jg.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0); },
       {u"sl 0 0 1 0 1 1"}},
      {"four, P2 = P3", [](Writer& jg) { jg.S_Solid4(0, 0, 1, 0, 1, 0, 0, 1); },
       {u"sl 0 0 1 0 0 1"}},
      {"four, P2 = P4", [](Writer& jg) { jg.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, {}},
      {"four, P3 = P4", [](Writer& jg) { jg.S_Solid4(0, 0, 1, 0, 1, 1, 1, 1); },
       {u"sl 0 0 1 0 1 1"}},
      {"four, three corners equal", [](Writer& jg) { jg.S_Solid4(0, 0, 0, 0, 0, 0, 1, 1); }, {}},
      {"four, two pairs", [](Writer& jg) { jg.S_Solid4(0, 0, 0, 0, 1, 1, 1, 1); }, {}},
      // P1 ~ P2 and P2 ~ P4 within the tolerance, P1 and P4 not: the first
      // rule (P1 = P2) decides before the diagonal rule (P2 = P4).
      {"four, order of the rules",
       [](Writer& jg) { jg.S_Solid4(0, 0, 6e-11, 0, 5, 5, 1.2e-10, 0); },
       {u"sl 0 0 5 5 1.2E-10 0"}},
      {"circular sc codes",
       [](Writer& jg) {
         // Only -1, 0, 5 and 100 give a line. The other four codes in the list are dropped, not
         // replaced by a default.
         for (int cod : {-2, -1, 0, 1, 5, 6, 100, 101}) jg.S_SolidC(1, 2, 3, 1, 0, 0, 360, cod);
       },
       {u"sc 1 2 3 1 0 0 360 -1", u"sc 1 2 3 1 0 0 360 0", u"sc 1 2 3 1 0 0 360 5",
        u"sc 1 2 3 1 0 0 360 100"}},
      {"circular sc geometry",
       [](Writer& jg) {
         // Radius and flatness must both exceed 1e-10, the flatness by magnitude, so -0.5 passes.
         jg.S_SolidC(0, 0, 1e-10, 1, 0, 0, 360, 0), jg.S_SolidC(0, 0, 5, 1e-10, 0, 0, 360, 0),
             jg.S_SolidC(0, 0, 5, -0.5, 15, 30, 90, 0);
       },
       {u"sc 0 0 5 -0.5 15 30 90 0"}},
      {"circular se codes",
       [](Writer& jg) {
         // The se command takes fewer codes than sc: of these four only 0 and 100 are written, and
         // -1 and 5 are dropped. The last two calls fail on radius 0 and flatness 0.
         for (int cod : {-1, 0, 5, 100}) jg.S_SolidD(1, 2, 3, 1, 0, 0, 360, cod);
         jg.S_SolidD(1, 2, 0, 1, 0, 0, 360, 0), jg.S_SolidD(1, 2, 3, 0, 0, 0, 360, 0);
       },
       {u"se 1 2 3 1 0 0 360 0", u"se 1 2 3 1 0 0 360 100"}},
      {"ring so",
       [](Writer& jg) {
         // The last argument is a second radius that has to be larger than 1e-10 and smaller than
         // the first by more than the tolerance. 10 - 1e-11 is too close to 10, 1e-10 too small
         // and 11 too large. The negative pair shows that the signs are not dropped before
         // checking.
         jg.S_SolidO(0, 0, 10, 1, 0, 0, 360, 10 - 1e-11);
         jg.S_SolidO(0, 0, 10, 1, 0, 0, 360, 5);
         jg.S_SolidO(0, 0, 10, 1, 0, 0, 360, 1e-10);
         jg.S_SolidO(0, 0, 10, 1, 0, 0, 360, 11);
         jg.S_SolidO(0, 0, 10, 0, 0, 0, 360, 5);
         jg.S_SolidO(0, 0, -10, 1, 0, 0, 360, -5);
       },
       {u"so 0 0 10 1 0 0 360 5"}},
      {"ring sg",
       [](Writer& jg) {
         // The same limits hold for sg: 9.5 is far enough below 10, while 10 - 1e-11 is not. A
         // flatness of 1e-10 counts as zero here too.
         jg.S_SolidG(0, 0, 10, 1, 0, 0, 360, 10 - 1e-11);
         jg.S_SolidG(0, 0, 10, 2, 3, 4, 90, 9.5);
         jg.S_SolidG(0, 0, 10, 1e-10, 0, 0, 360, 5);
       },
       {u"sg 0 0 10 2 3 4 90 9.5"}},
  });
}

// The pl and # marks depend on how many segments are buffered, not on how many get written. Two
// segments of no length therefore leave the bare marks, while a single one leaves nothing at all.
TEST(WriterEntity, PolylineBuffer) {
  RunCases({
      {"start and end", [](Writer& jg) { jg.S_PLineStart(), jg.S_PLineEnd(); }, {u"pl", u"#"}},
      {"empty buffer", [](Writer& jg) { jg.S_PLine(); }, {}},
      {"one segment has no curve marks",
       [](Writer& jg) { jg.S_PLineSet(0, 0, 1, 0), jg.S_PLine(); }, {u"0 0 1 0"}},
      {"three segments, twice, then reset",
       [](Writer& jg) {
         // S_PLine does not empty the buffer, so the second call writes the whole curve again. A
         // caller starting a new curve has to call S_PLineReset first, or the old segments are
         // written along with it.
         jg.S_PLineSet(0, 0, 1, 0), jg.S_PLineSet(1, 0, 1, 1), jg.S_PLineSet(1, 1, 0, 1);
         jg.S_PLine(), jg.S_PLine();
         jg.S_PLineReset();
         jg.S_PLine();
       },
       {u"pl", u"0 0 1 0", u"1 0 1 1", u"1 1 0 1", u"#", u"pl", u"0 0 1 0", u"1 0 1 1",
        u"1 1 0 1", u"#"}},
      {"segments of no length left out",
       [](Writer& jg) { jg.S_PLineSet(0, 0, 0, 0), jg.S_PLineSet(2, 2, 2, 2 + 1e-11), jg.S_PLine(); },
       {u"pl", u"#"}},
      {"one segment of no length", [](Writer& jg) { jg.S_PLineSet(3, 3, 3, 3), jg.S_PLine(); },
       {}},
  });

  // Outside the table because the buffer itself is examined, not the lines written from it.
  Writer jg;
  jg.S_PLineSet(0, 0, 1, 0);
  jg.S_PLineSet(1, 0, 2, 0);
  EXPECT_EQ(jg.t_PLineN, 2);
  // An ASSERT, because the next lines index element 1. Unlike t_Mem, this vector has no spare
  // entries: its size equals t_PLineN.
  ASSERT_EQ(jg.t_PLine.size(), 2u);
  EXPECT_EQ(jg.t_PLine[1].x1, 1.0);
  EXPECT_EQ(jg.t_PLine[1].x2, 2.0);
  jg.S_Init();  // leaves the polyline buffer alone
  EXPECT_EQ(jg.t_PLineN, 2);
  jg.S_PLineReset();
  EXPECT_EQ(jg.t_PLineN, 0);
  EXPECT_TRUE(jg.t_PLine.empty());
}

// ---- numbers the host cannot read ------------------------------------------

// Every command that writes doubles, with arguments it writes, as a
// function of those arguments; each is then called with one of them
// replaced by INF, -INF or NAN, which must leave the buffer empty.
struct NumericCommand {
  const char* name;
  // Kept in the order of the command's parameters, so the index in a failure message names the
  // argument. Codes and texts are not listed here; the call supplies them as constants.
  std::vector<double> args;
  std::function<void(Writer&, const std::vector<double>&)> call;
  size_t lines;  // written with the finite arguments
};

TEST(WriterEntity, NumbersThatAreNotFiniteWriteNothing) {
  using V = const std::vector<double>&;
  // The finite arguments have to pass every tolerance check of their command. A row that wrote
  // nothing anyway would prove nothing about the replaced values.
  const NumericCommand commands[] = {
      {"line", {0, 0, 100, 50}, [](Writer& jg, V a) { jg.S_Line(a[0], a[1], a[2], a[3]); }, 1},
      {"point", {1, 2}, [](Writer& jg, V a) { jg.S_Ten(a[0], a[1]); }, 1},
      {"mark", {1, 2, 0.5, 30}, [](Writer& jg, V a) { jg.S_Mark(a[0], a[1], a[2], a[3], 1); }, 1},
      {"circle", {1, 2, 5}, [](Writer& jg, V a) { jg.S_Circle(a[0], a[1], a[2]); }, 1},
      {"arc", {0, 0, 5, 0, 90, 1, 0},
       [](Writer& jg, V a) { jg.S_Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); }, 1},
      {"text", {10, 20, 1, 0},
       [](Writer& jg, V a) { jg.S_Text(0, a[0], a[1], a[2], a[3], u"ABC"); }, 1},
      // Three lines that make one dimension: all of them or none.
      {"dimension", {0, 0, 3, 4, 0, 5, 1, 0},
       [](Writer& jg, V a) { jg.S_Dim(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], u""); }, 3},
      {"two-point solid", {0, 0, 1, 1}, [](Writer& jg, V a) { jg.S_Solid2(a[0], a[1], a[2], a[3]); }, 1},
      {"three-point solid", {0, 0, 1, 0, 0, 1},
       [](Writer& jg, V a) { jg.S_Solid3(a[0], a[1], a[2], a[3], a[4], a[5]); }, 1},
      {"four-point solid", {0, 0, 1, 0, 1, 1, 0, 1},
       [](Writer& jg, V a) { jg.S_Solid4(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }, 1},
      {"circular solid", {0, 0, 5, 1, 0, 0, 90},
       [](Writer& jg, V a) { jg.S_SolidC(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0); }, 1},
      {"sector solid", {0, 0, 5, 1, 0, 0, 90},
       [](Writer& jg, V a) { jg.S_SolidD(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0); }, 1},
      {"ring solid", {0, 0, 5, 1, 0, 0, 90, 2},
       [](Writer& jg, V a) { jg.S_SolidO(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }, 1},
      {"ring sector solid", {0, 0, 5, 1, 0, 0, 90, 2},
       [](Writer& jg, V a) { jg.S_SolidG(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }, 1},
      {"free-size text type", {2.5, 3, 0.5},
       [](Writer& jg, V a) { jg.S_Mjs(0, a[0], a[1], a[2], 1, 0); }, 1},
      {"area",
       {1, 2, 3, 4},
       [](Writer& jg, V a) {
         // The area has no parameters and reads the writer's fields. All four are set on each
         // call, so the bad value does not linger when the finite arguments follow on the same
         // writer.
         jg.AreaX1 = a[0], jg.AreaY1 = a[1], jg.AreaX2 = a[2], jg.AreaY2 = a[3];
         jg.S_Area();
       },
       1},
  };
  const double kInf = std::numeric_limits<double>::infinity();
  // Every ordered comparison with NaN is false, so a check such as "distance < tolerance" lets it
  // through, and infinity passes it as well. A command needs a separate test for finite numbers.
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (const NumericCommand& c : commands) {
    SCOPED_TRACE(c.name);
    {
      Writer jg;
      jg.S_Init();
      c.call(jg, c.args);
      // Confirms that the row really writes with its own numbers; without that, the empty buffers
      // expected below would mean nothing. On failure the ASSERT ends the whole test, so later
      // rows are not run.
      ASSERT_EQ(jg.t_MemN, static_cast<int32_t>(c.lines));
    }
    // One argument is replaced at a time, so a command that checks only some of them is caught.
    // The dimension, for example, gets 8 * 3 = 24 runs.
    for (size_t i = 0; i < c.args.size(); ++i) {
      for (double bad : {kInf, -kInf, kNaN}) {
        std::vector<double> args = c.args;
        args[i] = bad;
        Writer jg;
        jg.S_Init();
        c.call(jg, args);
        // The text after << is evaluated only when the check fails. The count is then not 0, so
        // t_Mem[0] exists. Copying char16_t to char is enough for these lines, which are plain
        // ASCII.
        EXPECT_EQ(jg.t_MemN, 0) << "argument " << i << " = " << bad << ": "
                                << std::string(jg.t_Mem[0].begin(), jg.t_Mem[0].end());
        // Nothing counts as written: the same command with finite numbers
        // still goes out afterwards.
        c.call(jg, c.args);
        // A command that remembers its last values, such as S_Mjs, must not record a refused call,
        // or this one could be taken for a repeat. For the dimension the count must be 3 again,
        // not a partial set.
        EXPECT_EQ(jg.t_MemN, static_cast<int32_t>(c.lines)) << "argument " << i;
      }
    }
  }
}

TEST(WriterEntity, CurveLeavesOutTheSegmentsThatAreNotFinite) {
  RunCases({
      {"one segment at infinity",
       [](Writer& jg) {
         // A curve is treated segment by segment, not as a whole. The infinite second segment is
         // left out, its neighbours are written unchanged without closing the gap between 1 0 and
         // 1 1, and the marks stay in place.
         jg.S_PLineSet(0, 0, 1, 0), jg.S_PLineSet(1, 0, std::numeric_limits<double>::infinity(), 1),
             jg.S_PLineSet(1, 1, 0, 1), jg.S_PLine();
       },
       {u"pl", u"0 0 1 0", u"1 1 0 1", u"#"}},
  });
}

}  // namespace
