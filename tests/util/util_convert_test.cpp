#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "util/Convert.h"

namespace {

std::string Narrow(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

// ---------------------------------------------------------------------------
// Flags

TEST(ConvertBool, AcceptedTextsAfterUpperCasing) {
  for (std::u16string_view s : {u"t", u"T", u"Tr", u"tru", u"True", u"TRUE", u"tRuE", u"on", u"oN",
                                u"ON", u"1", u"\uFF11", u"\u25CB", u"\u771F", u"\u6B63"}) {
    EXPECT_TRUE(TextToBool(s)) << Narrow(s);
  }
}

TEST(ConvertBool, EverythingElseIsFalse) {
  for (std::u16string_view s :
       {u"", u"0", u"false", u"F", u"off", u"yes", u" 1", u"1 ", u"TRUE ", u" T", u"TRUEE", u"TU",
        u"O", u"N", u"2", u"\uFF34",  // full-width T
        u"\u0131", u"\u0074\u0308",  // dotless i; t with combining diaeresis
        u"\u0131N", u"\u0141"}) {
    EXPECT_FALSE(TextToBool(s)) << Narrow(s);
  }
}

TEST(ConvertBool, BoolToTextReadsBack) {
  EXPECT_EQ(BoolToText(true), u"1");
  EXPECT_EQ(BoolToText(false), u"0");
  EXPECT_TRUE(TextToBool(BoolToText(true)));
  EXPECT_FALSE(TextToBool(BoolToText(false)));
}

// ---------------------------------------------------------------------------
// Integers

struct IntRow {
  std::u16string_view text;
  int32_t value;
};

TEST(ConvertInt, TextToIntTable) {
  const IntRow rows[] = {
      {u"", 0},
      {u"0", 0},
      {u"12", 12},
      {u" 12", 12},
      {u"   12", 12},
      {u"12 ", 0},
      {u"\t12", 0},
      {u"+7", 7},
      {u"-7", -7},
      {u"-0", 0},
      {u"012", 12},
      {u"1.5", 0},
      {u"1e3", 0},
      {u"12a", 0},
      {u"$1F", 31},
      {u"$1f", 31},
      {u"x1f", 31},
      {u"X1F", 31},
      {u"0x1F", 31},
      {u"0X1f", 31},
      {u"-$10", -16},
      {u"+$10", 16},
      {u" -x10", -16},
      {u"$", 0},
      {u"x", 0},
      {u"0x", 0},
      {u"-$", 0},
      {u"$1G", 0},
      {u"$ 1", 0},
      {u"0x0x1", 0},
      {u"2147483647", 2147483647},
      {u"-2147483648", std::numeric_limits<int32_t>::min()},
      {u"2147483648", 0},
      {u"-2147483649", 0},
      {u"99999999999999999999999", 0},
      {u"0000000000000000000042", 42},
      {u"$FFFFFFFF", -1},
      {u"$80000000", std::numeric_limits<int32_t>::min()},
      {u"-$80000000", std::numeric_limits<int32_t>::min()},
      {u"-$FFFFFFFF", 1},
      {u"$7FFFFFFF", 2147483647},
      {u"$000000000000FF", 255},
      {u"$100000000", 0},
      {u"$FFFFFFFFFFFFFFFFF", 0},
      {u"   ", 0},
      {u"--1", 0},
      {u"+-1", 0},
      {u"-", 0},
      {u"+", 0},
      {u"\uFF11", 0},           // full-width one
      {u"1\u0132", 0},          // a unit whose low byte is '2'
      {u"\u0131", 0},           // a unit whose low byte is '1'
      {std::u16string_view(u"1\0" "2", 3), 0},
  };
  for (const IntRow& r : rows) {
    EXPECT_EQ(TextToInt(r.text), r.value) << '"' << Narrow(r.text) << '"';
  }
}

// The strict reader tells a zero from text that is no integer, and leaves
// the value alone when it refuses.
TEST(ConvertInt, TryTextToIntTellsWhatDoesNotConvert) {
  const std::pair<std::u16string_view, std::optional<int32_t>> rows[] = {
      {u"0", 0},         {u"-0", 0},         {u" 12", 12},    {u"$1F", 31},
      {u"-2147483648", std::numeric_limits<int32_t>::min()}, {u"", std::nullopt},
      {u"-", std::nullopt}, {u"$", std::nullopt}, {u"12 ", std::nullopt},
      {u"1.5", std::nullopt}, {u"2147483648", std::nullopt}, {u"abc", std::nullopt},
  };
  for (const auto& [text, want] : rows) {
    int32_t v = 77;
    EXPECT_EQ(TryTextToInt(text, v), want.has_value()) << Narrow(text);
    EXPECT_EQ(v, want.value_or(77)) << Narrow(text);
    EXPECT_EQ(TextToInt(text), want.value_or(0)) << Narrow(text);
  }
}

TEST(ConvertInt, IntToTextAndAppend) {
  const std::pair<int32_t, std::u16string_view> rows[] = {
      {0, u"0"},
      {7, u"7"},
      {-7, u"-7"},
      {100, u"100"},
      {2147483647, u"2147483647"},
      {std::numeric_limits<int32_t>::min(), u"-2147483648"},
  };
  for (const auto& [v, text] : rows) {
    EXPECT_EQ(IntToText(v), text);
    EXPECT_EQ(TextToInt(IntToText(v)), v);
    std::u16string out = u"x=";
    AppendIntText(out, v);
    EXPECT_EQ(out, u"x=" + std::u16string(text));
  }
}

// ---------------------------------------------------------------------------
// Reading decimal numbers

struct FloatRow {
  std::u16string_view text;
  double value;
};

TEST(ConvertFloat, TextToFloatTable) {
  const FloatRow rows[] = {
      {u"1.5", 1.5},
      {u" 1.5", 1.5},
      {u"+1.5", 1.5},
      {u"1.5e0", 1.5},
      {u"15E-1", 1.5},
      {u"0.15e+1", 1.5},
      {u"-2.5", -2.5},
      {u"  -2.5e+3", -2500.0},
      {u".5", 0.5},
      {u"-.5", -0.5},
      {u"5.", 5.0},
      {u"5.e1", 50.0},
      {u".5e1", 5.0},
      {u"12345.678", 12345.678},
      {u"-0.000123", -0.000123},
      {u"1E-5", 1e-5},
      {u"0.1", 0.1},
      {u"123456789012345678", 123456789012345678.0},
      {u"0.30000000000000004", 0.30000000000000004},
      {u"4.9e-324", 4.9e-324},
      {u"2.2250738585072014e-308", 2.2250738585072014e-308},
      {u"1.7976931348623157e308", 1.7976931348623157e308},
      {u"007", 7.0},
      // Malformed: the whole conversion gives 0.
      {u"", 0.0},
      {u"   ", 0.0},
      {u"1,5", 0.0},
      {u"1.5 ", 0.0},
      {u"1..5", 0.0},
      {u"1.5.", 0.0},
      {u"1e", 0.0},
      {u"1e+", 0.0},
      {u"1e-", 0.0},
      {u"1e5e5", 0.0},
      {u"1e2.5", 0.0},
      {u"--1", 0.0},
      {u"+-1", 0.0},
      {u"\t1", 0.0},
      {u"inf", 0.0},
      {u"INF", 0.0},
      {u"nan", 0.0},
      {u"0x10", 0.0},
      {u"1 000", 0.0},
      {u"abc", 0.0},
      {std::u16string_view(u"1\0" "5", 3), 0.0},
      // Empty mantissa.
      {u"-", 0.0},
      {u"+", 0.0},
      {u".", 0.0},
      {u"-.", 0.0},
      {u"E5", 0.0},
      {u"-e5", 0.0},
      {u".e1", 0.0},
      // Beyond the range of a double.
      {u"1e400", 0.0},
      {u"-1e400", 0.0},
      {u"1e999999999999999999999", 0.0},
      {u"1.79769313486232E308", 0.0},  // the largest double, rounded up to 15 digits
  };
  for (const FloatRow& r : rows) {
    EXPECT_EQ(TextToFloat(r.text), r.value) << '"' << Narrow(r.text) << '"';
  }
}

// The strict reader refuses what TextToFloat reads as 0 for want of a
// number, a bare sign or full stop included, and leaves the value alone.
TEST(ConvertFloat, TryTextToFloatTellsWhatDoesNotConvert) {
  const std::pair<std::u16string_view, std::optional<double>> rows[] = {
      {u"0", 0.0},  {u"-12.5", -12.5}, {u" .5", 0.5}, {u"5.", 5.0}, {u"1E-5", 1e-5},
      {u"", std::nullopt}, {u"-", std::nullopt}, {u".", std::nullopt}, {u"-.", std::nullopt},
      {u"E5", std::nullopt}, {u"1e", std::nullopt}, {u"1,5", std::nullopt},
      {u"INF", std::nullopt}, {u"NAN", std::nullopt}, {u"1e400", std::nullopt},
      {u"1.5 ", std::nullopt}, {u"\uFF11", std::nullopt},
  };
  for (const auto& [text, want] : rows) {
    double v = 77.0;
    EXPECT_EQ(TryTextToFloat(text, v), want.has_value()) << Narrow(text);
    EXPECT_EQ(v, want.value_or(77.0)) << Narrow(text);
  }
  double v = 1.0;
  ASSERT_TRUE(TryTextToFloat(u"-0", v));
  EXPECT_TRUE(std::signbit(v));
}

TEST(ConvertFloat, NonAsciiUnitsFailWithoutNarrowing) {
  // Each of these would read as a number if a unit were cut to its low byte.
  const std::u16string_view rows[] = {
      u"\u0131",        // low byte '1'
      u"\uFF11",        // full-width one
      u"\u0131.5",      // "1.5"
      u"1\u012E5",      // "1.5" with a fake full stop
      u"1\u01655",      // "1e5" with a fake exponent mark
      u"\u01202",       // fake leading blank
      u"\u012D1",       // fake minus
      u"1.5\u0100",     // low byte NUL after a valid number
      u"\u0661",        // Arabic-Indic one
  };
  for (std::u16string_view s : rows) {
    EXPECT_EQ(TextToFloat(s), 0.0) << Narrow(s);
  }
}

TEST(ConvertFloat, NegativeZeroAndSign) {
  EXPECT_TRUE(std::signbit(TextToFloat(u"-0")));
  EXPECT_TRUE(std::signbit(TextToFloat(u"-0.0e5")));
  EXPECT_FALSE(std::signbit(TextToFloat(u"0")));
  EXPECT_FALSE(std::signbit(TextToFloat(u"+0")));
  // The sign is applied after rounding, which is symmetric.
  EXPECT_EQ(TextToFloat(u"-0.1"), -0.1);
  EXPECT_EQ(TextToFloat(u"-4.9e-324"), -4.9e-324);
}

TEST(ConvertFloat, LongDigitRunsAreReadExactly) {
  // Longer than any stack buffer a number of ordinary length needs.
  std::u16string s = u"0.";
  s.append(400, u'0');
  s += u"15e401";
  EXPECT_EQ(TextToFloat(s), 1.5);
  // The digit that decides the rounding lies far behind the first one:
  // 2^53 + 1 is a tie that rounds to even, anything above it rounds up.
  std::u16string tie = u"9007199254740993";
  EXPECT_EQ(TextToFloat(tie), 9007199254740992.0);
  std::u16string above = tie + u".";
  above.append(300, u'0');
  above += u"1";
  EXPECT_EQ(TextToFloat(above), 9007199254740994.0);
}

// ---------------------------------------------------------------------------
// Writing decimal numbers

struct TextRow {
  double value;
  std::u16string_view text;
};

TEST(ConvertFloat, FloatToTextWorkedValues) {
  const TextRow rows[] = {
      {0.0, u"0"},
      {-2.5, u"-2.5"},
      {0.1, u"0.1"},
      {0.0001, u"0.0001"},
      {0.00001, u"1E-5"},
      {0.00000015, u"1.5E-7"},
      {1.0 / 3.0, u"0.333333333333333"},
      {2.0 / 3.0, u"0.666666666666667"},
      {12345.678, u"12345.678"},
      {123456789012345.0, u"123456789012345"},
      {1e15, u"1E15"},
      {123456789012345678.0, u"1.23456789012346E17"},
  };
  for (const TextRow& r : rows) {
    EXPECT_EQ(FloatToText(r.value), r.text) << r.value;
  }
}

TEST(ConvertFloat, FloatToTextEdges) {
  const TextRow rows[] = {
      // Zero, sign, specials.
      {-0.0, u"0"},
      {-1.0 / 3.0, u"-0.333333333333333"},
      {-2.0 / 3.0, u"-0.666666666666667"},
      {std::numeric_limits<double>::infinity(), u"INF"},
      {-std::numeric_limits<double>::infinity(), u"-INF"},
      {std::numeric_limits<double>::quiet_NaN(), u"NAN"},
      // Layout: trailing zeros of the digits, zeros filling up to the point.
      {100.0, u"100"},
      {12345.0, u"12345"},
      {0.00012, u"0.00012"},
      {0.001234, u"0.001234"},
      {1.0, u"1"},
      {-1.5e-7, u"-1.5E-7"},
      {1e14, u"100000000000000"},
      {999999999999999.0, u"999999999999999"},
      {1e16, u"1E16"},
      {1.5e300, u"1.5E300"},
      {1e-300, u"1E-300"},
      {std::numeric_limits<double>::max(), u"1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), u"4.94065645841247E-324"},
      {-std::numeric_limits<double>::min(), u"-2.2250738585072E-308"},
      // The boundary between plain and scientific, before and after rounding.
      {0.0000999999999999999, u"9.99999999999999E-5"},
      {0.00009999999999999999, u"0.0001"},
      {0.000099999999999999, u"9.9999999999999E-5"},
      {999999999999999.5, u"1E15"},
      {999999999999999.4, u"999999999999999"},
      {-999999999999999.5, u"-1E15"},
      // 17 significant digits in the shortest form.
      {0.1 + 0.2, u"0.3"},
      {1.0 - 1e-16 * 3, u"1"},
      {90.00000000000009, u"90.0000000000001"},
      // Exact ties at the 16th digit go away from zero, not to even.
      {1000000000000005.0, u"1.00000000000001E15"},
      {123456789012345.5, u"123456789012346"},
      {123456789012344.5, u"123456789012345"},
      {-123456789012344.5, u"-123456789012345"},
      // Decimal ties that are not ties in binary: the double lies below or
      // above the literal, and that decides.
      {1.000000000000145, u"1.00000000000014"},
      {1.000000000000155, u"1.00000000000015"},
      {1.000000000000015, u"1.00000000000002"},
      {1.000000000000085, u"1.00000000000009"},
      // Carry through all fifteen digits.
      {9.999999999999998, u"10"},
      {0.99999999999999994, u"1"},
  };
  for (const TextRow& r : rows) {
    EXPECT_EQ(FloatToText(r.value), r.text) << r.value;
  }
}

TEST(ConvertFloat, FloatToTextSixteenAndSeventeenDigits) {
  // Values as arithmetic leaves them, scaled to 15 integer digits and
  // rounded there: exact ties, values half a unit in the last place off a
  // tie, the carry to the next power of ten and both ends of the range in
  // which the power of ten for that scaling is exact.
  const TextRow rows[] = {
      {85.00000000000001, u"85"},
      {1234.5678901234567, u"1234.56789012346"},
      {-0.70710678118654757, u"-0.707106781186548"},
      // Exact binary ties at digit 16, above and below 10^15.
      {1000000000000005.0, u"1.00000000000001E15"},
      {-1000000000000005.0, u"-1.00000000000001E15"},
      {1.000000000000005e16, u"1.00000000000001E16"},
      {100000000000.0625, u"100000000000.063"},
      {100000.0009765625, u"100000.000976563"},
      {-100000.0009765625, u"-100000.000976563"},
      // One binary unit off an exact tie decides the other way or stays.
      {std::nextafter(1000000000000005.0, 0.0), u"1E15"},
      {std::nextafter(100000.0009765625, 0.0), u"100000.000976562"},
      {std::nextafter(123456789012345.5, 0.0), u"123456789012345"},
      {std::nextafter(123456789012344.5, 1e300), u"123456789012345"},
      // Carry into the next decade.
      {999999999999999.9, u"1E15"},
      {99999999999999.98, u"100000000000000"},
      {0.0009999999999999998, u"0.001"},
      {std::nextafter(1e-5, 0.0), u"1E-5"},
      // Around 1e-8 and 1e37.
      {1e-8, u"1E-8"},
      {std::nextafter(1e-8, 0.0), u"1E-8"},
      {1.2345678901234567e-8, u"1.23456789012346E-8"},
      {1.2345678901234566e-9, u"1.23456789012346E-9"},
      {1e37, u"1E37"},
      {std::nextafter(1e37, 0.0), u"1E37"},
      {1.2345678901234567e36, u"1.23456789012346E36"},
      {1.2345678901234568e37, u"1.23456789012346E37"},
  };
  for (const TextRow& r : rows) {
    EXPECT_EQ(FloatToText(r.value), r.text) << r.value;
  }
}

TEST(ConvertFloat, StraightUpInDegreesPrintsFifteenDigits) {
  // The direction straight up in degrees is 90.00000000000009 with the
  // 15-digit divisor; fifteen significant digits keep the 1 at the end.
  EXPECT_EQ(FloatToText(1.5707963267948966 / (3.14159265358979 / 180.0)), u"90.0000000000001");
}

TEST(ConvertFloat, AppendFloatTextAppends) {
  std::u16string out = u"ln ";
  AppendFloatText(out, 12345.678);
  out += u' ';
  AppendFloatText(out, -1e-5);
  EXPECT_EQ(out, u"ln 12345.678 -1E-5");
}

TEST(ConvertFloat, IndependentOfProcessLocale) {
  // A locale with a decimal comma, where one is installed.
  const char* const names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"};
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  for (const char* name : names) {
    if (!std::setlocale(LC_ALL, name)) continue;
    EXPECT_EQ(FloatToText(-2.5), u"-2.5") << name;
    EXPECT_EQ(TextToFloat(u"12345.678"), 12345.678) << name;
    EXPECT_EQ(TextToFloat(u"1,5"), 0.0) << name;
  }
  std::setlocale(LC_ALL, saved.c_str());
}

// A slow reference for FloatToText: the exact expansion of the double,
// rounded half away from zero on its decimal digits, laid out by the rules.
std::u16string ReferenceText(double v) {
  if (v == 0.0) return u"0";
  char buf[1200];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 1000);
  std::string all(buf, r.ptr);
  const size_t e = all.find('e');
  int exp = std::stoi(all.substr(e + 1));
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (all[i] != '.') digits.push_back(all[i]);
  // The expansion is exact, so digit 16 alone decides (ties go up).
  std::string d = digits.substr(0, 15);
  if (digits[15] >= '5') {
    int k = 14;
    while (k >= 0 && d[k] == '9') d[k--] = '0';
    if (k < 0) {
      d.insert(d.begin(), '1');
      d.pop_back();
      ++exp;
    } else {
      ++d[k];
    }
  }
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  std::string text = v < 0 ? "-" : "";
  const int E = exp + 1;
  if (E >= -3 && E <= 15) {
    // Place the point in a zero-padded string of the digits.
    std::string full = std::string(E <= 0 ? 1 - E : 0, '0') + d;
    const int intDigits = E <= 0 ? 1 : E;
    if (static_cast<int>(full.size()) < intDigits) full.append(intDigits - full.size(), '0');
    text += full.substr(0, intDigits);
    if (static_cast<int>(full.size()) > intDigits) text += "." + full.substr(intDigits);
  } else {
    text += d.substr(0, 1);
    if (d.size() > 1) text += "." + d.substr(1);
    text += "E" + std::to_string(exp);
  }
  return std::u16string(text.begin(), text.end());
}

TEST(ConvertFloat, MatchesExactReferenceAndReadsBack) {
  std::mt19937_64 rng(20240611);
  std::uniform_int_distribution<int> digitsDist(1, 17);
  std::uniform_int_distribution<int> expDist(-12, 20);
  int checked = 0;
  for (int i = 0; i < 6000; ++i) {
    double v;
    switch (i % 4) {
      case 0: {  // any finite bit pattern
        uint64_t bits = rng();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        break;
      }
      case 1: {  // decimal literals of 1..17 digits, often near a tie
        const int nd = digitsDist(rng);
        std::string lit;
        for (int k = 0; k < nd; ++k) lit.push_back(static_cast<char>('0' + rng() % 10));
        if (nd >= 16 && rng() % 2) lit[15] = (rng() % 2) ? '5' : '4';
        lit += "e" + std::to_string(expDist(rng) - nd);
        std::from_chars(lit.data(), lit.data() + lit.size(), v);
        break;
      }
      case 2: {  // subnormals, where fewer bits than 15 digits remain
        const uint64_t bits = rng() & 0x000FFFFFFFFFFFFFull;
        std::memcpy(&v, &bits, sizeof v);
        break;
      }
      default:  // results of arithmetic, as drawings produce them
        v = (static_cast<double>(rng() % 2000000) - 1000000.0) / static_cast<double>(rng() % 9999 + 1);
        break;
    }
    const std::u16string text = FloatToText(v);
    ASSERT_EQ(text, ReferenceText(v)) << v;
    // Reading the text back and writing it again gives the same text: the
    // 15 digits survive the trip through a double.
    const double back = TextToFloat(text);
    ASSERT_EQ(FloatToText(back), text) << v;
    if (v != 0.0) {
      ASSERT_LE(std::fabs(back - v), std::fabs(v) * 5.1e-15) << v;
    }
    ++checked;
  }
  EXPECT_GT(checked, 5000);
}

}  // namespace
