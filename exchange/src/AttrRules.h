// The range rules the attribute commands (S_) and the attribute setters (A_)
// share: what an out-of-range or "current" argument stands for. Internal to
// the exchange library.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/JgHostSettings.h"
#include "util/StrUtil.h"

namespace jg_rules {

// Mode 1 reads a colour as a list position of the dialog (0 and below: the
// host's current colour); any other mode takes it as a host code.
inline int32_t ColourCode(const TJgHostSettings& host, int32_t col, int32_t mode) {
  return mode == 1 ? host.GetColNo(col) : col;
}

// The same for a line type.
inline int32_t LineTypeCode(const TJgHostSettings& host, int32_t ltp, int32_t mode) {
  return mode == 1 ? host.GetLtpNo(ltp) : ltp;
}

// -1 stands for the host's current width; anything outside 0..30000 is 0.
inline int32_t Width(const TJgHostSettings& host, int32_t wid) {
  if (wid == -1) wid = host.CurWid;
  return (wid < 0 || wid > 30000) ? 0 : wid;
}

// The colour as ColourCode reads it. A text type outside 0..10 stands for
// the host's current type, and for the current free size and colour when
// that type is 0.
inline void TextType(const TJgHostSettings& host, int32_t& mjs, double& mw, double& mh, double& md,
                     int32_t& col, int32_t mode) {
  col = ColourCode(host, col, mode);
  if (mjs < 0 || mjs > 10) {
    mjs = host.CurMjs;
    if (mjs == 0) {
      mw = host.CurMjsW;
      mh = host.CurMjsH;
      md = host.CurMjsD;
      col = host.CurMjsC;
    }
  }
}

// A base-point code outside 0..8 is 0.
inline int32_t BaseCode(int32_t mbs) { return (mbs < 0 || mbs > 8) ? 0 : mbs; }

// An empty name or exactly "<>" stands for the host's current font.
inline const std::u16string& Font(const TJgHostSettings& host, const std::u16string& fnt) {
  return (fnt.empty() || fnt == u"<>") ? host.CurFont : fnt;
}

// A solid colour value outside 0..0xFFFFFF is 0.
inline int32_t SolidColour(int32_t col) { return (col < 0 || col > 0xFFFFFF) ? 0 : col; }

// Components outside 0..255 are 0; packed as r + g * 256 + b * 65536.
inline int32_t SolidColourRGB(int32_t r, int32_t g, int32_t b) {
  auto c = [](int32_t v) { return (v < 0 || v > 255) ? 0 : v; };
  return MakeRGB(c(r), c(g), c(b));
}

}  // namespace jg_rules
