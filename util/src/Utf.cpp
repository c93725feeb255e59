// UTF-8 decoding with U+FFFD for every maximal invalid part, and encoding.
#include "util/Utf.h"

namespace util {

void AppendUtf8AsUtf16(std::string_view bytes, std::u16string& out) {
  // No byte gives more than one unit (a four-byte character gives two), so
  // the output is sized once and written through a pointer.
  const std::size_t old = out.size();
  out.resize(old + bytes.size());
  char16_t* const begin = out.data() + old;
  char16_t* o = begin;
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned b0 = s[i];
    if (b0 < 0x80) {
      *o++ = static_cast<char16_t>(b0);
      ++i;
      continue;
    }
    int trail;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the first trail byte
    std::uint32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      trail = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      trail = 2;
      cp = b0 & 0x0F;
      if (b0 == 0xE0) lo = 0xA0;       // no overlong forms
      else if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      trail = 3;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;       // no overlong forms
      else if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
      *o++ = kReplacementChar;  // a trail byte, C0, C1 or F5..FF
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < trail; ++k, ++j) {
      if (j >= n) {
        ok = false;
        break;
      }
      const unsigned b = s[j];
      const unsigned min = k == 0 ? lo : 0x80;
      const unsigned max = k == 0 ? hi : 0xBF;
      if (b < min || b > max) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    if (!ok) {
      *o++ = kReplacementChar;
      i = j;  // the byte that broke the sequence starts the next one
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *o++ = static_cast<char16_t>(cp);
    }
    i = j;
  }
  out.resize(old + static_cast<std::size_t>(o - begin));
}

void AppendUtf16AsUtf8(std::u16string_view text, std::string& out) {
  // No unit gives more than three bytes (a pair of two gives four), so the
  // output is sized once and written through a pointer.
  const std::size_t n = text.size();
  const std::size_t old = out.size();
  out.resize(old + 3 * n);
  char* const begin = out.data() + old;
  char* o = begin;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t cp = text[i];
    if (cp < 0x80) {
      *o++ = static_cast<char>(cp);
      continue;
    }
    if (IsHighSurrogate(static_cast<char16_t>(cp)) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacementChar;
    }
    if (cp < 0x800) {
      *o++ = static_cast<char>(0xC0 | (cp >> 6));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *o++ = static_cast<char>(0xE0 | (cp >> 12));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *o++ = static_cast<char>(0xF0 | (cp >> 18));
      *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  out.resize(old + static_cast<std::size_t>(o - begin));
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  AppendUtf8AsUtf16(bytes, out);
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  AppendUtf16AsUtf8(text, out);
  return out;
}

}  // namespace util
