#include "util/Convert.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// Longest text FloatToText produces: "-1.23456789012346E-308" is 22 units.
// The buffer has room for the 16-unit block copies of the digits as well.
constexpr int kFloatTextMax = 48;

}  // namespace

// ---------------------------------------------------------------------------
// Flags

bool TextToBool(std::u16string_view s) {
  // The accepted texts hold only the Latin letters T, R, U, E, O, N besides
  // characters that have no case ("1", U+FF11, U+25CB, U+771F, U+6B63).
  // Under the full Unicode upper-case mapping the only characters that turn
  // into one of those six letters on their own are their ASCII lower-case
  // forms: U+0131 (dotless i) becomes "I", U+017F (long s) becomes "S", and
  // the multi-letter mappings (U+1E97 gives "T" plus a combining diaeresis,
  // U+FB05/U+FB06 give "ST", U+0149 gives U+02BC "N") always bring along a
  // character that no accepted text contains. Nothing upper-cases into the
  // caseless characters either. So upper-casing ASCII a..z and leaving every
  // other unit as it is decides exactly the same texts.
  if (s.empty() || s.size() > 4) return false;
  char16_t up[4];
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    up[i] = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
  }
  const std::u16string_view u(up, s.size());
  static constexpr std::u16string_view kAccepted[] = {
      u"T", u"TR", u"TRU", u"TRUE", u"1", u"\uFF11", u"\u25CB", u"ON", u"\u771F", u"\u6B63"};
  for (std::u16string_view a : kAccepted) {
    if (u == a) return true;
  }
  return false;
}

std::u16string BoolToText(bool b) { return b ? u"1" : u"0"; }

// ---------------------------------------------------------------------------
// Integers

namespace {

// The integer of s, or false where TextToInt gives 0 for malformed text.
inline bool ParseInt(std::u16string_view s, int32_t& out) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n && s[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  if (i >= n) return false;

  bool hex = false;
  if (s[i] == u'$' || s[i] == u'x' || s[i] == u'X') {
    hex = true;
    ++i;
  } else if (s[i] == u'0' && i + 1 < n && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i >= n) return false;  // a sign or prefix without digits

  if (hex) {
    uint64_t value = 0;
    for (; i < n; ++i) {
      const int d = HexValue(s[i]);
      if (d < 0) return false;
      value = value * 16 + static_cast<uint64_t>(d);
      if (value > 0xFFFFFFFFull) return false;
    }
    uint32_t bits = static_cast<uint32_t>(value);
    if (negative) bits = 0u - bits;
    out = static_cast<int32_t>(bits);
    return true;
  }

  const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  uint64_t value = 0;
  for (; i < n; ++i) {
    if (!IsDigit(s[i])) return false;
    value = value * 10 + static_cast<uint64_t>(s[i] - u'0');
    if (value > limit) return false;
  }
  out = negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(value))
                 : static_cast<int32_t>(value);
  return true;
}

}  // namespace

int32_t TextToInt(std::u16string_view s) {
  int32_t v = 0;
  return ParseInt(s, v) ? v : 0;
}

bool TryTextToInt(std::u16string_view s, int32_t& value) { return ParseInt(s, value); }

void AppendIntText(std::u16string& out, int32_t v) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  const size_t len = static_cast<size_t>(r.ptr - buf);
  const size_t old = out.size();
  out.resize(old + len);
  for (size_t i = 0; i < len; ++i) out[old + i] = static_cast<char16_t>(buf[i]);
}

std::u16string IntToText(int32_t v) {
  std::u16string out;
  AppendIntText(out, v);
  return out;
}

// ---------------------------------------------------------------------------
// Reading decimal numbers

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value TextToFloat gives for s; ok tells whether s is a number (false
// for malformed text, and for a sign or full stop without digits, which
// read as a signed zero).
inline double ParseFloat(std::u16string_view s, bool& ok) {
  ok = false;
  const size_t n = s.size();
  size_t i = 0;
  while (i < n && s[i] == u' ') ++i;
  if (i >= n) return 0.0;  // empty or blanks only
  bool negative = false;
  if (s[i] == u'+' || s[i] == u'-') {
    negative = s[i] == u'-';
    ++i;
  }

  // Check the whole grammar on the UTF-16 units themselves, before anything
  // is narrowed to a byte: any unit outside ASCII fails here. On the way the
  // significant digits are gathered into an integer while they fit.
  const size_t mantStart = i;
  size_t digits = 0;      // all mantissa digits
  int significant = 0;    // digits from the first non-zero one on
  int fractionDigits = 0; // digits after the full stop
  uint64_t mantissa = 0;
  while (i < n && IsDigit(s[i])) {
    if (significant > 0 || s[i] != u'0') {
      if (++significant <= 19) mantissa = mantissa * 10 + static_cast<uint64_t>(s[i] - u'0');
    }
    ++i, ++digits;
  }
  if (i < n && s[i] == u'.') {
    ++i;
    while (i < n && IsDigit(s[i])) {
      if (significant > 0 || s[i] != u'0') {
        if (++significant <= 19) mantissa = mantissa * 10 + static_cast<uint64_t>(s[i] - u'0');
      }
      ++i, ++digits, ++fractionDigits;
    }
  }
  const size_t mantEnd = i;
  size_t expDigitsStart = n, expEnd = n;
  bool expNegative = false;
  bool hasExp = false;
  int expValue = 0;
  bool expHuge = false;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
      expNegative = s[i] == u'-';
      ++i;
    }
    expDigitsStart = i;
    while (i < n && IsDigit(s[i])) {
      if (expValue < 100000) {
        expValue = expValue * 10 + (s[i] - u'0');
      } else {
        expHuge = true;
      }
      ++i;
    }
    if (i == expDigitsStart) return 0.0;  // "1e", "1e+"
    expEnd = i;
    hasExp = true;
  }
  if (i != n) return 0.0;  // anything after the number
  if (digits == 0) return negative ? -0.0 : 0.0;  // ".", "-.", "E5", "-"
  ok = true;

  // Exact case: an integer mantissa of at most 53 bits times or divided by an
  // exactly representable power of ten is one correctly rounded operation.
  if (significant <= 19 && mantissa <= (uint64_t{1} << 53) && !expHuge) {
    const int e10 = (expNegative ? -expValue : expValue) - fractionDigits;
    if (e10 >= -22 && e10 <= 22) {
      const double m = static_cast<double>(mantissa);
      const double value = e10 >= 0 ? m * kExactPow10[e10] : m / kExactPow10[-e10];
      return negative ? -value : value;
    }
  }

  // Otherwise copy the validated ASCII into a byte buffer for the general
  // decimal-to-binary conversion. Ordinary numbers fit the stack buffer; only
  // absurdly long texts take the heap.
  const size_t need = (mantEnd - mantStart) + (hasExp ? 2 + (expEnd - expDigitsStart) : 0);
  char stackBuf[128];
  std::string heapBuf;
  char* buf = stackBuf;
  if (need > sizeof stackBuf) {
    heapBuf.resize(need);
    buf = heapBuf.data();
  }
  char* p = buf;
  for (size_t k = mantStart; k < mantEnd; ++k) *p++ = static_cast<char>(s[k]);
  if (hasExp) {
    *p++ = 'e';
    if (expNegative) *p++ = '-';
    for (size_t k = expDigitsStart; k < expEnd; ++k) *p++ = static_cast<char>(s[k]);
  }

  double value = 0.0;
  const auto r = std::from_chars(buf, p, value, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != p) {
    ok = false;
    return 0.0;  // out of range of a double
  }
  return negative ? -value : value;
}

}  // namespace

double TextToFloat(std::u16string_view s) {
  bool ok = false;
  return ParseFloat(s, ok);
}

bool TryTextToFloat(std::u16string_view s, double& value) {
  bool ok = false;
  const double v = ParseFloat(s, ok);
  if (ok) value = v;
  return ok;
}

// ---------------------------------------------------------------------------
// Writing decimal numbers

namespace {

// The value rounded to 15 significant digits: digits d[0..count) without
// trailing zeros, d[0] != '0', and the exponent of d[0] (value = d.ddd x 10^exp).
struct Decimal15 {
  char d[17];
  int count;
  int exp;
};

int ParseExponent(const char* p, const char* end) {
  // p points just after 'e'; form is [+-]digits
  bool neg = false;
  if (*p == '+' || *p == '-') {
    neg = *p == '-';
    ++p;
  }
  int e = 0;
  for (; p < end; ++p) e = e * 10 + (*p - '0');
  return neg ? -e : e;
}

// Splits scientific output "d[.ddd]e[+-]xx" of at most 17 digits into the
// digits (copied to out) and the exponent. Returns the number of digits.
int SplitScientific(const char* first, const char* last, char* out, int& exp) {
  const char* e = static_cast<const char*>(std::memchr(first, 'e', static_cast<size_t>(last - first)));
  out[0] = first[0];
  int count = 1;
  if (e - first > 2) {  // "d.ddd"
    const int more = std::min(static_cast<int>(e - first - 2), 16);
    std::memcpy(out + 1, first + 2, static_cast<size_t>(more));
    count += more;
  }
  exp = ParseExponent(e + 1, last);
  return count;
}

// Writes n (< 10^15) as exactly 15 decimal digits.
void Put15Digits(std::uint64_t n, char* out) {
  static constexpr char kPairs[201] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const auto hi = static_cast<std::uint32_t>(n / 100000000);  // 7 digits
  auto lo = static_cast<std::uint32_t>(n % 100000000);        // 8 digits
  for (int i = 14; i > 7; i -= 2) {
    std::memcpy(out + i - 1, kPairs + 2 * (lo % 100), 2);
    lo /= 100;
  }
  auto h = hi;
  for (int i = 6; i > 0; i -= 2) {
    std::memcpy(out + i - 1, kPairs + 2 * (h % 100), 2);
    h /= 100;
  }
  out[0] = static_cast<char>('0' + h);
}

// Exact rounding for 10^-8 <= a < 10^37 (about), where the power of ten that
// scales a into [10^14, 10^15] is exact as a double (10^k, |k| <= 22).
//
// With s the correctly rounded a * 10^k (or a / 10^-k) and x the exact one,
// |x - s| <= ulp(s) / 2, and ulp(s) >= 2^-6 there. Let F = floor(s) and
// f = s - F (exact). If f != 1/2, f differs from 1/2 by at least ulp(s), so
// x - F lies on the same side of 1/2 as f. If f == 1/2, the sign of x - s
// decides: the product's error fma(a, P, -s) and the division's remainder
// fma(-s, P, a) are exact, zero meaning an exact tie (rounded away from zero,
// that is up, as a > 0). Rounding is monotonic and 10^14 and 10^15 are
// doubles, so s in [10^14, 10^15] means x is too, give or take half an ulp,
// which never changes the 15-digit result (a value just below 10^14 or
// 10^15 rounds to it either way). False when a is outside that range.
bool ScaledRound(double a, Decimal15& r) {
  static constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // Estimate of floor(log10 a) from the binary exponent b (a in [2^b, 2^(b+1))):
  // 1233 / 4096 is close to log10(2), so the estimate is off by at most one;
  // the check on s below corrects it.
  const int b = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
  int k = 14 - ((b * 1233) >> 12);
  for (int attempt = 0;; ++attempt) {
    if (k < -22 || k > 22 || attempt == 3) return false;
    const double P = kPow10[k < 0 ? -k : k];
    const double s = k >= 0 ? a * P : a / P;
    if (s < 1e14) {
      ++k;
      continue;
    }
    if (s > 1e15) {
      --k;
      continue;
    }
    auto n = static_cast<std::uint64_t>(s);  // floor: s is positive
    const double f = s - static_cast<double>(n);
    if (f > 0.5) {
      ++n;
    } else if (f == 0.5) {
      const double side = k >= 0 ? std::fma(a, P, -s) : std::fma(-s, P, a);
      if (side >= 0) ++n;
    }
    int exp = 14 - k;
    if (n == 1000000000000000) {
      n = 100000000000000;
      ++exp;
    }
    Put15Digits(n, r.d);
    int count = 15;
    while (count > 1 && r.d[count - 1] == '0') --count;
    r.count = count;
    r.exp = exp;
    return true;
  }
}

// Rounds |v| (finite, non-zero) to 15 significant digits, ties away from zero
// on the exact binary value.
void RoundTo15(double a, Decimal15& r) {
  if (ScaledRound(a, r)) return;
  char buf[64];
  // The shortest text that reads back as a. For a normal double with at most
  // 15 digits it already is the 15-digit rounding: the double lies within
  // 2^-53 of it (relative), far less than half a unit of the 15th digit, so
  // no other 15-digit decimal lies closer. Subnormals have fewer bits ("5E-324"
  // reads back as 4.94...E-324) and always take the longer way.
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  int exp = 0;
  int count = SplitScientific(buf, res.ptr, r.d, exp);
  if (count <= 15 && a >= std::numeric_limits<double>::min()) {
    r.count = count;
    r.exp = exp;
    return;
  }

  bool up = false;
  bool decided = false;
  if (count <= 17 && a >= std::numeric_limits<double>::min()) {
    // Sixteen or seventeen digits. The shortest text S lies within half a
    // unit in the last place of a, that is within 2^-53 * a. In units of the
    // 17th digit of S that is at most 1.111 * (d1 + 1), d1 being its first
    // digit. Unless digits 16 and 17 of S lie that close to 50, the exact
    // value lies on the same side of the half of the 15th digit as S.
    for (int k = count; k < 17; ++k) r.d[k] = '0';
    const int tail = (r.d[15] - '0') * 10 + (r.d[16] - '0');
    const int margin = (r.d[0] - '0' + 1) * 9 / 8 + 2;
    if (tail < 50 - margin) {
      decided = true;
    } else if (tail > 50 + margin) {
      up = decided = true;
    }
  }
  if (!decided) {
    // Seventeen digits, correctly rounded. Digits 16 and 17 decide unless
    // they read "50": then the exact value may lie just below one half of
    // the 15th digit (and was rounded up to 50) or at or above it.
    res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 16);
    count = SplitScientific(buf, res.ptr, r.d, exp);
    const int tail = (r.d[15] - '0') * 10 + (r.d[16] - '0');
    up = tail > 50;
    if (tail == 50) {
      // The full expansion of a double has at most 767 significant digits.
      char exact[800];
      std::to_chars(exact, exact + sizeof exact, a, std::chars_format::scientific, 780);
      // exact = "d.dddd...": digit 16 is at offset 16 (after "d." and 14 digits).
      up = exact[16] >= '5';
    }
  }
  count = 15;
  if (up) {
    int k = 14;
    while (k >= 0 && r.d[k] == '9') {
      r.d[k] = '0';
      --k;
    }
    if (k < 0) {
      r.d[0] = '1';
      ++exp;
    } else {
      ++r.d[k];
    }
  }
  while (count > 1 && r.d[count - 1] == '0') --count;
  r.count = count;
  r.exp = exp;
}

char16_t* PutAscii(char16_t* p, const char* s, int n) {
  for (int i = 0; i < n; ++i) *p++ = static_cast<char16_t>(s[i]);
  return p;
}

int FormatFloat(double v, char16_t* buf) {
  char16_t* p = buf;
  if (std::isnan(v)) return static_cast<int>(PutAscii(p, "NAN", 3) - buf);
  if (std::isinf(v)) {
    if (v < 0) *p++ = u'-';
    return static_cast<int>(PutAscii(p, "INF", 3) - buf);
  }
  if (v == 0.0) {
    *p++ = u'0';
    return 1;
  }
  if (v < 0) *p++ = u'-';
  Decimal15 r{};
  RoundTo15(std::fabs(v), r);
  // The digits widened once, with zeros after them; runs of them are copied
  // as fixed 16-unit blocks and the pointer advanced by the length wanted.
  char16_t w[32]{};
  for (int i = 0; i < 16; ++i) w[i] = static_cast<unsigned char>(r.d[i]);
  const auto putDigits = [&p, &w](int from, int n) {
    std::memcpy(p, w + from, 16 * sizeof(char16_t));
    p += n;
  };
  const int E = r.exp + 1;  // value reads 0.d1d2... x 10^E
  if (E >= -3 && E <= 0) {
    *p++ = u'0';
    *p++ = u'.';
    for (int k = 0; k < -E; ++k) *p++ = u'0';
    putDigits(0, r.count);
  } else if (E >= 1 && E <= 15) {
    if (r.count <= E) {
      putDigits(0, r.count);
      for (int k = r.count; k < E; ++k) *p++ = u'0';
    } else {
      putDigits(0, E);
      *p++ = u'.';
      putDigits(E, r.count - E);
    }
  } else {
    *p++ = static_cast<char16_t>(r.d[0]);
    if (r.count > 1) {
      *p++ = u'.';
      putDigits(1, r.count - 1);
    }
    *p++ = u'E';
    char eb[8];
    const auto er = std::to_chars(eb, eb + sizeof eb, E - 1);
    p = PutAscii(p, eb, static_cast<int>(er.ptr - eb));
  }
  return static_cast<int>(p - buf);
}

}  // namespace

void AppendFloatText(std::u16string& out, double v) {
  char16_t buf[kFloatTextMax];
  const int len = FormatFloat(v, buf);
  out.append(buf, static_cast<size_t>(len));
}

std::u16string FloatToText(double v) {
  char16_t buf[kFloatTextMax];
  const int len = FormatFloat(v, buf);
  return std::u16string(buf, static_cast<size_t>(len));
}
