#include "app/Settings.h"

#include "TableFields.h"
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
    ReadRowFieldLeniently(t.Rows[static_cast<size_t>((p - 1) % kRowCount + 1)], (p - 1) / kRowCount,
                          text);
  }
}

// The options block after the tables: its first line names it and gives its
// version, then one line per table (ReadOptionsLeniently: the clean field
// came after the other six, so a line without it, written by an older copy,
// reads as off, and older copies ignore it).
constexpr std::u16string_view kOptionsBlockName = u"vemora-table-options";
constexpr int32_t kOptionsBlockVersion = 1;

bool IsOptionsBlockHeader(std::u16string_view text) {
  const std::vector<std::u16string_view> f = BlankSeparatedFields(text);
  return f.size() == 2 && f[0] == kOptionsBlockName && TextToInt(f[1]) == kOptionsBlockVersion;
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
          s.Tables[static_cast<size_t>(line - kSettingsLineCount - 1)].Options = ReadOptionsLeniently(text);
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
    for (int32_t field = 0; field < kRowFieldCount; ++field) {
      for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(RowFieldText(rows[i], field));
    }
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
