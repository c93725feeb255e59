// Reading the host's temp file: ReadTempFile streams the file line by line
// through the tokeniser and the line applier, and says what it found.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/JGaibu.h"

#include "ReadGrowthPlan.h"
#include "ReadLineApplier.h"
#include "ReadTokeniser.h"
#include "TempFileAccess.h"

namespace {

using jg_reader::FileReadOutcome;

void ApplyLine(TJGdata& d, jg_reader::Tokens& tk, std::u16string_view line,
               const jg_reader::GrowthPlan* plan) {
  jg_reader::Tokenise(line, tk);
  jg_reader::LineApplier(d, tk, plan).Apply();
}

TJgReadResult::Outcome ToOutcome(FileReadOutcome o) {
  switch (o) {
    case FileReadOutcome::Read: return TJgReadResult::Outcome::Read;
    case FileReadOutcome::Missing: return TJgReadResult::Outcome::Missing;
    case FileReadOutcome::Unreadable: break;
  }
  return TJgReadResult::Outcome::Unreadable;
}

TJgReadResult::Encoding ToEncoding(platform::TextEncoding e) {
  switch (e) {
    case platform::TextEncoding::Ansi: return TJgReadResult::Encoding::Ansi;
    case platform::TextEncoding::Utf8: return TJgReadResult::Encoding::Utf8;
    case platform::TextEncoding::Utf16LE: return TJgReadResult::Encoding::Utf16LE;
    case platform::TextEncoding::Utf16BE: return TJgReadResult::Encoding::Utf16BE;
  }
  return TJgReadResult::Encoding::None;
}

}  // namespace

TJgReadResult TJGdata::ReadTempFile(const std::u16string& fn) { return ReadTempFileLines(fn, false); }

TJgReadResult TJGdata::TakeTempFile(const std::u16string& fn) { return ReadTempFileLines(fn, true); }

TJgReadResult TJGdata::ReadTempFileLines(const std::u16string& fn, bool take) {
  MojiCode = false;
  platform::TextEncoding enc = platform::TextEncoding::Ansi;
  jg_reader::Tokens tk;
  jg_reader::GrowthPlan plan(jg_reader::FileSizeOf(fn).value_or(0));
  bool any = false;
  const auto on_line = [&](std::u16string_view line) {
    any = true;
    plan.Seen(line);
    ApplyLine(*this, tk, line, &plan);
  };
  const FileReadOutcome outcome = take ? jg_reader::TakeFileLines(fn, enc, on_line)
                                       : jg_reader::ReadFileLines(fn, enc, on_line);
  TJgReadResult result;
  result.outcome = ToOutcome(outcome);
  // Lines read before a failure part-way stay applied; the encoding they
  // were read in is kept with them.
  if (outcome == FileReadOutcome::Read || any) {
    MojiCode = enc == platform::TextEncoding::Utf8;
    result.encoding = ToEncoding(enc);
  }
  return result;
}

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  ReadTempFile(fn);
  return false;
}

void TJGdata::ReadTempLine(std::u16string_view line) {
  jg_reader::Tokens tk;
  ApplyLine(*this, tk, line, nullptr);
}
