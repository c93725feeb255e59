#include "app/Settings.h"

#include "platform/TextFile.h"
#include "util/Convert.h"
#include "util/StrUtil.h"

namespace {

constexpr int32_t kBlockLines = 71;  // one table: the comment and seven fields of ten rows

// One line of the file, numbered from 1, into its field.
void ReadLine(Settings& s, int32_t line, std::u16string_view text) {
  if (line == 1) {
    s.WindowLeft = TextToInt(text);
  } else if (line == 2) {
    s.WindowTop = TextToInt(text);
  } else if (line == 3) {
    s.TableInUse = TextToInt(text);
    if (s.TableInUse < 1 || s.TableInUse > kTableCount) s.TableInUse = 1;
  } else {
    TLineTable& t = s.Tables[static_cast<size_t>((line - 4) / kBlockLines + 1)];
    const int32_t p = (line - 4) % kBlockLines;
    if (p == 0) {
      t.Comment = text;
      return;
    }
    TLineRow& r = t.Rows[static_cast<size_t>((p - 1) % kRowCount + 1)];
    switch ((p - 1) / kRowCount) {
      case 0: r.Use = TextToBool(text); break;
      case 1: r.Dist = TextToFloat(text); break;
      case 2: r.Rad = TextToFloat(text); break;
      case 3: r.PaperF = TextToBool(text); break;
      case 4: r.ColIdx = TextToInt(text); break;
      case 5: r.LtpIdx = TextToInt(text); break;
      default: r.LineWid = TextToInt(text); break;
    }
  }
}

// The options block after the tables: its first line names it and gives its
// version, then one line per table.
constexpr std::u16string_view kOptionsBlockName = u"vemora-table-options";
constexpr int32_t kOptionsBlockVersion = 1;

// The blank-separated fields of a line.
std::vector<std::u16string_view> Fields(std::u16string_view text) {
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

bool IsOptionsBlockHeader(std::u16string_view text) {
  const std::vector<std::u16string_view> f = Fields(text);
  return f.size() == 2 && f[0] == kOptionsBlockName && TextToInt(f[1]) == kOptionsBlockVersion;
}

// One table's options: cap ends caprow filla fillb fillcol clean. A field
// that is missing, does not convert or is out of range keeps its default.
// The clean field came after the other six: a line without it (written by
// an older copy) reads as off, and older copies ignore it.
TTableOptions ReadOptions(std::u16string_view text) {
  TTableOptions o;
  const std::vector<std::u16string_view> f = Fields(text);
  auto field = [&f](size_t i, int32_t lo, int32_t hi) {
    const int32_t v = i < f.size() ? TextToInt(f[i]) : 0;
    return v >= lo && v <= hi ? v : 0;
  };
  o.Cap = static_cast<CapStyle>(field(0, 0, 2));
  o.Ends = static_cast<CapEnds>(field(1, 0, 2));
  o.CapRow = field(2, 0, kRowCount);
  o.FillRowA = field(3, 0, kRowCount);
  o.FillRowB = field(4, 0, kRowCount);
  o.FillColIdx = field(5, 0, kColourCount - 1);
  o.CleanRows = field(6, 0, 1) == 1;
  return o;
}

std::u16string OptionsLine(const TTableOptions& o) {
  std::u16string s;
  for (const int32_t v : {static_cast<int32_t>(o.Cap), static_cast<int32_t>(o.Ends), o.CapRow,
                          o.FillRowA, o.FillRowB, o.FillColIdx, o.CleanRows ? 1 : 0}) {
    if (!s.empty()) s += u' ';
    s += IntToText(v);
  }
  return s;
}

}  // namespace

Settings LoadSettings(std::u16string_view path, platform::ReadOutcome* outcome) {
  Settings s;
  int32_t line = 0;
  bool optionsBlock = false;
  platform::TextEncoding encoding{};
  const platform::ReadOutcome read = platform::ReadTextLines(
      path, encoding, [&s, &line, &optionsBlock](std::u16string_view text) {
        ++line;
        if (line <= kSettingsLineCount) {
          ReadLine(s, line, text);
        } else if (line == kSettingsLineCount + 1) {
          optionsBlock = IsOptionsBlockHeader(text);
        } else if (optionsBlock && line <= kSettingsFileLineCount) {
          s.Tables[static_cast<size_t>(line - kSettingsLineCount - 1)].Options = ReadOptions(text);
        }
        // Anything further is ignored.
      });
  if (outcome) *outcome = read;
  // A file that cannot be read to its end leaves the defaults.
  if (read != platform::ReadOutcome::Read) return Settings{};
  return s;
}

std::vector<std::u16string> SettingsLines(const Settings& s) {
  std::vector<std::u16string> out;
  out.reserve(kSettingsFileLineCount);
  out.push_back(IntToText(s.WindowLeft));
  out.push_back(IntToText(s.WindowTop));
  out.push_back(IntToText(s.TableInUse));
  for (int32_t t = 1; t <= kTableCount; ++t) {
    const TLineTable& tbl = s.Tables[static_cast<size_t>(t)];
    const auto& rows = tbl.Rows;
    out.push_back(tbl.Comment);
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(BoolToText(rows[i].Use));
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(FloatToText(rows[i].Dist));
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(FloatToText(rows[i].Rad));
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(BoolToText(rows[i].PaperF));
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(IntToText(rows[i].ColIdx));
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(IntToText(rows[i].LtpIdx));
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(IntToText(rows[i].LineWid));
  }
  out.push_back(std::u16string(kOptionsBlockName) + u" " + IntToText(kOptionsBlockVersion));
  for (int32_t t = 1; t <= kTableCount; ++t) {
    out.push_back(OptionsLine(s.Tables[static_cast<size_t>(t)].Options));
  }
  return out;
}

bool SaveSettings(std::u16string_view path, const Settings& settings) {
  const std::vector<std::u16string> lines = SettingsLines(settings);
  // The user's tables have to outlive a power cut: the new file and the
  // folder's entry are forced to the disk (the host's temp file, which
  // lives for one exchange, is not).
  return platform::WriteTextFileAtomic(path, lines, platform::TextEncoding::Utf8,
                                       platform::Durability::Durable);
}
