// The attribute commands. Each writes its line only when the value differs
// from the one written last or when its repeat flag forces it; writing it
// stores the value and clears the flag.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "exchange/JgCommandWriter.h"

#include "AttrRules.h"
#include "exchange/JgEntityRules.h"
#include "util/Convert.h"

namespace {

// Upper-case hexadecimal digits of the value's 32-bit pattern, without
// leading zeros and with at least one digit: 10 -> "A", -1 -> "FFFFFFFF".
void AppendHex(std::u16string& out, int32_t v) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  char16_t buf[8];
  int n = 0;
  uint32_t u = static_cast<uint32_t>(v);
  do {
    buf[n++] = kDigits[u & 0xFu];
    u >>= 4;
  } while (u != 0);
  while (n > 0) out.push_back(buf[--n]);
}

std::u16string CodeInt(std::u16string_view code, int32_t v) {
  std::u16string s;
  s.reserve(code.size() + 11);
  s.append(code);
  AppendIntText(s, v);
  return s;
}

std::u16string CodeHex(std::u16string_view code, int32_t v) {
  std::u16string s;
  s.reserve(code.size() + 8);
  s.append(code);
  AppendHex(s, v);
  return s;
}

}  // namespace

void TJgCommandWriter::S_LGrp(int32_t lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  SendMem(CodeHex(u"lg", lgrp));
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // Layers are numbered within their group: the next layer is always written.
  w_FlgLay = true;
}

void TJgCommandWriter::S_Lay(int32_t lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  SendMem(CodeHex(u"ly", lay));
  w_Lay = lay;
  w_FlgLay = false;
}

void TJgCommandWriter::S_Col(int32_t col, int32_t mode) {
  col = jg_rules::ColourCode(*this, col, mode);
  if (!w_FlgCol && col == w_Col) return;
  SendMem(CodeInt(u"lc", col));
  w_Col = col;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void TJgCommandWriter::S_Ltp(int32_t ltp, int32_t mode) {
  ltp = jg_rules::LineTypeCode(*this, ltp, mode);
  if (!w_FlgLtp && ltp == w_Ltp) return;
  SendMem(CodeInt(u"lt", ltp));
  w_Ltp = ltp;
  w_FlgLtp = false;
}

void TJgCommandWriter::S_Wid(int32_t wid) {
  // Without an "lw" record from the host no width is ever written.
  if (!WidF) return;
  wid = jg_rules::Width(*this, wid);
  if (!w_FlgWid && wid == w_Wid) return;
  SendMem(CodeInt(u"lw", wid));
  w_Wid = wid;
  w_FlgWid = false;
}

void TJgCommandWriter::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  jg_rules::TextType(*this, mjs, mw, mh, md, col, mode);
  // A free size the host cannot read is not written, and nothing is
  // recorded as written.
  if (mjs == 0 && !jg_rules::AllFinite(mw, mh, md)) return;
  const bool changed =
      w_FlgMjs || mjs != w_Mjs ||
      (mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC));
  if (!changed) return;

  if (mjs != 0) {
    // A preset type: its sizes are the host's, only the number goes out.
    SendMem(CodeInt(u"cn", mjs));
  } else {
    std::u16string line;
    line.reserve(4 + 4 * 24);
    line.append(u"cn0 ");
    AppendFloatText(line, mw);
    line.push_back(u' ');
    AppendFloatText(line, mh);
    line.push_back(u' ');
    AppendFloatText(line, md);
    line.push_back(u' ');
    AppendFloatText(line, static_cast<double>(col));
    SendMem(std::move(line));
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJgCommandWriter::S_Mbs(int32_t mbs) {
  mbs = jg_rules::BaseCode(mbs);
  if (!w_FlgMbs && mbs == w_Mbs) return;
  SendMem(CodeInt(u"cc", mbs));
  w_Mbs = mbs;
  w_FlgMbs = false;
}

void TJgCommandWriter::S_Font(const std::u16string& fnt) {
  const std::u16string& name = jg_rules::Font(*this, fnt);
  if (!w_FlgFont && name == w_Font) return;
  // The double quote lets the name hold blanks: the reader takes everything
  // after it as one field.
  std::u16string line;
  line.reserve(4 + name.size());
  line.append(u"cn\"$");
  line.append(name);
  w_Font = name;  // name may alias CurFont, never w_Font
  w_FlgFont = false;
  SendMem(std::move(line));
}

void TJgCommandWriter::S_PCol(int32_t col, int32_t mode) {
  col = jg_rules::ColourCode(*this, col, mode);
  if (!w_FlgPCol && col == w_PtCol) return;
  SendMem(CodeInt(u"pn", col));
  w_PtCol = col;
  w_FlgPCol = false;
}

void TJgCommandWriter::S_SCol(int32_t col) {
  col = jg_rules::SolidColour(col);
  // The host's colour code 10 carries the value; any other line colour in
  // between means the value has to be sent again.
  if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && col == w_SlCol) return;
  SendMem(CodeInt(u"lc10 ", col));
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = 10;
  w_FlgCol = false;
}

void TJgCommandWriter::S_SColRGB(int32_t r, int32_t g, int32_t b) {
  S_SCol(jg_rules::SolidColourRGB(r, g, b));
}

void TJgCommandWriter::S_Attr(int32_t att) {
  S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJgCommandWriter::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  if (at1) SendMem(u"z1");
  if (at2) SendMem(u"z2");
  if (at3) SendMem(u"z3");
  // "z4" and "z5" exclude each other; "z5" wins.
  if (at4 && !at5) SendMem(u"z4");
  if (at5) SendMem(u"z5");
}

void TJgCommandWriter::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}
