// What the host handed over in its temp file, apart from the entities: the
// encoding, drawing settings, the host's current attributes, the indicated
// points and the layer table. The reader fills it; the commands read the
// current values where an argument stands for "the host's current one".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/JgRecords.h"

struct TJgHostSettings {
  // Every field at its default: a drawing read from no file at all.
  TJgHostSettings() { Reset(); }

  // Back to the defaults. RGB and Mojisyu[0] are left as they are.
  void Reset();

  bool MojiCode = false;  // the temp file was UTF-8
  double Jikukaku = 0.0;
  std::u16string ZumenFile;
  std::array<double, 16> LGrpScale{};
  double ZumenXsize = 0.0, ZumenYsize = 0.0;
  std::array<TJgMojisyu, 11> Mojisyu{};  // index 1..10; 0 unused
  std::array<int32_t, 356> RGB{};
  bool Zusun = false;
  double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;
  int32_t CurLGrp = 0, CurLay = 0, CurCol = 1, CurLtp = 1, CurWid = 0;
  int32_t CurMjs = 1;
  double CurMjsW = 2.0, CurMjsH = 2.0, CurMjsD = 0.0;
  int32_t CurMjsC = 1;
  std::u16string CurFont;
  std::vector<TJgIndPoint> IPoints;  // 100 entries, 1..99 used
  int32_t IPointN = 0;
  bool WidF = false;
  std::vector<int32_t> LGrpStat;        // 16
  std::vector<std::u16string> LGrpName;  // 16
  std::vector<int32_t> LayStat;          // 256, group * 16 + layer
  std::vector<std::u16string> LayName;   // 256

  // ---- Colour and line-type codes ----------------------------------------
  // A list position of the dialog as the host's code; 0 or less is the
  // host's current value. There is no upper bound: a position beyond its
  // list gives a code by the same rule, and one so large that adding the
  // list's offset passes 2^31 - 1 wraps round to a negative code as 32-bit
  // two's-complement arithmetic does (2147483647 gives colour -2147483558
  // and line type -2147483637).
  int32_t GetColNo(int32_t a) const;
  int32_t GetLtpNo(int32_t a) const;
  // The display colour (r + g * 256 + b * 65536) of a colour code; 0 for a
  // code without one.
  int32_t GetColorDisp(int32_t col) const;
};
