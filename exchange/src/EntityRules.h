// The rules the entity commands (S_), the appenders (A_) and, for texts, the
// reader share: what makes an entity degenerate, how arguments are
// normalised, how a text takes its style. Internal to the exchange library.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/JgEntityRules.h"
#include "exchange/JgHostSettings.h"
#include "exchange/JgOutputState.h"
#include "exchange/JgRecords.h"
#include "util/Convert.h"
#include "util/StrUtil.h"
#include "util/Tolerances.h"

namespace jg_rules {

// A text of blanks, full-width spaces and control characters only is no text.
inline bool IsBlankText(std::u16string_view m) { return StripSpaces(m).empty(); }

// A text direction (x2, y2) of (0, 0) places no text.
inline bool NoTextDirection(double x2, double y2) {
  return tolerance::IsZero(x2) && tolerance::IsZero(y2);
}

// The text of a dimension that has none of its own: the line's length,
// rounded to a multiple of 1e-10 with halves upwards. The whole part is
// taken in floating point, so a long line cannot overflow an integer.
inline std::u16string DimensionLengthText(double lx1, double ly1, double lx2, double ly2) {
  const double dx = lx2 - lx1;
  const double dy = ly2 - ly1;
  const double len = std::sqrt(dx * dx + dy * dy);
  return FloatToText(std::trunc(len / tolerance::kValue + 0.5) * tolerance::kValue);
}

// A mark code outside -7..11 is -3.
inline int32_t MarkCode(int32_t cod) { return (cod < -7 || cod > 11) ? -3 : cod; }

// A mark scale that is zero is 1.
inline double MarkScale(double bai) { return tolerance::IsZero(bai) ? 1.0 : bai; }

// The codes a circular solid "sc" takes.
inline bool SolidCCode(int32_t cod) { return cod == -1 || cod == 0 || cod == 5 || cod == 100; }

// The codes a circular solid "se" takes.
inline bool SolidECode(int32_t cod) { return cod == 0 || cod == 100; }

// The radii of a ring: both positive, the inner one smaller by more than
// the tolerance.
inline bool RingRadii(double r, double ri) {
  return tolerance::IsPositive(r) && tolerance::IsPositive(ri) && ri < r - tolerance::kValue;
}

// Type, base-point code, size, spacing, colour and font of a text from the
// running text attributes: a preset type (1..10) takes size, spacing and
// colour from the host's text types, any other type the free size. So a
// text carries the colour of its text type, not the pen colour.
inline void FillTextStyle(const TJgHostSettings& host, const TJgOutputState& out, TJgEntText& t) {
  t.cc = out.w_Mbs;
  t.cn = out.w_Mjs;
  if (t.cn >= 1 && t.cn <= 10) {
    const TJgMojisyu& m = host.Mojisyu[static_cast<size_t>(t.cn)];
    t.mw = m.mw;
    t.mh = m.mh;
    t.md = m.md;
    t.att.Col = m.mc;
  } else {
    t.mw = out.w_MjsW;
    t.mh = out.w_MjsH;
    t.md = out.w_MjsD;
    t.att.Col = out.w_MjsC;
  }
  t.fo = out.w_Font;
}

}  // namespace jg_rules
