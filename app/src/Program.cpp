#include "app/Program.h"

#include "multiline/LineTable.h"

namespace {

const char16_t* const kHostFileName = u"JWC_TEMP.TXT";

// The name with its extension (if any) replaced by ext.
std::u16string ChangeFileExt(const std::u16string& name, std::u16string_view ext) {
  const size_t sep = name.find_last_of(u"/\\");
  const size_t dot = name.rfind(u'.');
  std::u16string out = name;
  if (dot != std::u16string::npos && (sep == std::u16string::npos || dot > sep)) out.resize(dot);
  out += ext;
  return out;
}

}  // namespace

RunMode RunModeFromArguments(const std::vector<std::u16string>& args) {
  if (args.empty()) return RunMode::Dialog;
  if (args[0] == u"1") return RunMode::BaseLine;
  if (args[0] == u"2") return RunMode::Polyline;
  if (args[0] == u"3") return RunMode::Entities;
  return RunMode::Dialog;
}

std::optional<int32_t> TableFromArguments(const std::vector<std::u16string>& args) {
  if (args.size() < 2) return std::nullopt;
  const std::u16string& a = args[1];
  if (a.size() < 2 || (a[0] != u't' && a[0] != u'T')) return std::nullopt;
  int32_t n = 0;
  for (size_t i = 1; i < a.size(); ++i) {
    if (a[i] < u'0' || a[i] > u'9') return std::nullopt;
    n = n * 10 + (a[i] - u'0');
    if (n > kTableCount) return std::nullopt;  // also keeps long digit runs from overflowing
  }
  if (n < 1) return std::nullopt;
  return n;
}

std::u16string FolderOf(const std::u16string& name) {
  const size_t sep = name.find_last_of(u"/\\");
  return sep == std::u16string::npos ? std::u16string() : name.substr(0, sep + 1);
}

ProgramFiles ProgramFilesBeside(const std::u16string& executablePath) {
  return {ChangeFileExt(executablePath, u".dat"), FolderOf(executablePath) + kHostFileName};
}
