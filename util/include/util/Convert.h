// Lenient conversions between text and values.
//
// Every number or flag that crosses a text file (the host's temp file, the
// settings file, table files) passes through these functions. The lenient
// readers never fail: text that is not a well-formed value gives 0 or
// false; the Try readers tell instead. None of them looks
// at the process locale; the decimal separator is always a full stop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// True for "T", "TR", "TRU", "TRUE", "1", full-width "１", "○", "ON", "真", "正"
// after Unicode upper-casing, compared as a whole; false for anything else.
bool TextToBool(std::u16string_view s);

// "1" or "0".
std::u16string BoolToText(bool b);

// Decimal or hexadecimal ("$", "x", "X", "0x", "0X" prefix) 32-bit integer
// after leading blanks (U+0020 only) and one optional sign. Anything else,
// trailing blanks included, or a value out of range gives 0.
int32_t TextToInt(std::u16string_view s);

// The same, for readers that refuse what does not convert: false, with value
// left as it was, where TextToInt gives 0 for text that is no integer.
bool TryTextToInt(std::u16string_view s, int32_t& value);

// Decimal text: "-" for negatives, no leading zeros, no grouping.
std::u16string IntToText(int32_t v);

// Decimal number: leading blanks, optional sign, digits with an optional
// full stop and fraction (either run may be empty), optional exponent. Any
// other text gives 0. "-0" gives negative zero. A value outside the range of
// a double is treated as malformed and gives 0.
double TextToFloat(std::u16string_view s);

// The same, for readers that refuse what does not convert: false, with value
// left as it was, where TextToFloat gives 0 for text that is no number; a
// sign or full stop without digits ("-", ".") is none either.
bool TryTextToFloat(std::u16string_view s, double& value);

// At most 15 significant digits, ties away from zero judged on the exact
// binary value; plain notation for decimal exponents -3..15, otherwise
// scientific ("1E-5", "1.23456789012346E17"); "0" for both zeros; "INF",
// "-INF", "NAN".
std::u16string FloatToText(double v);

// Appends the text of FloatToText(v) to out without a temporary string
// (the command writer formats millions of numbers).
void AppendFloatText(std::u16string& out, double v);
// Appends the text of IntToText(v) to out.
void AppendIntText(std::u16string& out, int32_t v);
