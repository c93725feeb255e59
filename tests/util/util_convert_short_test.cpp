// FloatToText on short decimals (whole numbers and values with a few
// decimals, as coordinates are): the text is the decimal itself, for the
// double nearest to it and for that double's neighbours alike.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "util/Convert.h"

namespace {

// The text of the decimal m x 10^-k (m > 0, at most 15 digits), laid out as
// FloatToText lays out a 15-digit value.
std::u16string DecimalText(bool negative, unsigned long long m, int k) {
  std::string d = std::to_string(m);
  const int E = static_cast<int>(d.size()) - k;  // value reads 0.d x 10^E
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  std::string t = negative ? "-" : "";
  if (E >= -3 && E <= 15) {
    if (E <= 0) {
      t += "0." + std::string(static_cast<size_t>(-E), '0') + d;
    } else if (static_cast<int>(d.size()) <= E) {
      t += d + std::string(static_cast<size_t>(E) - d.size(), '0');
    } else {
      t += d.substr(0, static_cast<size_t>(E)) + "." + d.substr(static_cast<size_t>(E));
    }
  } else {
    t += d.substr(0, 1);
    if (d.size() > 1) t += "." + d.substr(1);
    t += "E" + std::to_string(E - 1);
  }
  return std::u16string(t.begin(), t.end());
}

double Parse(bool negative, unsigned long long m, int k) {
  const std::string lit = (negative ? "-" : "") + std::to_string(m) + "e-" + std::to_string(k);
  double v = 0;
  std::from_chars(lit.data(), lit.data() + lit.size(), v);
  return v;
}

void ExpectShort(bool negative, unsigned long long m, int k) {
  const double v = Parse(negative, m, k);
  const std::u16string want = DecimalText(negative, m, k);
  // A neighbour lies within 1.5 units in the last place of the decimal, far
  // less than half a unit of its 15th digit: it is written the same.
  for (double x : {v, std::nextafter(v, 0.0), std::nextafter(v, negative ? -1e300 : 1e300)}) {
    ASSERT_EQ(FloatToText(x), want) << m << "e-" << k;
  }
}

TEST(ConvertFloatShort, RandomShortDecimals) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 100000; ++i) {
    const int digits = 1 + static_cast<int>(rng() % 15);
    unsigned long long m = rng() % 1000000000000000ull;
    unsigned long long limit = 1;
    for (int j = 0; j < digits; ++j) limit *= 10;
    m = m % limit;
    if (m == 0) m = 1;
    ExpectShort(rng() % 2 == 0, m, static_cast<int>(rng() % 12));
  }
}

TEST(ConvertFloatShort, AtTheEdgesOfFifteenDigits) {
  for (int k = 0; k <= 10; ++k) {
    ExpectShort(false, 999999999999999ull, k);  // fifteen nines
    ExpectShort(false, 100000000000001ull, k);
    ExpectShort(true, 123456789012345ull, k);
    ExpectShort(false, 1, k);
    ExpectShort(false, 15, k);
  }
  // Sixteen digits are not short: they round to fifteen.
  EXPECT_EQ(FloatToText(9999999.999999996), u"10000000");
  EXPECT_EQ(FloatToText(9999999.999999994), u"9999999.99999999");
  EXPECT_EQ(FloatToText(1234567.891234567), u"1234567.89123457");
  EXPECT_EQ(FloatToText(999999999999999.5), u"1E15");
}

}  // namespace
