// Command buffer and attribute commands: the lines each call sequence puts
// into the buffer, with the repeat suppression between them.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "exchange/JgCommandWriter.h"

namespace {

// The command writer stands on its own: no drawing, no reader.
using Writer = TJgCommandWriter;

using Lines = std::vector<std::u16string>;

// Only the first t_MemN entries are commands. t_Mem itself grows in blocks of 1000, so comparing
// it whole would bring the spare entries into the result.
Lines Buffered(const Writer& jg) {
  return Lines(jg.t_Mem.begin(), jg.t_Mem.begin() + jg.t_MemN);
}

// One row of a table: the calls to make and the complete buffer they must leave. A line too many
// fails the row just as a missing one does.
struct Case {
  const char* name;
  std::function<void(Writer&)> calls;  // run on a fresh object after S_Init
  Lines expected;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own writer, because the values remembered from one case would suppress
    // commands in the next.
    Writer jg;
    jg.S_Init();
    c.calls(jg);
    EXPECT_EQ(Buffered(jg), c.expected);
  }
}

// Nine UTF-16 units, angle brackets included. The two Latin letters are the full-width forms, so
// typing plain ASCII letters here would give a different name and break the exact comparisons
// below.
const std::u16string kDefaultFont = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

TEST(WriterBuffer, SendMemGrowsInStepsOfThousand) {
  Writer jg;
  // S_Init is left out on purpose of this sequence: SendMem has to work on a bare object, and the
  // first line alone brings the buffer from 0 to 1000 entries.
  EXPECT_EQ(jg.t_Mem.size(), 0u);
  jg.SendMem(u"first");
  EXPECT_EQ(jg.t_MemN, 1);
  EXPECT_EQ(jg.t_Mem.size(), 1000u);
  for (int i = 2; i <= 1000; ++i) jg.SendMem(u"x" + std::u16string(1, char16_t(u'0' + i % 10)));
  EXPECT_EQ(jg.t_Mem.size(), 1000u);
  jg.SendMem(u"last");
  EXPECT_EQ(jg.t_MemN, 1001);
  EXPECT_EQ(jg.t_Mem.size(), 2000u);
  EXPECT_EQ(jg.t_Mem[0], u"first");
  EXPECT_EQ(jg.t_Mem[999], u"x0");
  EXPECT_EQ(jg.t_Mem[1000], u"last");
}

TEST(WriterBuffer, CommentAndArea) {
  RunCases({
      {"comment", [](Writer& jg) { jg.S_Comment(u"test"); }, {u"h#test"}},
      {"empty comment", [](Writer& jg) { jg.S_Comment(u""); }, {u"h#"}},
      {"area",
       [](Writer& jg) {
         // AreaX1 and AreaY1 are not set here, so the two leading zeros in the expected line also
         // pin their initial values.
         jg.AreaX2 = 420;
         jg.AreaY2 = 297;
         jg.S_Area();
       },
       {u"hn 0 0 420 297"}},
      {"area with fractions",
       [](Writer& jg) {
         // These four values pin the number format: at most 15 significant digits, a point as
         // decimal separator, and a capital E without a plus sign for 1e15.
         jg.AreaX1 = -12.5;
         jg.AreaY1 = 0.1;
         jg.AreaX2 = 1e15;
         jg.AreaY2 = 1.0 / 3;
         jg.S_Area();
       },
       {u"hn -12.5 0.1 1E15 0.333333333333333"}},
  });
}

TEST(WriterBuffer, InitResetsOutputStateOnly) {
  Writer jg;
  jg.SendMem(u"kept");
  // A w_Flg field that is true makes the next command of its kind go out whatever its value. All
  // are cleared here, and the remembered values moved off their defaults, so that a field S_Init
  // forgets shows up below.
  jg.w_FlgLGrp = jg.w_FlgLay = jg.w_FlgCol = jg.w_FlgLtp = jg.w_FlgWid = false;
  jg.w_FlgMjs = jg.w_FlgMbs = jg.w_FlgFont = jg.w_FlgPCol = jg.w_FlgSCol = false;
  jg.w_LGrp = 3, jg.w_Lay = 4, jg.w_Col = 5, jg.w_Ltp = 6, jg.w_Wid = 7, jg.w_Mjs = 0;
  jg.w_MjsW = 9, jg.w_MjsH = 9, jg.w_MjsD = 9, jg.w_MjsC = 9, jg.w_Mbs = 4;
  jg.w_Font = u"x", jg.w_PtCol = 8, jg.w_SlCol = 255;
  // This group must survive S_Init, so it gets values that the checks at the end can recognise.
  jg.w_IPNo = 5, jg.w_Attr = 3, jg.w_CrvNo = 2, jg.w_CrvFl = true, jg.w_DimFl = true;
  jg.S_PLineSet(0, 0, 1, 1);

  jg.S_Init();

  for (bool f : {jg.w_FlgLGrp, jg.w_FlgLay, jg.w_FlgCol, jg.w_FlgLtp, jg.w_FlgWid, jg.w_FlgMjs,
                 jg.w_FlgMbs, jg.w_FlgFont, jg.w_FlgPCol, jg.w_FlgSCol}) {
    EXPECT_TRUE(f);
  }
  // These are the values later commands are compared with. They take effect only once a flag has
  // been cleared by a written command, since after S_Init the first command of each kind is
  // forced.
  EXPECT_EQ(jg.w_LGrp, 0);
  EXPECT_EQ(jg.w_Lay, 0);
  EXPECT_EQ(jg.w_Col, 1);
  EXPECT_EQ(jg.w_Ltp, 1);
  EXPECT_EQ(jg.w_Wid, 0);
  EXPECT_EQ(jg.w_Mjs, 1);
  EXPECT_EQ(jg.w_MjsW, 2.0);
  EXPECT_EQ(jg.w_MjsH, 2.0);
  EXPECT_EQ(jg.w_MjsD, 0.0);
  EXPECT_EQ(jg.w_MjsC, 1);
  EXPECT_EQ(jg.w_Mbs, 0);
  EXPECT_EQ(jg.w_Font, kDefaultFont);
  EXPECT_EQ(jg.w_Font.size(), 9u);
  EXPECT_EQ(jg.w_PtCol, 1);
  EXPECT_EQ(jg.w_SlCol, 0);
  // The reader's running fields, the buffer and the polyline buffer stay.
  EXPECT_EQ(jg.w_IPNo, 5);
  EXPECT_EQ(jg.w_Attr, 3);
  EXPECT_EQ(jg.w_CrvNo, 2);
  EXPECT_TRUE(jg.w_CrvFl);
  EXPECT_TRUE(jg.w_DimFl);
  EXPECT_EQ(Buffered(jg), Lines{u"kept"});
  EXPECT_EQ(jg.t_PLineN, 1);
}

TEST(WriterAttr, LayerGroupAndLayer) {
  RunCases({
      {"repeats suppressed",
       [](Writer& jg) {
         jg.S_LGrp(0), jg.S_LGrp(0), jg.S_Lay(0), jg.S_Lay(0);
       },
       {u"lg0", u"ly0"}},
      {"a new group forces the layer",
       [](Writer& jg) {
         // The layer number counts within its group. Writing lg4 therefore sends ly5 again
         // although the layer is still 5, while the repeated S_LGrp(3) writes nothing and leaves
         // the layer suppressed.
         jg.S_LGrp(3), jg.S_Lay(5), jg.S_LGrp(3), jg.S_Lay(5), jg.S_LGrp(4), jg.S_Lay(5);
       },
       {u"lg3", u"ly5", u"lg4", u"ly5"}},
      {"layer alone after init", [](Writer& jg) { jg.S_Lay(0), jg.S_Lay(7), jg.S_Lay(7); },
       {u"ly0", u"ly7"}},
      {"hexadecimal of the 32-bit pattern",
       [](Writer& jg) {
         // Numbers go out as upper-case hexadecimal without padding. Negative ones show their
         // two's complement bits, so -1 becomes FFFFFFFF and INT_MIN becomes 80000000.
         jg.S_LGrp(10), jg.S_Lay(15), jg.S_LGrp(16), jg.S_Lay(255), jg.S_LGrp(-1),
             jg.S_LGrp(INT_MIN), jg.S_Lay(INT_MAX);
       },
       {u"lgA", u"lyF", u"lg10", u"lyFF", u"lgFFFFFFFF", u"lg80000000", u"ly7FFFFFFF"}},
  });
}

TEST(WriterAttr, ColourLineTypeWidth) {
  RunCases({
      {"first colour written although default", [](Writer& jg) { jg.S_Col(1, 0), jg.S_Col(1, 0); },
       {u"lc1"}},
      {"colour list positions",
       [](Writer& jg) {
         // With 1 as second argument the number is a list position: 5 stays 5, 10 becomes 101 and
         // 265 becomes 356, an offset of 91, and 0 stands for the host's CurCol. With 0 as second
         // argument the number passes unchanged, even -3.
         jg.CurCol = 7;
         jg.S_Col(5, 1), jg.S_Col(10, 1), jg.S_Col(0, 1), jg.S_Col(265, 1), jg.S_Col(-3, 0);
       },
       {u"lc5", u"lc101", u"lc7", u"lc356", u"lc-3"}},
      {"line types",
       [](Writer& jg) {
         // Position 10 becomes 11 and 19 becomes 31, while 0 takes CurLtp. The comparison uses the
         // resolved number: after position 0 has written lt4, S_Ltp(4, 0) is a repeat.
         jg.CurLtp = 4;
         jg.S_Ltp(1, 0), jg.S_Ltp(10, 1), jg.S_Ltp(19, 1), jg.S_Ltp(0, 1), jg.S_Ltp(4, 0),
             jg.S_Ltp(62, 2);
       },
       {u"lt1", u"lt11", u"lt31", u"lt4", u"lt62"}},
      {"list positions near 2^31 wrap round without overflowing",
       [](Writer& jg) {
         // INT_MAX + 91 reduced by 2^32 is -2147483558, and INT_MAX + 12 gives -2147483637 for the
         // line type. Signed overflow is undefined in C++, so the offset cannot simply be added as
         // an int. INT_MAX - 91 is the last position that does not wrap.
         jg.S_Col(INT_MAX, 1), jg.S_Ltp(INT_MAX, 1), jg.S_PCol(INT_MAX, 1),
             jg.S_Mjs(0, 2, 2, 0, INT_MAX, 1), jg.S_Col(INT_MAX - 91, 1);
       },
       {u"lc-2147483558", u"lt-2147483637", u"pn-2147483558", u"cn0 2 2 0 -2147483558",
        u"lc2147483647"}},
      {"no width without the host's lw",
       [](Writer& jg) {
         // WidF is still false here, so all three calls are dropped.
         jg.S_Wid(5), jg.S_Wid(-1), jg.S_Wid(0);
         // Nothing was written, so the flag still forces the next width.
         jg.WidF = true;
         jg.S_Wid(0);
       },
       {u"lw0"}},
      {"width range",
       [](Writer& jg) {
         // -1 asks for the host's CurWid and other values outside 0 to 30000 become 0. Traced: -1
         // writes 25, 30001 writes 0, -2 is 0 again and suppressed, 30000 is written, -2 writes 0,
         // 25 is written, and the final -1 resolves to 25 and is suppressed.
         jg.WidF = true;
         jg.CurWid = 25;
         jg.S_Wid(-1), jg.S_Wid(30001), jg.S_Wid(-2), jg.S_Wid(30000), jg.S_Wid(-2),
             jg.S_Wid(25), jg.S_Wid(-1);
       },
       {u"lw25", u"lw0", u"lw30000", u"lw0", u"lw25"}},
  });
}

// For a preset type only the type number is written and compared, so the second cn3 call is a
// repeat despite its other arguments. S_Mbs turns codes outside 0 to 8 into 0 before comparing: 9
// writes cc0 and the following 0 is suppressed.
TEST(WriterAttr, TextTypeMbsFont) {
  RunCases({
      {"preset type once", [](Writer& jg) { jg.S_Mjs(3, 1, 1, 0, 1, 0), jg.S_Mjs(3, 9, 9, 9, 9, 0); },
       {u"cn3"}},
      {"free size compared by value",
       [](Writer& jg) {
         // From one written line to the next a single value changes: width, height, spacing, then
         // colour. Each of them alone must be enough to send the command again.
         jg.S_Mjs(0, 2.5, 2.5, 0, 1, 0), jg.S_Mjs(0, 2.5, 2.5, 0, 1, 0), jg.S_Mjs(0, 3, 2.5, 0, 1, 0),
             jg.S_Mjs(0, 3, 4, 0, 1, 0), jg.S_Mjs(0, 3, 4, 0.5, 1, 0), jg.S_Mjs(0, 3, 4, 0.5, 6, 0),
             jg.S_Mjs(0, 3, 4, 0.5, 6, 0);
       },
       {u"cn0 2.5 2.5 0 1", u"cn0 3 2.5 0 1", u"cn0 3 4 0 1", u"cn0 3 4 0.5 1",
        u"cn0 3 4 0.5 6"}},
      {"free size after a preset type keeps its last sizes",
       [](Writer& jg) {
         // The sizes match the earlier free-size command, but the type in force is now 2, so the
         // change of type alone must cause the write. Only the last call is a true repeat.
         jg.S_Mjs(0, 2.5, 2.5, 0, 1, 0), jg.S_Mjs(2, 0, 0, 0, 0, 0), jg.S_Mjs(0, 2.5, 2.5, 0, 1, 0),
             jg.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
       },
       {u"cn0 2.5 2.5 0 1", u"cn2", u"cn0 2.5 2.5 0 1"}},
      {"colour list position in the free size",
       [](Writer& jg) { jg.S_Mjs(0, 1, 1, 0, 10, 1); }, {u"cn0 1 1 0 101"}},
      {"out of range with the host on free size",
       [](Writer& jg) {
         // An out-of-range type takes everything from the host, sizes and colour included; the 9s
         // and the list position 10 are ignored. The -1 resolves to the same values and is
         // suppressed.
         jg.CurMjs = 0;
         jg.CurMjsW = 4, jg.CurMjsH = 5, jg.CurMjsD = 0.5, jg.CurMjsC = 3;
         jg.S_Mjs(11, 9, 9, 9, 10, 1), jg.S_Mjs(-1, 1, 1, 1, 1, 0);
       },
       {u"cn0 4 5 0.5 3"}},
      {"out of range with the host on a preset type",
       [](Writer& jg) {
         // Type 11 resolves to the host's 4, and that is the number remembered, so asking for 4
         // directly writes nothing more.
         jg.CurMjs = 4;
         jg.S_Mjs(11, 9, 9, 9, 9, 0), jg.S_Mjs(4, 1, 1, 1, 1, 0);
       },
       {u"cn4"}},
      {"base-point code",
       [](Writer& jg) { jg.S_Mbs(9), jg.S_Mbs(0), jg.S_Mbs(8), jg.S_Mbs(-1), jg.S_Mbs(3); },
       {u"cc0", u"cc8", u"cc0", u"cc3"}},
      {"font from the host",
       [](Writer& jg) {
         // Both "<>" and the empty name stand for CurFont. Repeats are detected on the resolved
         // name, so spelling that font out afterwards adds no line.
         jg.CurFont = u"<\uFF2D\uFF33 \u660E\u671D>";
         jg.S_Font(u"<>"), jg.S_Font(u""), jg.S_Font(u"<\uFF2D\uFF33 \u660E\u671D>");
       },
       {u"cn\"$<\uFF2D\uFF33 \u660E\u671D>"}},
      {"font names compared exactly",
       [](Writer& jg) {
         // Case matters in the comparison, and brackets around a name do not make it a
         // placeholder: "<Arial>" goes out as it stands.
         jg.S_Font(u"Arial Black"), jg.S_Font(u"Arial Black"), jg.S_Font(u"arial black"),
             jg.S_Font(u"<Arial>");
       },
       {u"cn\"$Arial Black", u"cn\"$arial black", u"cn\"$<Arial>"}},
      {"empty host font", [](Writer& jg) { jg.S_Font(u""), jg.S_Font(u"<>"); }, {u"cn\"$"}},
      {"default font forced once", [](Writer& jg) { jg.S_Font(kDefaultFont), jg.S_Font(kDefaultFont); },
       {u"cn\"$" + kDefaultFont}},
  });
}

TEST(WriterAttr, PointAndSolidColours) {
  RunCases({
      {"point colour is independent of the line colour",
       [](Writer& jg) {
         // S_Col between the calls neither forces nor suppresses a point colour. Position 10
         // becomes 101 before the comparison, which makes the last call a repeat.
         jg.S_PCol(1, 0), jg.S_PCol(1, 0), jg.S_Col(5, 0), jg.S_PCol(10, 1), jg.S_PCol(101, 0);
       },
       {u"pn1", u"lc5", u"pn101"}},
      {"solid colour and line colour clear each other",
       [](Writer& jg) {
         // Both commands are written with lc, so each replaces the other's setting in the host.
         // 255 and 2 therefore have to be sent again after every switch, though neither value
         // changed.
         jg.S_SCol(255), jg.S_SCol(255), jg.S_Col(2, 0), jg.S_SCol(255), jg.S_Col(2, 0),
             jg.S_Col(2, 0);
       },
       {u"lc10 255", u"lc2", u"lc10 255", u"lc2"}},
      {"solid colour forced after init even for 0", [](Writer& jg) { jg.S_SCol(0), jg.S_SCol(0); },
       {u"lc10 0"}},
      {"solid colour range",
       [](Writer& jg) {
         // The top value is 16777215, or 0xFFFFFF. Anything outside the range becomes 0: 16777216
         // writes "lc10 0", and -5 then counts as a repeat of it.
         jg.S_SCol(16777215), jg.S_SCol(16777216), jg.S_SCol(-5), jg.S_SCol(65536);
       },
       {u"lc10 16777215", u"lc10 0", u"lc10 65536"}},
      {"solid colour sets line colour 10",
       [](Writer& jg) {
         jg.S_Col(3, 0), jg.S_SCol(1);
         EXPECT_EQ(jg.w_Col, 10);
         jg.S_Col(3, 0);
       },
       {u"lc3", u"lc10 1", u"lc3"}},
      {"components",
       [](Writer& jg) {
         // The number is red + 256 * green + 65536 * blue, so 1, 2, 3 gives 1 + 512 + 196608 =
         // 197121. A component outside 0 to 255 counts as 0: 300 leaves 0, and -1, 256, 1 gives
         // 65536, a repeat of the call before.
         jg.S_SColRGB(255, 0, 0), jg.S_SColRGB(300, 0, 0), jg.S_SColRGB(0, 0, 1),
             jg.S_SColRGB(0, 0, 1), jg.S_SColRGB(-1, 256, 1), jg.S_SColRGB(255, 255, 255),
             jg.S_SColRGB(1, 2, 3);
       },
       {u"lc10 255", u"lc10 0", u"lc10 65536", u"lc10 16777215", u"lc10 197121"}},
  });
}

// Bits 1, 2, 4, 8 and 16 select z1 to z5 in that order. z5 displaces z4, so 24 = 8 + 16 writes
// only z5. The form with five arguments follows the same rule.
TEST(WriterAttr, AttributeFlags) {
  RunCases({
      {"24", [](Writer& jg) { jg.S_Attr(24); }, {u"z5"}},
      {"9", [](Writer& jg) { jg.S_Attr(9); }, {u"z1", u"z4"}},
      {"0", [](Writer& jg) { jg.S_Attr(0); }, {}},
      {"31", [](Writer& jg) { jg.S_Attr(31); }, {u"z1", u"z2", u"z3", u"z5"}},
      {"higher bits ignored", [](Writer& jg) { jg.S_Attr(32 | 64 | 2); }, {u"z2"}},
      {"never suppressed", [](Writer& jg) { jg.S_Attr(1), jg.S_Attr(1); }, {u"z1", u"z1"}},
      {"booleans", [](Writer& jg) { jg.S_Attr(true, false, true, true, true); },
       {u"z1", u"z3", u"z5"}},
      {"booleans z4", [](Writer& jg) { jg.S_Attr(false, true, false, true, false); },
       {u"z2", u"z4"}},
      {"integers count when not 0", [](Writer& jg) { jg.S_Attr(0, 2, 0, -7, 0); },
       {u"z2", u"z4"}},
      {"integers z5 wins", [](Writer& jg) { jg.S_Attr(1, 0, 0, 1, 5); }, {u"z1", u"z5"}},
  });
}

TEST(WriterAttr, InitBetweenCommandsForcesEveryKindAgain) {
  Writer jg;
  // Without this S_Wid would write nothing and "lw0" would be missing from both rounds.
  jg.WidF = true;
  // Every value equals the default set by S_Init, so only the force flags can cause output. S_SCol
  // cannot join the list: it and S_Col force each other, and the second round would no longer be
  // silent.
  auto all = [&] {
    jg.S_LGrp(0), jg.S_Lay(0), jg.S_Col(1, 0), jg.S_Ltp(1, 0), jg.S_Wid(0);
    jg.S_Mjs(1, 0, 0, 0, 0, 0), jg.S_Mbs(0), jg.S_Font(kDefaultFont), jg.S_PCol(1, 0);
  };
  jg.S_Init();
  all();
  const Lines once = {u"lg0", u"ly0", u"lc1", u"lt1", u"lw0",
                      u"cn1", u"cc0", u"cn\"$" + kDefaultFont, u"pn1"};
  EXPECT_EQ(Buffered(jg), once);
  all();
  EXPECT_EQ(Buffered(jg), once);
  // The buffer is kept and only the flags are set again, so the third round appends the same nine
  // lines after the first nine.
  jg.S_Init();
  all();
  Lines twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(Buffered(jg), twice);
}

}  // namespace
