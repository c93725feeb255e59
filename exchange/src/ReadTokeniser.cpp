// The tokeniser of the temp-file reader.
//
// A file has millions of lines, so the per-line path allocates nothing: the
// tokens are views into the line, and only a token that a dropped double
// quote splits in two is joined in a buffer that keeps its capacity.
#include "ReadTokeniser.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace jg_reader {

namespace {

using View = std::u16string_view;

// Character classes of the tokeniser; everything else is ordinary.
enum CharClass : unsigned char { kOrdinary = 0, kBlank, kQuote, kEquals };

constexpr CharClass Classify(char16_t c) {
  return c == u' ' || c == u'\t' ? kBlank : c == u'"' ? kQuote : c == u'=' ? kEquals : kOrdinary;
}

// Digits, signs, the full stop and every letter lie above the double quote;
// of the separators only the equals sign does. One test covers most text.
constexpr bool SurelyOrdinary(char16_t c) { return c > u'"' && c != u'='; }

// For the four code units packed in w: bit 15 of each 16-bit lane is set
// when that unit is not SurelyOrdinary. The lanes are tested without carries
// between them.
constexpr uint64_t NotSurelyOrdinary4(uint64_t w) {
  constexpr uint64_t kHigh = 0x8000800080008000ull;
  constexpr uint64_t kLow = 0x7FFF7FFF7FFF7FFFull;
  // Bit 15 of a lane is set when the lane is at least 0x23.
  const uint64_t above_quote = (((w & kLow) + 0x7FDD7FDD7FDD7FDDull) | w) & kHigh;
  // Bit 15 of a lane is set when the lane is not the equals sign.
  const uint64_t x = w ^ 0x003D003D003D003Dull;
  const uint64_t not_equals = (((x & kLow) + kLow) | x) & kHigh;
  return ~(above_quote & not_equals) & kHigh;
}

// Number of units before the first one flagged in a non-zero mask of
// NotSurelyOrdinary4 (the units were copied into w in memory order).
inline size_t FirstFlagged(uint64_t mask) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<size_t>(std::countr_zero(mask)) / 16;
  } else {
    return static_cast<size_t>(std::countl_zero(mask)) / 16;
  }
}

}  // namespace

// The separators are all ASCII, so both halves of a surrogate pair are
// ordinary characters and a pair always stays within one token.
void Tokenise(View line, Tokens& tk) {
  const char16_t* const p = line.data();
  const size_t n = line.size();
  int i = 0;
  size_t k = 0;
  for (;;) {
    // Separator mode between tokens: skip blanks.
    while (k < n && Classify(p[k]) == kBlank) ++k;
    if (k == n) {
      // The line ended in separator mode: token i stays empty (the empty
      // last token after a trailing blank, or t0 of a blank line).
      tk.t[i] = View();
      tk.a = i + 1;
      return;
    }
    const size_t start = k;
    // Numbers and names are runs of ordinary characters: look at four code
    // units at a time for the first that may end the run.
    CharClass c = kOrdinary;
    for (;;) {
      if (n - k >= 4) {
        uint64_t w;
        std::memcpy(&w, p + k, sizeof w);
        const uint64_t mask = NotSurelyOrdinary4(w);
        if (mask == 0) {
          k += 4;
          continue;
        }
        k += FirstFlagged(mask);
      } else {
        while (k < n && SurelyOrdinary(p[k])) ++k;
        if (k == n) break;
      }
      c = Classify(p[k]);
      if (c != kOrdinary) break;
      ++k;  // a control character or "!": ordinary after all
    }
    if (k == n) {
      tk.t[i] = View(p + start, k - start);
      tk.a = i + 1;
      return;
    }
    if (c == kQuote) {
      // The quote is dropped; what came before it and the rest of the line
      // make one token.
      if (k == start) {
        tk.t[i] = line.substr(k + 1);
      } else {
        tk.joined.assign(p + start, k - start);
        tk.joined.append(p + k + 1, n - k - 1);
        tk.t[i] = tk.joined;
      }
      tk.a = i + 1;
      return;
    }
    if (c == kEquals) {
      tk.t[i] = line.substr(start);
      tk.a = i + 1;
      return;
    }
    // A blank closes the token, which is not empty here.
    tk.t[i] = View(p + start, k - start);
    if (++i == kMaxTokens) {
      tk.a = kMaxTokens;
      return;
    }
  }
}

}  // namespace jg_reader
