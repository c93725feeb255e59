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

}  // namespace

Settings LoadSettings(std::u16string_view path, platform::ReadOutcome* outcome) {
  Settings s;
  int32_t line = 0;
  platform::TextEncoding encoding{};
  const platform::ReadOutcome read =
      platform::ReadTextLines(path, encoding, [&s, &line](std::u16string_view text) {
        if (++line > kSettingsLineCount) return;  // lines after the layout are ignored
        ReadLine(s, line, text);
      });
  if (outcome) *outcome = read;
  // A file that cannot be read to its end leaves the defaults.
  if (read != platform::ReadOutcome::Read) return Settings{};
  return s;
}

std::vector<std::u16string> SettingsLines(const Settings& s) {
  std::vector<std::u16string> out;
  out.reserve(kSettingsLineCount);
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
