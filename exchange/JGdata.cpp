// Construction, defaults, the entity index and the colour/line-type codes.
#include "exchange/JGaibu.h"

#include "util/StrUtil.h"


// Gives a drawing object its starting state, empties it again, and supplies the bookkeeping the
// appenders rely on. DataInit sets the defaults and zeroes the entity counts together with their
// arrays, so the two agree from the start. When an entity is stored, SetEntNo adds its index entry
// and SetEntAttr copies the running attributes onto it. GetColNo and GetLtpNo turn short numbers
// into stored codes, and GetColorDisp turns a colour code into a display value.
TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  for (int32_t n = 1; n <= 10; ++n) Mojisyu[n] = TJgMojisyu{3.0, 3.0, 0.0, 2};
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;
  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();

  LGrpStat.assign(16, 0);
  LGrpName.assign(16, std::u16string());
  LayStat.assign(256, 0);
  LayName.assign(256, std::u16string());

  IPoints.assign(100, TJgIndPoint{});
  IPointN = 0;
  WidF = false;

  // The output state starts as S_Init leaves it; the reader's own running
  // state (indicated-point number, attribute bits, curves, dimensions) starts
  // empty.
  S_Init();
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;

  EntSunLine = TJgEntLine{};
  EntSunLine.att = TJgEntAttr{0, 0, 0, 1, 1, 0, 0};
  EntSunLine.x2 = 1.0;

  EntN = 0;
  EntNo.clear();
  EntLineN = EntCircN = EntArcN = EntTextN = EntPntN = EntMarkN = EntDimN = EntBlkN = 0;
  EntSld2N = EntSld3N = EntSld4N = EntSldCN = EntSldEN = EntSldON = EntSldGN = 0;
  EntLine.clear();
  EntCirc.clear();
  EntArc.clear();
  EntText.clear();
  EntPnt.clear();
  EntMark.clear();
  EntDim.clear();
  EntBlk.clear();
  EntSld2.clear();
  EntSld3.clear();
  EntSld4.clear();
  EntSldC.clear();
  EntSldE.clear();
  EntSldO.clear();
  EntSldG.clear();
  t_MemN = 0;
  t_Mem.clear();
  t_PLineN = 0;
  t_PLine.clear();
  aCol = 0;
  aSCol = 0;
}

// Empties the arrays but leaves counts such as EntN as they were, so DataInit must run before the
// object is filled again.
void TJGdata::DataFree() {
  LGrpStat.clear();
  LGrpName.clear();
  LayStat.clear();
  LayName.clear();
  IPoints.clear();
  EntNo.clear();
  EntLine.clear();
  EntCirc.clear();
  EntArc.clear();
  EntText.clear();
  EntPnt.clear();
  EntMark.clear();
  EntDim.clear();
  EntBlk.clear();
  EntSld2.clear();
  EntSld3.clear();
  EntSld4.clear();
  EntSldC.clear();
  EntSldE.clear();
  EntSldO.clear();
  EntSldG.clear();
  t_Mem.clear();
  t_PLine.clear();
}

// EntN, not EntNo.size(), tells how many entries are valid. The array grows only when the count
// reaches 1, 1001, 2001 and so on (entry 1001 resizes it to 2000), so EntN must rise one at a
// time.
void TJGdata::SetEntNo(int32_t a_yn, int32_t a_no) {
  ++EntN;
  // The length is the next multiple of 1000; std::vector keeps the cost of
  // growing amortised constant per entry.
  if (EntN % 1000 == 1) EntNo.resize(static_cast<size_t>(EntN) + 999);
  EntNo[static_cast<size_t>(EntN) - 1] = TJgEntNo{a_yn, a_no};
}

// Callers that need another colour, such as A_Dim through FillText, overwrite Col afterwards.
void TJGdata::SetEntAttr(TJgEntAttr& at) const {
  at.IPNo = w_IPNo;
  at.LGrp = w_LGrp;
  at.Lay = w_Lay;
  at.Col = w_Col;
  at.Ltp = w_Ltp;
  at.Wid = w_Wid;
  at.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJgEntAttr& a1, const TJgEntAttr& a2) const { a1 = a2; }

// Zero or less picks the current colour; 10 becomes 101 and 25 becomes 116, the range of the
// second table in GetColorDisp.
int32_t TJGdata::GetColNo(int32_t a) const {
  if (a <= 0) return CurCol;
  if (a <= 9) return a;
  return a + 91;
}

// Above 9 the codes have gaps: 10 to 18 become 11 to 19, and 19 becomes 31.
int32_t TJGdata::GetLtpNo(int32_t a) const {
  if (a <= 0) return CurLtp;
  if (a <= 9) return a;
  if (a <= 18) return a + 1;
  return a + 12;
}

int32_t TJGdata::GetColorDisp(int32_t col) const {
  struct Rgb {
    int32_t r, g, b;
  };
  static constexpr Rgb kPen[9] = {
      {0, 192, 192}, {0, 0, 0},   {0, 192, 0},   {192, 192, 0},  {192, 0, 192},
      {0, 0, 255},   {0, 128, 128}, {255, 0, 128}, {255, 128, 255}};
  static constexpr Rgb kSxf[16] = {
      {0, 0, 0},     {255, 0, 0},     {0, 255, 0},    {0, 0, 255},    {255, 255, 0},  {255, 0, 255},
      {0, 255, 255}, {0, 0, 0},       {192, 0, 128},  {192, 128, 64}, {255, 128, 0},  {128, 192, 128},
      {0, 128, 255}, {128, 64, 255},  {192, 192, 192}, {128, 128, 128}};
  if (col >= 1 && col <= 9) {
    const Rgb& c = kPen[col - 1];
    return MakeRGB(c.r, c.g, c.b);
  }
  if (col >= 101 && col <= 116) {
    const Rgb& c = kSxf[col - 101];
    return MakeRGB(c.r, c.g, c.b);
  }
  // Codes outside both tables, such as 10 or 117, give 0.
  return 0;
}
