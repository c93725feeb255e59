/*
 * Stateless helpers over UTF-16 text, plus one that packs a colour into an integer. Positions are
 * zero-based and count char16_t units, so a surrogate pair takes two. Slicing clamps a negative
 * start and returns empty text past the end, while CharAt needs an index already in range.
 */
#include "util/StrUtil.h"

#include <algorithm>

int32_t StrLen(std::u16string_view s) { return static_cast<int32_t>(s.size()); }

std::u16string CharAt(std::u16string_view s, int32_t index) {
  return std::u16string(1, s[static_cast<size_t>(index)]);
}

int32_t StrPos0(std::u16string_view sub, std::u16string_view s) {
  // Without this test, find would report an empty sub at 0 instead of -1.
  if (sub.empty() || s.empty()) return -1;
  const size_t pos = s.find(sub);
  return pos == std::u16string_view::npos ? -1 : static_cast<int32_t>(pos);
}

std::u16string StrMid(std::u16string_view s, int32_t start, int32_t count) {
  if (count <= 0) return std::u16string();
  const int64_t size = static_cast<int64_t>(s.size());
  // A negative start becomes 0 without shortening count: start -2, count 3 on "abcd" gives "abc".
  const int64_t from = start < 0 ? 0 : start;
  if (from >= size) return std::u16string();
  const int64_t len = std::min<int64_t>(count, size - from);
  return std::u16string(s.substr(static_cast<size_t>(from), static_cast<size_t>(len)));
}

std::u16string StrFrom(std::u16string_view s, int32_t start) {
  const size_t from = start < 0 ? 0 : static_cast<size_t>(start);
  if (from >= s.size()) return std::u16string();
  return std::u16string(s.substr(from));
}

std::u16string StripSpaces(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    // Control characters such as tabs and line breaks go too, anywhere in the text.
    if (c == u'\u3000' || c == u' ' || c < 0x20) continue;
    out.push_back(c);
  }
  return out;
}

bool IsHalfWidthChar(std::u16string_view s) {
  // Ordinal comparison of the whole text with the bounds of two ranges.
  return (s >= std::u16string_view(u" ") && s <= std::u16string_view(u"~")) ||
         (s >= std::u16string_view(u"\uFF61") && s <= std::u16string_view(u"\uFF9F"));
}

// Classifies the first unit only: 1 for a high surrogate, 2 for a low one.
int32_t SurrogateKind(std::u16string_view s) {
  if (s.empty()) return 0;
  const char16_t c = s[0];
  if (c >= 0xD800 && c <= 0xDBFF) return 1;
  if (c >= 0xDC00 && c <= 0xDFFF) return 2;
  return 0;
}

// Red takes the lowest byte: (1, 2, 3) gives 1 + 512 + 196608 = 197121.
int32_t MakeRGB(int32_t r, int32_t g, int32_t b) {
  // Plain integer arithmetic; wrap-around instead of overflow for components
  // far outside 0..255.
  return static_cast<int32_t>(static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u +
                              static_cast<uint32_t>(b) * 65536u);
}
