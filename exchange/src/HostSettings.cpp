// The host's settings as read: their defaults and the colour and line-type
// codes they lend to list positions.
#include "exchange/JgHostSettings.h"

#include <cstdint>

#include "util/StrUtil.h"

void TJgHostSettings::Reset() {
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
}

namespace {

// a + offset as 32-bit two's-complement arithmetic gives it: a position near
// the top of the range (from a damaged settings file, or any caller's code)
// wraps to a negative code instead of overflowing. Unsigned arithmetic is
// defined to wrap, and turning the result back into int32_t keeps the bits.
int32_t AddWrapping(int32_t a, int32_t offset) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(offset));
}

}  // namespace

int32_t TJgHostSettings::GetColNo(int32_t a) const {
  if (a <= 0) return CurCol;
  if (a <= 9) return a;
  return AddWrapping(a, 91);
}

int32_t TJgHostSettings::GetLtpNo(int32_t a) const {
  if (a <= 0) return CurLtp;
  if (a <= 9) return a;
  if (a <= 18) return a + 1;
  return AddWrapping(a, 12);
}

int32_t TJgHostSettings::GetColorDisp(int32_t col) const {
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
  return 0;
}
