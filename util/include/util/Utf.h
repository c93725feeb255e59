// UTF-8 <-> UTF-16, the program's one internal text form.
//
// Contract (every function here):
// - Decoding UTF-8: overlong forms, surrogates (ED A0..BF ..) and values above
//   U+10FFFF are invalid. Each maximal invalid part of a sequence (the
//   longest start of a valid sequence, or else a single byte) becomes one
//   U+FFFD, and decoding goes on with the next byte, so the rest of the text
//   survives. Characters above U+FFFF become surrogate pairs.
// - Encoding to UTF-8: a surrogate without its partner becomes U+FFFD; a
//   pair becomes one four-byte character.
// - No locale, no allocation beyond the output string, nothing thrown but
//   std::bad_alloc from the output string.
//
// The ASCII helpers are the fast paths of the text reader and writer: most
// lines of a drawing are ASCII throughout, so they are inline and work on
// whole words where they can.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace util {

inline constexpr char16_t kReplacementChar = 0xFFFD;

constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// True when every byte is below 0x80.
inline bool IsAscii(std::string_view bytes) {
  unsigned char all = 0;  // one pass without early exit, so it vectorises
  for (char c : bytes) all |= static_cast<unsigned char>(c);
  return all < 0x80;
}

// Appends bytes that are all ASCII (IsAscii) as the same code units.
inline void AppendAscii(std::string_view ascii, std::u16string& out) {
  const std::size_t old = out.size();
  out.resize(old + ascii.size());
  char16_t* o = out.data() + old;
  for (std::size_t i = 0; i < ascii.size(); ++i) o[i] = static_cast<unsigned char>(ascii[i]);
}

// Appends the ASCII start of text as bytes and returns how many units that
// took; the caller encodes the rest.
inline std::size_t AppendAsciiPrefix(std::u16string_view text, std::string& out) {
  const std::size_t n = text.size();
  const std::size_t old = out.size();
  out.resize(old + n);
  char* o = out.data() + old;
  const char16_t* t = text.data();
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Test and narrow four units at a time in a 64-bit word, and only step
    // unit by unit where a block is not ASCII.
    for (; i + 4 <= n; i += 4) {
      std::uint64_t w;
      std::memcpy(&w, t + i, sizeof w);
      if (w & 0xFF80FF80FF80FF80ull) break;
      // Units u0..u3 below 0x80 sit in the even bytes; fold them into four bytes.
      const std::uint64_t x = w | (w >> 8);
      const auto packed = static_cast<std::uint32_t>((x & 0xFFFFu) | ((x >> 16) & 0xFFFF0000u));
      std::memcpy(o + i, &packed, sizeof packed);
    }
  }
  for (; i < n && t[i] < 0x80; ++i) o[i] = static_cast<char>(t[i]);
  out.resize(old + i);
  return i;
}

// Appends the UTF-16 form of UTF-8 bytes (no byte-order mark is expected or
// removed).
void AppendUtf8AsUtf16(std::string_view bytes, std::u16string& out);

// Appends the UTF-8 form of UTF-16 text.
void AppendUtf16AsUtf8(std::u16string_view text, std::string& out);

std::u16string Utf8ToUtf16(std::string_view bytes);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace util
