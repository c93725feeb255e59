#include "TableFields.h"

#include <array>
#include <limits>

#include "util/Convert.h"

namespace {

// Positions in the dialog's line-type list: the host's current type, then 50.
constexpr int32_t kLineTypeCount = 51;
constexpr int32_t kMaxWidth = 30000;

enum class Kind { Flag, Number, Integer };

// What a row's field holds and which values the dialog stores there.
struct RowFieldRule {
  const char16_t* name;
  Kind kind;
  double lo, hi;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr std::array<RowFieldRule, kRowFieldCount> kRowFields{{
    {u"use flag", Kind::Flag, 0, 1},
    {u"distance", Kind::Number, -kInf, kInf},
    {u"radius", Kind::Number, 0, kInf},
    {u"paper-units flag", Kind::Flag, 0, 1},
    {u"colour", Kind::Integer, -1, kColourCount - 1},
    {u"line type", Kind::Integer, -1, kLineTypeCount - 1},
    {u"width", Kind::Integer, -1, kMaxWidth},
}};

void SetField(TLineRow& r, int32_t field, double v) {
  switch (field) {
    case 0: r.Use = v != 0; break;
    case 1: r.Dist = v; break;
    case 2: r.Rad = v; break;
    case 3: r.PaperF = v != 0; break;
    case 4: r.ColIdx = static_cast<int32_t>(v); break;
    case 5: r.LtpIdx = static_cast<int32_t>(v); break;
    default: r.LineWid = static_cast<int32_t>(v); break;
  }
}

struct OptionFieldRule {
  const char16_t* name;
  int32_t lo, hi;
};

constexpr std::array<OptionFieldRule, kOptionFieldCount> kOptionFields{{
    {u"cap", 0, 2},
    {u"cap ends", 0, 2},
    {u"cap row", 0, kRowCount},
    {u"first fill row", 0, kRowCount},
    {u"second fill row", 0, kRowCount},
    {u"fill colour", 0, kColourCount - 1},
    {u"clean flag", 0, 1},
}};

std::array<int32_t, kOptionFieldCount> OptionValues(const TTableOptions& o) {
  return {static_cast<int32_t>(o.Cap), static_cast<int32_t>(o.Ends), o.CapRow, o.FillRowA,
          o.FillRowB, o.FillColIdx, o.CleanRows ? 1 : 0};
}

TTableOptions OptionsOf(const std::array<int32_t, kOptionFieldCount>& v) {
  TTableOptions o;
  o.Cap = static_cast<CapStyle>(v[0]);
  o.Ends = static_cast<CapEnds>(v[1]);
  o.CapRow = v[2];
  o.FillRowA = v[3];
  o.FillRowB = v[4];
  o.FillColIdx = v[5];
  o.CleanRows = v[6] == 1;
  return o;
}

// The text as a message quotes it: in quotation marks, a long one cut short.
std::u16string Quoted(std::u16string_view text) {
  constexpr size_t kShown = 40;
  if (text.size() <= kShown) return u"\"" + std::u16string(text) + u"\"";
  return u"\"" + std::u16string(text.substr(0, kShown)) + u"...\"";
}

std::u16string RangeText(double lo, double hi) {
  if (hi == kInf) return FloatToText(lo) + u" or more";
  return FloatToText(lo) + u" to " + FloatToText(hi);
}

}  // namespace

std::u16string RowFieldText(const TLineRow& r, int32_t field) {
  switch (field) {
    case 0: return BoolToText(r.Use);
    case 1: return FloatToText(r.Dist);
    case 2: return FloatToText(r.Rad);
    case 3: return BoolToText(r.PaperF);
    case 4: return IntToText(r.ColIdx);
    case 5: return IntToText(r.LtpIdx);
    default: return IntToText(r.LineWid);
  }
}

void ReadRowFieldLeniently(TLineRow& r, int32_t field, std::u16string_view text) {
  switch (kRowFields[static_cast<size_t>(field)].kind) {
    case Kind::Flag: SetField(r, field, TextToBool(text) ? 1 : 0); break;
    case Kind::Number: SetField(r, field, TextToFloat(text)); break;
    case Kind::Integer: SetField(r, field, TextToInt(text)); break;
  }
}

bool ReadRowFieldStrictly(TLineRow& r, int32_t field, std::u16string_view text,
                          std::u16string& problem) {
  const RowFieldRule& rule = kRowFields[static_cast<size_t>(field)];
  double v = 0;
  switch (rule.kind) {
    case Kind::Flag:
      if (text != u"0" && text != u"1") {
        problem = u"the " + std::u16string(rule.name) + u" " + Quoted(text) + u" is not 0 or 1";
        return false;
      }
      v = text == u"1" ? 1 : 0;
      break;
    case Kind::Number:
      if (!TryTextToFloat(text, v)) {
        problem = u"the " + std::u16string(rule.name) + u" " + Quoted(text) + u" is not a number";
        return false;
      }
      break;
    case Kind::Integer: {
      int32_t i = 0;
      if (!TryTextToInt(text, i)) {
        problem = u"the " + std::u16string(rule.name) + u" " + Quoted(text) + u" is not a whole number";
        return false;
      }
      v = i;
      break;
    }
  }
  if (v < rule.lo || v > rule.hi) {
    problem = u"the " + std::u16string(rule.name) + u" " + Quoted(text) + u" is out of range (" +
              RangeText(rule.lo, rule.hi) + u")";
    return false;
  }
  SetField(r, field, v);
  return true;
}

TLineRow CorrectedRow(TLineRow r) {
  if (!(r.Rad > 0.0)) r.Rad = 0.0;
  if (r.LineWid < -1 || r.LineWid > kMaxWidth) r.LineWid = -1;
  if (r.ColIdx < -1 || r.ColIdx >= kColourCount) r.ColIdx = -1;
  if (r.LtpIdx < -1 || r.LtpIdx >= kLineTypeCount) r.LtpIdx = -1;
  return r;
}

std::vector<std::u16string_view> BlankSeparatedFields(std::u16string_view text) {
  std::vector<std::u16string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == u' ') ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != u' ') ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

std::u16string OptionsLine(const TTableOptions& o) {
  std::u16string s;
  for (const int32_t v : OptionValues(o)) {
    if (!s.empty()) s += u' ';
    s += IntToText(v);
  }
  return s;
}

TTableOptions ReadOptionsLeniently(std::u16string_view line) {
  const std::vector<std::u16string_view> f = BlankSeparatedFields(line);
  std::array<int32_t, kOptionFieldCount> v{};
  for (size_t i = 0; i < v.size() && i < f.size(); ++i) {
    const int32_t x = TextToInt(f[i]);
    if (x >= kOptionFields[i].lo && x <= kOptionFields[i].hi) v[i] = x;
  }
  return OptionsOf(v);
}

bool ReadOptionsStrictly(std::u16string_view line, TTableOptions& options, std::u16string& problem) {
  const std::vector<std::u16string_view> f = BlankSeparatedFields(line);
  if (f.size() != kOptionFieldCount) {
    problem = u"it holds " + IntToText(static_cast<int32_t>(f.size())) + u" values instead of " +
              IntToText(kOptionFieldCount);
    return false;
  }
  std::array<int32_t, kOptionFieldCount> v{};
  for (size_t i = 0; i < v.size(); ++i) {
    const OptionFieldRule& rule = kOptionFields[i];
    if (!TryTextToInt(f[i], v[i])) {
      problem = u"the " + std::u16string(rule.name) + u" " + Quoted(f[i]) + u" is not a whole number";
      return false;
    }
    if (v[i] < rule.lo || v[i] > rule.hi) {
      problem = u"the " + std::u16string(rule.name) + u" " + Quoted(f[i]) + u" is out of range (" +
                RangeText(rule.lo, rule.hi) + u")";
      return false;
    }
  }
  options = OptionsOf(v);
  return true;
}
