// The temp-file reader fed line by line: tokens, the order in which records
// are tried, the running state and every entity record.
//
// Long because the reader has some forty record rows; each group below is
// a table of lines and what they store, sharing one fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "exchange/JGaibu.h"

namespace {

using std::u16string;
using std::u16string_view;

// Passes single lines of text to ReadTempLine and compares the counters, entity arrays and running
// state they leave in TJGdata. Lines act on what earlier ones left behind: group, layer, pen and
// text settings, an open curve, a pending dimension line, and attribute bits that the next entity
// uses up. The order of the lines given to Feed is therefore part of each case, and table tests
// build a new TJGdata for every row so that nothing carries over. Stored adds up the counters of
// the separate kinds, as a check beside the index count EntN.
void Feed(TJGdata& d, std::initializer_list<u16string_view> lines) {
  for (u16string_view l : lines) d.ReadTempLine(l);
}

// Number of stored entities of every kind together.
int32_t Stored(const TJGdata& d) {
  // Summed from the counter of each kind and not taken from EntN, so an entity stored without an
  // index entry would still be noticed. A dimension counts once, although it holds a line and a
  // text.
  return d.EntLineN + d.EntCircN + d.EntArcN + d.EntTextN + d.EntPntN + d.EntMarkN + d.EntDimN +
         d.EntBlkN + d.EntSld2N + d.EntSld3N + d.EntSld4N + d.EntSldCN + d.EntSldEN + d.EntSldON +
         d.EntSldGN;
}

// ---- Tokens -----------------------------------------------------------------

// The text record keeps its sixth token whole, so it shows what the
// tokeniser made of the end of a line.
TEST(ReaderTokens, TextTokenAfterQuotesEqualsAndBlanks) {
  struct Case {
    u16string_view line;
    u16string_view text;
  };
  // The code and four coordinates are the first five tokens, so the sixth is the text. A quote at
  // the start of a token takes the rest of the line unchanged, later quotes included; an equals
  // sign does the same from where it stands.
  const Case cases[] = {
      {u"ch 1 2 3 4 plain", u"plain"},
      {u"ch 1 2 3 4 \"two words \"quoted\" ", u"two words \"quoted\" "},
      {u"ch 1 2 3 4 ab\"cd ef", u"abcd ef"},         // quote inside a token is dropped
      {u"ch 1 2 3 4 a=b c\t\"d", u"a=b c\t\"d"},     // equals sign kept, rest joined
      {u"ch 1 2 3 4 =x y", u"=x y"},
      {u"ch\t1\t2  3 \t 4   last", u"last"},           // tabs and runs of separators
      {u"  ch 1 2 3 4 x", u"x"},                       // leading blanks skipped
      {u"ch 1 2 3 4 a\u3000b", u"a\u3000b"},           // full-width space is a character
      {u"ch 1 2 3 4 \U0001F600x y", u"\U0001F600x"},  // surrogate pair kept
      {u"ch 1 2 3 4 \xD800 y", u"\xD800"},            // lone high surrogate
      {u"ch 1 2 3 4 \xDC00", u"\xDC00"},              // lone low surrogate
      {u"ch 1 2 3 4 \xD800", u"\xD800"},              // high surrogate at the end
      {u"ch 1 2 3 4 \"", u""},                        // quote with nothing after it
      {u"ch 1 2 3 4 x ", u"x"},                       // trailing blank: empty 7th token
  };
  for (const Case& c : cases) {
    TJGdata d;
    d.ReadTempLine(c.line);
    // The assertion ends the test before EntText[0] is read from an empty array. The narrow copy
    // of the line only labels a failure, so characters outside ASCII may look wrong in the
    // message.
    ASSERT_EQ(d.EntTextN, 1) << std::string(c.line.begin(), c.line.end());
    EXPECT_EQ(d.EntText[0].st, c.text);
    // The first and last coordinates show that tabs and runs of separators did not shift the
    // tokens.
    EXPECT_EQ(d.EntText[0].x1, 1.0);
    EXPECT_EQ(d.EntText[0].y2, 4.0);
  }
}

TEST(ReaderTokens, TrailingBlankCountsAsAnEmptyToken) {
  TJGdata d;
  d.ReadTempLine(u"hk 12.5 ");  // three tokens: still at least two
  EXPECT_EQ(d.Jikukaku, 12.5);
  d.ReadTempLine(u"ci 1 2 3 ");  // five tokens: neither circle nor arc
  d.ReadTempLine(u"1 2 3 ");     // four tokens: a line ending at (3, 0)
  EXPECT_EQ(d.EntCircN, 0);
  EXPECT_EQ(d.EntArcN, 0);
  ASSERT_EQ(d.EntLineN, 1);
  EXPECT_EQ(d.EntLine[0].x2, 3.0);
  // The empty fourth token still counts, and reads as the number 0.
  EXPECT_EQ(d.EntLine[0].y2, 0.0);
}

TEST(ReaderTokens, BlankAndEmptyLinesChangeNothing) {
  TJGdata d;
  // A lone quote starts a token with nothing in it, which has to be as harmless as a blank line.
  Feed(d, {u"", u" ", u"\t \t", u"\"", u"   \"   "});
  EXPECT_EQ(d.EntN, 0);
  EXPECT_EQ(Stored(d), 0);
  EXPECT_TRUE(d.ZumenFile.empty());
}

TEST(ReaderTokens, FileNameKeepsBlanksAndEquals) {
  TJGdata d;
  d.ReadTempLine(u"file=C:\\My Drawings\\a=b plan.drw");
  EXPECT_EQ(d.ZumenFile, u"C:\\My Drawings\\a=b plan.drw");
  // "contains", and the first five characters are cut whatever they are.
  d.ReadTempLine(u"xfile=D:\\x.drw");
  // Here the five characters cut are "xfile", so the equals sign stays in the name.
  EXPECT_EQ(d.ZumenFile, u"=D:\\x.drw");
}

TEST(ReaderTokens, NamesJoinTheirTokensWithOneBlank) {
  TJGdata d;
  Feed(d, {u"lg2", u"lgn Walls and  doors", u"ly5", u"lynAttached"});
  // The code is cut from the first token, which leaves it empty; joining the next token adds the
  // leading blank. The double blank before "doors" shrinks to one because only tokens are joined,
  // not the original spacing.
  EXPECT_EQ(d.LGrpName[2], u" Walls and doors");
  // A layer is addressed as group * 16 + layer, here 2 * 16 + 5 = 37, with the group taken from
  // the last lg record.
  EXPECT_EQ(d.LayName[2 * 16 + 5], u"Attached");
  d.ReadTempLine(u"lgn\"quoted  name");
  // After the quote the rest is a single token, so its double blank survives, unlike the one in
  // the unquoted name above.
  EXPECT_EQ(d.LGrpName[2], u"quoted  name");
}

TEST(ReaderTokens, TokensBeyondFourHundredAreIgnored) {
  TJGdata d;
  u16string line = u"lgnX";
  for (int k = 1; k <= 450; ++k) line += u" t";
  d.ReadTempLine(line);
  // t0 and 399 further tokens.
  u16string expect = u"X";
  for (int k = 1; k <= 399; ++k) expect += u" t";
  // No lg record came first, so the name goes to group 0.
  EXPECT_EQ(d.LGrpName[0], expect);

  // A line of exactly 400 tokens and a trailing blank keeps 400.
  line = u"lgnY";
  for (int k = 1; k <= 399; ++k) line += u" t";
  line += u" ";
  d.ReadTempLine(line);
  expect = u"Y";
  for (int k = 1; k <= 399; ++k) expect += u" t";
  // The trailing blank would make an empty token number 401. Were it joined, the name would end in
  // a blank and this comparison would fail.
  EXPECT_EQ(d.LGrpName[0], expect);
}

// ---- Dispatch order ------------------------------------------------------------

TEST(ReaderDispatch, HeaderRecords) {
  TJGdata d;
  Feed(d, {
              u"hk 30",
              u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
              u"hzs 420 297",
              u"hcw 1 2 3 4 5 6 7 8 9 10",
              u"hch 11 12 13 14 15 16 17 18 19 20",
              u"hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1",
              u"hcc 1 2 3 4 5 6 7 8 9 $A",
              u"bz",
              u"hn -1 -2 3.5 4.5",
              u"hrgb 1 2 3 4 5 6 7 8",
          });
  EXPECT_EQ(d.Jikukaku, 30.0);
  for (int g = 0; g < 16; ++g) EXPECT_EQ(d.LGrpScale[g], g + 1.0);
  EXPECT_EQ(d.ZumenXsize, 420.0);
  EXPECT_EQ(d.ZumenYsize, 297.0);
  // Text types are numbered from 1, so the first value of hcw, hch, hcd and hcc belongs to
  // Mojisyu[1] and the tenth to Mojisyu[10].
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(d.Mojisyu[n].mw, n);
    EXPECT_EQ(d.Mojisyu[n].mh, 10.0 + n);
    EXPECT_DOUBLE_EQ(d.Mojisyu[n].md, n / 10.0);
    // For n = 10 the value was written as $A, which shows that a dollar sign introduces a
    // hexadecimal number.
    EXPECT_EQ(d.Mojisyu[n].mc, n);
  }
  EXPECT_TRUE(d.Zusun);
  EXPECT_EQ(d.AreaX1, -1.0);
  EXPECT_EQ(d.AreaY1, -2.0);
  EXPECT_EQ(d.AreaX2, 3.5);
  EXPECT_EQ(d.AreaY2, 4.5);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(d.RGB[k], k + 1);
  // Eight values fill the first eight entries and leave the following one at its default.
  EXPECT_EQ(d.RGB[8], 0);
  // Header records change settings only and must not add to the entity index.
  EXPECT_EQ(d.EntN, 0);
}

// A row whose token count does not fit lets the line go on to the later
// rows; with four tokens in all it becomes a line whose x1 is the code read
// as a number (0).
TEST(ReaderDispatch, TooFewValuesFallThrough) {
  struct Case {
    u16string_view line;
    bool line_stored;
  };
  // Each line is one value or more away from what its row needs. "hs 5 6 7" has four tokens and
  // ends as the line (0, 5) to (6, 7), while "BL 5 6" has three and stores nothing, since a line
  // record takes exactly four.
  const Case cases[] = {
      {u"hs 5 6 7", true},    {u"hcw 5 6 7", true}, {u"hn 5 6 7", true},
      {u"pt 5 6 7", true},    {u"sl 5 6 7", true},  {u"sc 5 6 7", true},
      {u"so 5 6 7", true},    {u"ch 5 6 7", true},  {u"BL 5 6", false},
      {u"hzs 5", false},      {u"hk", false},       {u"hs 5 6", false},
      {u"hp1 5", false},      {u"pt 5 6 7 8", false},  // five tokens: nothing
      {u"hrgb 1 2 3 4 5 6 7", false},                  // eight tokens: nothing
      {u"ci 5 6 7 8 9", false}, {u"ci 5 6 7 8 9 10", false},
      {u"sl 1 2 3 4 5", false}, {u"sl 1 2 3 4 5 6 7", false},
  };
  for (const Case& c : cases) {
    TJGdata d;
    d.ReadTempLine(c.line);
    const std::string name(c.line.begin(), c.line.end());
    EXPECT_EQ(d.EntN, c.line_stored ? 1 : 0) << name;
    EXPECT_EQ(d.EntLineN, c.line_stored ? 1 : 0) << name;
    // EXPECT does not stop the test, so the count is checked again before EntLine[0] is read.
    if (c.line_stored && d.EntLineN == 1) {
      EXPECT_EQ(d.EntLine[0].x1, 0.0) << name;
      EXPECT_EQ(d.EntLine[0].y1, 5.0) << name;
      EXPECT_EQ(d.EntLine[0].y2, 7.0) << name;
    }
    // The header rows did not take the line.
    EXPECT_EQ(d.LGrpScale[0], 1.0) << name;
    // These are the values of a new TJGdata. If one differs, a header row has accepted a line with
    // too few values, even if the entity counts look right.
    EXPECT_EQ(d.ZumenXsize, 1189.0) << name;
    EXPECT_EQ(d.Mojisyu[1].mw, 3.0) << name;
    EXPECT_EQ(d.AreaX1, 0.0) << name;
    EXPECT_EQ(d.RGB[0], 0) << name;
    EXPECT_EQ(d.IPointN, 0) << name;
  }
}

TEST(ReaderDispatch, RgbStopsAtItsLastEntry) {
  TJGdata d;
  u16string line = u"hrgb";
  // Value k is the last digit of k, so entry k - 1 should hold k % 10: RGB[354] gets 355 % 10 = 5
  // and RGB[355] gets 6. The 24 values after that must not disturb them.
  for (int k = 1; k <= 380; ++k) line += u" " + u16string(1, u'0' + k % 10);
  d.ReadTempLine(line);
  EXPECT_EQ(d.RGB[0], 1);
  EXPECT_EQ(d.RGB[354], 5);
  EXPECT_EQ(d.RGB[355], 6);
}

// Codes are compared exactly and case-sensitively; begins-with rows take
// longer codes.
TEST(ReaderDispatch, CodesAreExact) {
  TJGdata d;
  Feed(d, {u"HK 5", u"hkx 5", u"Bz", u"z6", u"z12", u"z0", u"##", u"PL", u"bl 1 2 3 name",
           u"CI 1 2 3"});
  // "HK" differs in case and "hkx" has a letter too many, so neither sets the angle.
  EXPECT_EQ(d.Jikukaku, 0.0);
  EXPECT_FALSE(d.Zusun);
  // The numbers 0, 6 and 12 after z set no attribute bit.
  EXPECT_EQ(d.w_Attr, 0);
  EXPECT_EQ(d.w_CrvNo, 0);
  // The lower-case "bl" is no block, and with five tokens the line cannot become a line entity
  // either.
  EXPECT_EQ(d.EntBlkN, 0);
  EXPECT_EQ(d.EntCircN, 0);
  // "CI 1 2 3" has four tokens, so it is a line.
  EXPECT_EQ(d.EntLineN, 1);
  EXPECT_EQ(d.EntN, 1);

  TJGdata e;
  Feed(e, {u"pnx", u"pn7", u"lc5junk", u"lt2 9", u"lw3"});
  // "pnx" holds no number, and the "pn7" after it sets the point colour as usual.
  EXPECT_EQ(e.w_PtCol, 7);
  EXPECT_EQ(e.w_Col, 0);  // "5junk" is no number
  // Only the number attached to the code counts; the second token of "lt2 9" is ignored.
  EXPECT_EQ(e.w_Ltp, 2);
  EXPECT_EQ(e.w_Wid, 3);
}

// ---- Running state ---------------------------------------------------------------

TEST(ReaderState, FirstRecordOfEachKindSetsTheCurrentValue) {
  TJGdata d;
  // The first record of a kind sets both the Cur value and the running w_ value, a later one only
  // the running value. Reading two records of each kind with different numbers tells the two
  // apart.
  Feed(d, {u"lg3 1", u"ly4 2", u"lc5", u"lt6", u"lw7", u"cn0 1.5 2.5 0.5 8",
           u"lg9", u"ly1", u"lc2", u"lt3", u"lw4", u"cn4"});
  EXPECT_EQ(d.CurLGrp, 3);
  EXPECT_EQ(d.CurLay, 4);
  EXPECT_EQ(d.CurCol, 5);
  EXPECT_EQ(d.CurLtp, 6);
  EXPECT_EQ(d.CurWid, 7);
  EXPECT_EQ(d.CurMjs, 0);
  EXPECT_EQ(d.CurMjsW, 1.5);
  EXPECT_EQ(d.CurMjsH, 2.5);
  EXPECT_EQ(d.CurMjsD, 0.5);
  EXPECT_EQ(d.CurMjsC, 8);
  EXPECT_EQ(d.w_LGrp, 9);
  EXPECT_EQ(d.w_Lay, 1);
  EXPECT_EQ(d.w_Col, 2);
  EXPECT_EQ(d.w_Ltp, 3);
  EXPECT_EQ(d.w_Wid, 4);
  EXPECT_EQ(d.w_Mjs, 4);
  // The free size of the running state stays as the type-0 record left it.
  EXPECT_EQ(d.w_MjsW, 1.5);
  EXPECT_EQ(d.w_MjsC, 8);
  // WidF records that a width record was read; without one it stays false.
  EXPECT_TRUE(d.WidF);
  EXPECT_EQ(d.LGrpStat[3], 1);
  // The layer status is stored under the group current at that moment, 3 * 16 + 4 = 52.
  EXPECT_EQ(d.LayStat[3 * 16 + 4], 2);
  // Each flag starts out true, meaning that no record of its kind has come yet, and the first such
  // record clears it.
  EXPECT_FALSE(d.w_FlgLGrp || d.w_FlgLay || d.w_FlgCol || d.w_FlgLtp || d.w_FlgWid ||
               d.w_FlgMjs);
}

TEST(ReaderState, WithoutRecordsTheCurrentValuesStayDefault) {
  TJGdata d;
  Feed(d, {u"hk 1", u"1 2 3 4"});
  EXPECT_EQ(d.CurCol, 1);
  EXPECT_EQ(d.CurLtp, 1);
  EXPECT_EQ(d.CurMjs, 1);
  EXPECT_FALSE(d.WidF);
  EXPECT_TRUE(d.w_FlgCol);
}

TEST(ReaderState, FreeSizeNeedsFiveTokens) {
  TJGdata d;
  // The first record has only four tokens. It still selects type 0 and counts as the first of its
  // kind, but its sizes are not taken, so CurMjsW and the others keep their defaults. The complete
  // second record then reaches only the running values.
  Feed(d, {u"cn0 9 9 9", u"cn0 4 5 6 7"});
  EXPECT_EQ(d.CurMjs, 0);
  EXPECT_EQ(d.CurMjsW, 2.0);
  EXPECT_EQ(d.CurMjsH, 2.0);
  EXPECT_EQ(d.CurMjsD, 0.0);
  EXPECT_EQ(d.CurMjsC, 1);
  EXPECT_EQ(d.w_MjsW, 4.0);
  EXPECT_EQ(d.w_MjsH, 5.0);
  EXPECT_EQ(d.w_MjsD, 6.0);
  EXPECT_EQ(d.w_MjsC, 7);
}

TEST(ReaderState, FontNames) {
  TJGdata d;
  d.ReadTempLine(u"cn$");
  // An empty name does not count as the first font, so the next record still sets CurFont.
  EXPECT_TRUE(d.CurFont.empty());
  EXPECT_TRUE(d.w_Font.empty());
  // The font command writes cn"$name; the quote is dropped, blanks stay.
  d.ReadTempLine(u"cn\"$MS Mincho Bold");
  EXPECT_EQ(d.CurFont, u"MS Mincho Bold");
  d.ReadTempLine(u"cn$Other");
  EXPECT_EQ(d.CurFont, u"MS Mincho Bold");
  EXPECT_EQ(d.w_Font, u"Other");
  // A font record is not a text-type record.
  EXPECT_EQ(d.w_Mjs, 1);
  // The flag is still true after several font records, so a later cn record with a number would
  // count as the first text type.
  EXPECT_TRUE(d.w_FlgMjs);
}

TEST(ReaderState, GroupAndLayerDigits) {
  struct Case {
    u16string_view code;
    int32_t value;
  };
  // Only the first character after the code counts, read as a hexadecimal digit in either case:
  // "12" gives 1 and "3x" gives 3. Whatever is no such digit gives 0, and the record still takes
  // effect.
  const Case cases[] = {{u"0", 0}, {u"9", 9}, {u"a", 10}, {u"A", 10}, {u"f", 15},
                        {u"F", 15}, {u"G", 0}, {u"", 0},  {u"3x", 3}, {u"12", 1},
                        {u"-", 0}, {u"\u3000", 0}};
  for (const Case& c : cases) {
    TJGdata d;
    d.ReadTempLine(u"lg" + u16string(c.code) + u" 5");
    d.ReadTempLine(u"ly" + u16string(c.code) + u" 6");
    const std::string name(c.code.begin(), c.code.end());
    EXPECT_EQ(d.w_LGrp, c.value) << name;
    EXPECT_EQ(d.CurLGrp, c.value) << name;
    EXPECT_EQ(d.LGrpStat[c.value], 5) << name;
    EXPECT_EQ(d.w_Lay, c.value) << name;
    // Group and layer were given the same digit, so for "f" the index is 15 * 16 + 15 = 255.
    EXPECT_EQ(d.LayStat[c.value * 16 + c.value], 6) << name;
  }
}

TEST(ReaderState, LayerBelongsToTheLastGroup) {
  TJGdata d;
  Feed(d, {u"lg2 1", u"ly3 4", u"lgb", u"ly3 5", u"lynName"});
  EXPECT_EQ(d.LayStat[2 * 16 + 3], 4);
  // The second "ly3" came after "lgb", so it lands at 11 * 16 + 3 = 179 and leaves the entry of
  // group 2 alone.
  EXPECT_EQ(d.LayStat[11 * 16 + 3], 5);
  EXPECT_EQ(d.LayName[11 * 16 + 3], u"Name");
  EXPECT_EQ(d.LGrpStat[11], 0);  // "lgb" had no second token
  EXPECT_EQ(d.CurLGrp, 2);
}

TEST(ReaderState, SolidColourComesWithColourTen) {
  TJGdata d;
  Feed(d, {u"lc10 255", u"lc3 777", u"lc10"});
  // The second value is taken only along with colour 10: 777 after lc3 is ignored, and an lc10
  // without a value keeps the earlier 255.
  EXPECT_EQ(d.w_SlCol, 255);
  EXPECT_EQ(d.CurCol, 10);
  EXPECT_EQ(d.w_Col, 10);
}

TEST(ReaderState, BasePointCode) {
  struct Case {
    u16string_view line;
    int32_t mbs;
  };
  // One digit from 0 to 8 is read, so "cc35" gives 3; 9 and anything that is no digit give 0.
  const Case cases[] = {{u"cc5", 5}, {u"cc8", 8}, {u"cc9", 0}, {u"cc35", 3},
                        {u"cc", 0},  {u"cc-1", 0}, {u"ccx", 0}};
  for (const Case& c : cases) {
    TJGdata d;
    // Starting from 4 shows that a bad code resets the value to 0 and does not just leave it
    // unchanged.
    d.w_Mbs = 4;
    d.ReadTempLine(c.line);
    EXPECT_EQ(d.w_Mbs, c.mbs) << std::string(c.line.begin(), c.line.end());
  }
}

TEST(ReaderState, AttributeBitsAndIndicatedPointNumberLastOneEntity) {
  TJGdata d;
  Feed(d, {u"z1", u"z1", u"z3", u"z5", u"hhp12", u"ci 0 0 5", u"ci 0 0 6"});
  ASSERT_EQ(d.EntCircN, 2);
  // Record z with number n sets bit n - 1, so z1, z3 and z5 give 1 + 4 + 16 = 21. The repeated z1
  // changes nothing because bits are combined, not added.
  EXPECT_EQ(d.EntCirc[0].att.Attr, 1 | 4 | 16);
  EXPECT_EQ(d.EntCirc[0].att.IPNo, 12);
  // The first circle used up the bits and the point number, so the second has neither.
  EXPECT_EQ(d.EntCirc[1].att.Attr, 0);
  EXPECT_EQ(d.EntCirc[1].att.IPNo, 0);

  // A line and a pending dimension line spend them as well.
  Feed(d, {u"z2", u"hhp3", u"1 2 3 4", u"5 6 7 8", u"msg", u"z4", u"hhp9", u"0 0 9 9"});
  // Only two lines are stored; the one after "msg" is held in EntSunLine as a pending dimension
  // line.
  ASSERT_EQ(d.EntLineN, 2);
  EXPECT_EQ(d.EntLine[0].att.Attr, 2);
  EXPECT_EQ(d.EntLine[0].att.IPNo, 3);
  EXPECT_EQ(d.EntLine[1].att.Attr, 0);
  EXPECT_EQ(d.EntSunLine.att.Attr, 8);
  EXPECT_EQ(d.EntSunLine.att.IPNo, 9);
  EXPECT_EQ(d.w_Attr, 0);
  EXPECT_EQ(d.w_IPNo, 0);
}

TEST(ReaderState, NextEntityPointNumber) {
  struct Case {
    u16string_view line;
    int32_t ipno;
  };
  // The results fit "ci" being tried after "ln", each cutting the whole code at its own place.
  // "5ci2ln" is cut at "ci" to 5, while "5ln2ci" becomes "5ln2", which is no number and gives 0. A
  // "-" is not cut off here, unlike in hp records.
  const Case cases[] = {{u"hhp7", 7},    {u"hhp7ln", 7}, {u"hhp15ci", 15}, {u"hhp20ch", 20},
                        {u"hhp", 0},     {u"hhpx", 0},   {u"hhp4-", 0},    {u"hhp5ci2ln", 5},
                        {u"hhp5ln2ci", 0},
                        {u"hhp 8", 0}};
  for (const Case& c : cases) {
    TJGdata d;
    d.ReadTempLine(c.line);
    EXPECT_EQ(d.w_IPNo, c.ipno) << std::string(c.line.begin(), c.line.end());
  }
}

// ---- Indicated points --------------------------------------------------------------

TEST(ReaderPoints, NumberAndKind) {
  struct Case {
    u16string_view line;
    int32_t n;  // 0: nothing stored
    // The mark after the number: 0 for none, 1 for "-", 2 for "ln", 3 for "ci" and 4 for "ch".
    int32_t sta;
  };
  // Numbers from 1 to 99 are accepted. The marks are tried in a fixed order and the last match
  // decides both the kind and where the number ends.
  const Case cases[] = {
      {u"hp1 10 20", 1, 0},   {u"hp99 10 20", 99, 0}, {u"hp0 10 20", 0, 0},
      {u"hp100 10 20", 0, 0}, {u"hp-1 10 20", 0, 0},  {u"hp5- 10 20", 5, 1},
      {u"hp6ln 10 20", 6, 2}, {u"hp7ci 10 20", 7, 3}, {u"hp8ch 10 20", 8, 4},
      {u"hp5-ci 10 20", 0, 0},  // "5-" is no number
      {u"hp9ch- 10 20", 9, 4},  // "ch", tried after "-", cuts the number shorter
      {u"hp3 10", 0, 0},        // too few tokens
      {u"hpx 10 20", 0, 0},
  };
  for (const Case& c : cases) {
    TJGdata d;
    d.ReadTempLine(c.line);
    const std::string name(c.line.begin(), c.line.end());
    if (c.n == 0) {
      EXPECT_EQ(d.IPointN, 0) << name;
      for (const TJgIndPoint& p : d.IPoints) EXPECT_FALSE(p.flg) << name;
    } else {
      EXPECT_EQ(d.IPointN, 1) << name;
      EXPECT_TRUE(d.IPoints[c.n].flg) << name;
      EXPECT_EQ(d.IPoints[c.n].x, 10.0) << name;
      EXPECT_EQ(d.IPoints[c.n].y, 20.0) << name;
      EXPECT_EQ(d.IPoints[c.n].sta, c.sta) << name;
    }
    // Entry 0 stays unused because the numbers start at 1, so a rejected number must not end up
    // there.
    EXPECT_FALSE(d.IPoints[0].flg);
  }
}

TEST(ReaderPoints, SecondRecordOverwritesAndIsCounted) {
  TJGdata d;
  Feed(d, {u"hp5- 1 2", u"hp5 3 4 extra"});
  // IPointN counts records and not different points, so two records for point 5 give 2.
  EXPECT_EQ(d.IPointN, 2);
  EXPECT_EQ(d.IPoints[5].x, 3.0);
  EXPECT_EQ(d.IPoints[5].y, 4.0);
  // The second record has no mark, so the kind 1 left by "hp5-" is replaced too.
  EXPECT_EQ(d.IPoints[5].sta, 0);
}

// ---- Entities --------------------------------------------------------------------

TEST(ReaderEntities, CirclesAndArcs) {
  TJGdata d;
  // The token count decides the kind: four make a circle and eight or more an arc, with tokens
  // past the eighth ignored. The lines with five and seven tokens store nothing.
  Feed(d, {u"lc3", u"ci 1 2 3", u"ci 4 5 6 7", u"ci 1 2 3 4 5 6", u"ci 1 2 3 10 20 0.5 30",
           u"ci 1 2 3 10 20 0.5 30 99"});
  ASSERT_EQ(d.EntCircN, 1);
  EXPECT_EQ(d.EntCirc[0].cx, 1.0);
  EXPECT_EQ(d.EntCirc[0].cy, 2.0);
  EXPECT_EQ(d.EntCirc[0].cr, 3.0);
  EXPECT_EQ(d.EntCirc[0].att.Col, 3);
  ASSERT_EQ(d.EntArcN, 2);
  const TJgEntArc& a = d.EntArc[0];
  EXPECT_EQ(a.cx, 1.0);
  EXPECT_EQ(a.cr, 3.0);
  EXPECT_EQ(a.sa, 10.0);
  EXPECT_EQ(a.ea, 20.0);
  EXPECT_EQ(a.he, 0.5);
  EXPECT_EQ(a.ka, 30.0);
  EXPECT_EQ(d.EntN, 3);
}

TEST(ReaderEntities, TextsTakeTheirTypeSizeAndColour) {
  TJGdata d;
  // Type 3 gets its width 3.5 from hcw and its colour 6 from hcc. The pen colour 4 is set to a
  // different value so that a mix-up would show.
  Feed(d, {u"hcw 1 2 3.5 4 5 6 7 8 9 10", u"hcc 1 2 6 4 5 6 7 8 9 10", u"lc4", u"cc7",
           u"cn3", u"cn$Gothic", u"cv 1 2 3 4 typed", u"cn0 4 5 0.5 9", u"ct 1 2 3 4 free",
           u"cn11", u"c2 1 2 3 4 eleven"});
  ASSERT_EQ(d.EntTextN, 3);
  const TJgEntText& t = d.EntText[0];
  EXPECT_EQ(t.no, 1);
  EXPECT_EQ(t.cc, 7);
  EXPECT_EQ(t.cn, 3);
  EXPECT_EQ(t.mw, 3.5);
  // No hch record was read, so this is the default height of type 3.
  EXPECT_EQ(t.mh, 3.0);
  EXPECT_EQ(t.att.Col, 6);  // the type's colour, not the pen's
  EXPECT_EQ(t.fo, u"Gothic");
  EXPECT_EQ(t.st, u"typed");
  const TJgEntText& f = d.EntText[1];
  EXPECT_EQ(f.no, 6);
  EXPECT_EQ(f.cn, 0);
  EXPECT_EQ(f.mw, 4.0);
  EXPECT_EQ(f.mh, 5.0);
  EXPECT_EQ(f.md, 0.5);
  EXPECT_EQ(f.att.Col, 9);
  // Type 11 has no entry in the table of ten types, so the text takes the size and colour last set
  // by cn0.
  const TJgEntText& e = d.EntText[2];
  EXPECT_EQ(e.no, 9);
  EXPECT_EQ(e.cn, 11);
  EXPECT_EQ(e.mw, 4.0);
  EXPECT_EQ(e.att.Col, 9);
}

TEST(ReaderEntities, TextKindsByCode) {
  const u16string_view codes[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                  u"cp", u"ct", u"ck", u"cz", u"c2"};
  TJGdata d;
  for (u16string_view c : codes) d.ReadTempLine(u16string(c) + u" 0 0 1 0 s");
  d.ReadTempLine(u"cx 0 0 1 0 s");  // no text kind, six tokens: nothing
  ASSERT_EQ(d.EntTextN, 10);
  EXPECT_EQ(d.EntN, 10);
  // The kind number is the place of the code in the list above, so the order of that list matters.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(d.EntText[k].no, k);
}

TEST(ReaderEntities, PointsAndMarksTakeThePointColour) {
  TJGdata d;
  // Three tokens make a point and six or more a mark, with anything past the sixth ignored. Both
  // take colour 6 from pn, not the pen colour 2.
  Feed(d, {u"lc2", u"pn6", u"pt 1 2", u"pt 3 4 2.5 45 7", u"pt 3 4 2.5 45 7 extra"});
  ASSERT_EQ(d.EntPntN, 1);
  EXPECT_EQ(d.EntPnt[0].px, 1.0);
  EXPECT_EQ(d.EntPnt[0].py, 2.0);
  EXPECT_EQ(d.EntPnt[0].att.Col, 6);
  ASSERT_EQ(d.EntMarkN, 2);
  EXPECT_EQ(d.EntMark[0].px, 3.0);
  EXPECT_EQ(d.EntMark[0].bai, 2.5);
  EXPECT_EQ(d.EntMark[0].ang, 45.0);
  EXPECT_EQ(d.EntMark[0].cod, 7);
  EXPECT_EQ(d.EntMark[0].att.Col, 6);
}

TEST(ReaderEntities, Blocks) {
  TJGdata d;
  Feed(d, {u"BL 1 2 door", u"BL 3 4 \"two words", u"BL 5 6"});
  // "BL 5 6" has no name token, so it stores no block.
  ASSERT_EQ(d.EntBlkN, 2);
  EXPECT_EQ(d.EntBlk[0].px, 1.0);
  EXPECT_EQ(d.EntBlk[0].py, 2.0);
  EXPECT_EQ(d.EntBlk[0].nam, u"door");
  EXPECT_EQ(d.EntBlk[1].nam, u"two words");
}

TEST(ReaderEntities, CircularSolids) {
  TJGdata d;
  Feed(d, {u"lc10 4660", u"sc 1 2 3 4 5 6 7 8", u"se 1 2 3 4 5 6 7 9", u"so 1 2 3 4 5 6 7 8.5",
           u"sg 1 2 3 4 5 6 7 9.5", u"sc 1 2 3 4 5 6 7"});
  ASSERT_EQ(d.EntSldCN, 1);
  ASSERT_EQ(d.EntSldEN, 1);
  ASSERT_EQ(d.EntSldON, 1);
  ASSERT_EQ(d.EntSldGN, 1);
  const TJgEntSldC& c = d.EntSldC[0];
  // Color is the second value of the lc10 record, while att.Col keeps the pen number 10.
  EXPECT_EQ(c.Color, 4660);
  EXPECT_EQ(c.att.Col, 10);
  EXPECT_EQ(c.cx, 1.0);
  EXPECT_EQ(c.cy, 2.0);
  EXPECT_EQ(c.cr, 3.0);
  EXPECT_EQ(c.he, 4.0);
  EXPECT_EQ(c.ka, 5.0);
  EXPECT_EQ(c.sa, 6.0);
  EXPECT_EQ(c.da, 7.0);
  // The ninth token is a whole number for sc and se, but a real number for so and sg, where it
  // goes to ri.
  EXPECT_EQ(c.fl, 8);
  EXPECT_EQ(d.EntSldE[0].fl, 9);
  EXPECT_EQ(d.EntSldO[0].ri, 8.5);
  EXPECT_EQ(d.EntSldO[0].da, 7.0);
  EXPECT_EQ(d.EntSldG[0].ri, 9.5);
  EXPECT_EQ(d.EntN, 4);
  const int32_t kinds[] = {kEntSldC, kEntSldE, kEntSldO, kEntSldG};
  // The index keeps the order in which the records were read, across all kinds.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(d.EntNo[k].yn, kinds[k]);
}

// Coinciding corners (within 1e-12) make a solid with fewer corners, tried
// in a fixed order.
TEST(ReaderEntities, SolidCornerReduction) {
  struct Case {
    u16string_view line;
    int corners;        // 2, 3 or 4
    double xy[8];       // expected corners in order
  };
  // With four corners given, one that repeats another is dropped, whichever pair it is. With three
  // given, only neighbours are merged: P3 = P1 stays a solid of three corners. A difference of
  // 1e-12 still counts as the same place, 2e-12 does not.
  const Case cases[] = {
      {u"sl 0 0 5 5", 2, {0, 0, 5, 5}},
      {u"sl 1 1 1 1 5 6", 2, {1, 1, 5, 6}},                 // P1 = P2
      {u"sl 1 1 5 6 5 6", 2, {1, 1, 5, 6}},                 // P2 = P3
      {u"sl 1 1 5 6 1 1", 3, {1, 1, 5, 6, 1, 1}},           // P3 = P1 is kept
      {u"sl 0 0 4 0 4 3", 3, {0, 0, 4, 0, 4, 3}},
      {u"sl 2 2 2 2 2 2 2 2", 2, {2, 2, 2, 2}},             // all equal: P1, P4
      {u"sl 1 1 1 1 1 1 7 8", 2, {1, 1, 7, 8}},             // P1 = P2 = P3
      {u"sl 1 1 5 5 5 5 5 5", 2, {1, 1, 5, 5}},             // P2 = P3 = P4
      {u"sl 1 1 1 1 7 8 7 8", 2, {1, 1, 7, 8}},             // P1 = P2, P3 = P4
      {u"sl 0 0 4 0 4 3 0 0", 3, {0, 0, 4, 0, 4, 3}},       // P4 = P1
      {u"sl 0 0 4 0 4 3 4 0", 3, {0, 0, 4, 0, 4, 3}},       // P4 = P2
      {u"sl 0 0 4 0 4 3 4 3", 3, {0, 0, 4, 0, 4, 3}},       // P4 = P3
      {u"sl 0 0 4 0 0 0 4 3", 3, {0, 0, 4, 0, 4, 3}},       // P3 = P1
      {u"sl 0 0 4 0 4 0 4 3", 3, {0, 0, 4, 0, 4, 3}},       // P3 = P2
      {u"sl 0 0 0 0 4 0 4 3", 3, {0, 0, 4, 0, 4, 3}},       // P2 = P1
      {u"sl 0 0 4 0 4 3 0 3", 4, {0, 0, 4, 0, 4, 3, 0, 3}},
      {u"sl 0 0 4 0 4 3 0 3 junk", 4, {0, 0, 4, 0, 4, 3, 0, 3}},
      {u"sl 0 0 1e-12 -1e-12 4 3 0 3", 3, {0, 0, 4, 3, 0, 3}},  // within tolerance
      {u"sl 0 0 2e-12 0 4 3 0 3", 4, {0, 0, 2e-12, 0, 4, 3, 0, 3}},
  };
  for (const Case& c : cases) {
    TJGdata d;
    // The order matters: lc10 sets the solid colour 99, then lc4 changes the pen, so the two
    // colours can be checked apart.
    Feed(d, {u"lc10 99", u"lc4", c.line});
    const std::string name(c.line.begin(), c.line.end());
    EXPECT_EQ(d.EntN, 1) << name;
    EXPECT_EQ(d.EntSld2N, c.corners == 2 ? 1 : 0) << name;
    EXPECT_EQ(d.EntSld3N, c.corners == 3 ? 1 : 0) << name;
    EXPECT_EQ(d.EntSld4N, c.corners == 4 ? 1 : 0) << name;
    double got[8] = {};
    // The value -1 stays if no solid of the expected kind was stored, so the colour checks below
    // fail as well.
    int32_t color = -1, col = -1;
    if (c.corners == 2 && d.EntSld2N == 1) {
      const TJgEntSld2& s = d.EntSld2[0];
      const double v[] = {s.x1, s.y1, s.x2, s.y2};
      std::copy(std::begin(v), std::end(v), got);
      color = s.Color;
      col = s.att.Col;
    } else if (c.corners == 3 && d.EntSld3N == 1) {
      const TJgEntSld3& s = d.EntSld3[0];
      const double v[] = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
      std::copy(std::begin(v), std::end(v), got);
      color = s.Color;
      col = s.att.Col;
    } else if (c.corners == 4 && d.EntSld4N == 1) {
      const TJgEntSld4& s = d.EntSld4[0];
      const double v[] = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
      std::copy(std::begin(v), std::end(v), got);
      color = s.Color;
      col = s.att.Col;
    }
    for (int k = 0; k < 2 * c.corners; ++k) EXPECT_EQ(got[k], c.xy[k]) << name << " #" << k;
    EXPECT_EQ(color, 99) << name;  // the solid colour value
    EXPECT_EQ(col, 4) << name;     // the pen colour stays in att
  }
}

TEST(ReaderEntities, EntityIndexFollowsFileOrder) {
  TJGdata d;
  Feed(d, {u"1 2 3 4", u"ci 0 0 1", u"msg", u"0 0 1 1", u"cs 1 1 2 2 10", u"pt 1 1",
           u"5 6 7 8", u"sl 0 0 1 0 1 1"});
  // The line between "msg" and "cs" gets no entry of its own, so the next plain line has number 1.
  // The dimension is entered once its text has been read.
  const TJgEntNo want[] = {{kEntLine, 0}, {kEntCirc, 0}, {kEntDim, 0},
                           {kEntPnt, 0},  {kEntLine, 1}, {kEntSld3, 0}};
  ASSERT_EQ(d.EntN, 6);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(d.EntNo[k].yn, want[k].yn) << k;
    EXPECT_EQ(d.EntNo[k].no, want[k].no) << k;
  }
}

// ---- Curves and dimensions ----------------------------------------------------------

TEST(ReaderCurves, LinesAreNumberedByTheirCurve) {
  TJGdata d;
  Feed(d, {u"1 1 1 1",                                  // 0
           u"pl", u"1 1 1 1", u"1 1 1 1", u"#", u"1 1 1 1",  // 1 1 | 0
           u"pl", u"1 1 1 1", u"z1", u"hhp3", u"1 1 1 1",    // 2 2 (z, hhp keep it)
           u"lc2", u"1 1 1 1",                          // 0
           u"pl", u"1 1 1 1", u"ci 0 0 1", u"1 1 1 1",  // 3 | 0
           u"pl", u"msg", u"1 1 1 1", u"1 1 1 1"});     // "msg" ends the curve; the
                                                        // lines are dimension lines
  const int32_t want[] = {0, 1, 1, 0, 2, 2, 0, 3, 0};
  ASSERT_EQ(d.EntLineN, 9);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(d.EntLine[k].CrvNo, want[k]) << k;
  // Each "pl" takes a new number, so the fourth one counts although no stored line belongs to it.
  EXPECT_EQ(d.w_CrvNo, 4);
}

TEST(ReaderCurves, AttributeRecordsEndACurve) {
  for (u16string_view rec : {u"lg1", u"ly1", u"lc1", u"lt1", u"lw1", u"cn$F", u"cn1", u"cc1",
                             u"pn1", u"msg", u"#", u"pt 1 1", u"BL 1 1 b"}) {
    TJGdata d;
    Feed(d, {u"pl", rec, u"1 2 3 4"});
    const std::string name(rec.begin(), rec.end());
    // Only the flag is checked in this loop, since after "msg" the line is held for a dimension
    // and EntLine stays empty.
    EXPECT_FALSE(d.w_CrvFl) << name;
  }
  for (u16string_view rec : {u"z1", u"hhp1", u"hp1 0 0", u"lgnX", u"lynX", u"hk 1", u"bz"}) {
    TJGdata d;
    Feed(d, {u"pl", rec, u"1 2 3 4"});
    const std::string name(rec.begin(), rec.end());
    EXPECT_TRUE(d.w_CrvFl) << name;
    ASSERT_EQ(d.EntLineN, 1) << name;
    // The line still belongs to curve 1, because none of these records closes it.
    EXPECT_EQ(d.EntLine[0].CrvNo, 1) << name;
  }
}

TEST(ReaderDims, LineAndTextMakeOneDimension) {
  TJGdata d;
  // The second line replaces the first as the pending one, so 9 9 9 9 leaves no trace. The colour
  // changes before each step show at which moment the attributes are copied.
  Feed(d, {u"lc5", u"lt2", u"msg", u"9 9 9 9", u"lc6", u"0 0 100 0", u"lc7", u"cs 50 1 60 1 100"});
  EXPECT_EQ(d.EntLineN, 0);
  ASSERT_EQ(d.EntDimN, 1);
  EXPECT_EQ(d.EntN, 1);
  EXPECT_EQ(d.EntNo[0].yn, kEntDim);
  const TJgEntDim& dim = d.EntDim[0];
  // The dimension takes the attributes in force when its text is read, after lc7, whereas its line
  // keeps those from lc6.
  EXPECT_EQ(dim.att.Col, 7);
  EXPECT_EQ(dim.lin.att.Col, 6);  // attributes when the last line was read
  EXPECT_EQ(dim.lin.att.Ltp, 2);
  EXPECT_EQ(dim.lin.x1, 0.0);
  EXPECT_EQ(dim.lin.x2, 100.0);
  EXPECT_EQ(dim.lin.CrvNo, 0);
  EXPECT_EQ(dim.txt.no, 2);
  EXPECT_EQ(dim.txt.st, u"100");
  EXPECT_EQ(dim.txt.x1, 50.0);
  EXPECT_EQ(dim.txt.y2, 1.0);
  EXPECT_EQ(dim.txt.att.Col, d.Mojisyu[1].mc);  // text type 1 by default
  // The text completes the dimension, so a new "msg" is needed for the next one.
  EXPECT_FALSE(d.w_DimFl);
}

TEST(ReaderDims, TextWithoutLineUsesThePendingLine) {
  TJGdata d;
  Feed(d, {u"msg", u"cs 1 2 3 4 a"});
  ASSERT_EQ(d.EntDimN, 1);
  EXPECT_EQ(d.EntDim[0].lin.x1, 0.0);
  // With no line read so far, the pending line has its starting values, from x = 0 to x = 1 in
  // colour 1.
  EXPECT_EQ(d.EntDim[0].lin.x2, 1.0);
  EXPECT_EQ(d.EntDim[0].lin.att.Col, 1);
  // The pending line stays from the first dimension.
  Feed(d, {u"msg", u"3 4 5 6", u"cs 1 2 3 4 b", u"msg", u"cs 1 2 3 4 c"});
  ASSERT_EQ(d.EntDimN, 3);
  // The third dimension had no line of its own and reuses 3 4 5 6 from the second.
  EXPECT_EQ(d.EntDim[2].lin.x1, 3.0);
  EXPECT_EQ(d.EntDim[2].lin.y2, 6.0);
  EXPECT_EQ(d.EntLineN, 0);
}

TEST(ReaderDims, OtherRecordsEndTheDimension) {
  {
    TJGdata d;  // another text kind stores a text; the line is dropped
    Feed(d, {u"msg", u"1 2 3 4", u"ch 1 2 3 4 t", u"cs 1 2 3 4 u"});
    EXPECT_EQ(d.EntDimN, 0);
    EXPECT_EQ(d.EntLineN, 0);
    ASSERT_EQ(d.EntTextN, 2);
    // The "ch" text closed the dimension, so the "cs" after it is stored as an ordinary text of
    // kind 2.
    EXPECT_EQ(d.EntText[0].no, 0);
    EXPECT_EQ(d.EntText[1].no, 2);
  }
  {
    TJGdata d;  // "cs" without "msg" is a text
    d.ReadTempLine(u"cs 1 2 3 4 u");
    EXPECT_EQ(d.EntTextN, 1);
    EXPECT_EQ(d.EntDimN, 0);
  }
  for (u16string_view rec : {u"#", u"pl", u"ci 0 0 1", u"pt 0 0"}) {
    TJGdata d;
    Feed(d, {u"msg", rec, u"1 2 3 4"});
    EXPECT_FALSE(d.w_DimFl) << std::string(rec.begin(), rec.end());
    // The dimension is closed, so the line is stored as an ordinary one.
    EXPECT_EQ(d.EntLineN, 1);
  }
  {
    TJGdata d;  // attribute records do not end it
    Feed(d, {u"msg", u"lc3", u"lg1", u"z1", u"1 2 3 4"});
    EXPECT_TRUE(d.w_DimFl);
    EXPECT_EQ(d.EntLineN, 0);
    // The pending line takes the colour and group set after "msg", since attributes are copied
    // when the line itself is read.
    EXPECT_EQ(d.EntSunLine.att.Col, 3);
    EXPECT_EQ(d.EntSunLine.att.LGrp, 1);
  }
}

}  // namespace
