// Estimated text sizes, for the stretch of a text and for framing.
#include "TextMetrics.h"

#include <algorithm>

#include "util/StrUtil.h"

namespace preview {

// Sums a per-character estimate in one pass: the two UTF-16 functions take a surrogate pair as one
// character, the UTF-8 one counts lead bytes.
double TextLength(std::u16string_view s, double w, double d) {
  double len = 0.0;
  int n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    size_t units = 1;
    if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size()) units = 2;
    const bool half = IsHalfWidthChar(s.substr(i, units));
    len += half ? w / 2.0 : w;
    ++n;
    i += units - 1;
  }
  // Three full-width characters with w 10 and d 2 give 30 + 4 = 34; a negative d can outweigh the
  // widths, hence the floor of 0.
  if (n > 1) len += d * (n - 1);
  return std::max(len, 0.0);
}

double NaturalLength(std::u16string_view s, double h) {
  double len = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    size_t units = 1;
    if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size()) units = 2;
    len += IsHalfWidthChar(s.substr(i, units)) ? 0.6 * h : h;
    i += units - 1;
  }
  return len;
}

double EmWidth(const std::string& utf8) {
  double w = 0.0;
  for (unsigned char c : utf8) {
    if (c >= 0x80 && c < 0xC0) continue;  // continuation byte
    w += c >= 0xE1 ? 1.0 : 0.6;
  }
  return w;
}

}  // namespace preview
