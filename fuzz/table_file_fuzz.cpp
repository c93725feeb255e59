// Arbitrary bytes as a table file, read as the dialog's 読込み and
// `jgtool table import` read it (files in a private folder):
//  1. a refused file leaves the table as it was and says why;
//  2. an accepted file holds only what the dialog stores: every row as the
//     dialog's correction leaves it, every option within its range, the
//     comment on one line;
//  3. an accepted table written out reads back; what that gives is written
//     the same way again, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "app/TableFile.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool OptionsInRange(const TTableOptions& o) {
  const auto in = [](int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; };
  return in(static_cast<int32_t>(o.Cap), 0, 2) && in(static_cast<int32_t>(o.Ends), 0, 2) &&
         in(o.CapRow, 0, kRowCount) && in(o.FillRowA, 0, kRowCount) && in(o.FillRowB, 0, kRowCount) &&
         in(o.FillColIdx, 0, kColourCount - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::FuzzFolder folder("table_file_fuzz");
  folder.Write("in.vtbl", std::string_view(reinterpret_cast<const char*>(data), size));

  TLineTable table;
  table.Comment = u"before";
  std::u16string problem;
  if (!ReadTableFile((folder / "in.vtbl").u16string(), table, problem)) {
    Check(!problem.empty());
    Check(table.Comment == u"before");
    return 0;
  }
  Check(problem.empty());
  Check(TableAsStored(table) == table);
  Check(OptionsInRange(table.Options));
  Check(table.Comment.find_first_of(u"\r\n") == std::u16string::npos);

  const auto out = (folder / "out.vtbl").u16string();
  Check(WriteTableFile(out, table, problem));
  TLineTable again;
  Check(ReadTableFile(out, again, problem));
  const std::string once = fuzz_support::ReadBytes(folder / "out.vtbl");
  Check(WriteTableFile(out, again, problem));
  TLineTable third;
  Check(ReadTableFile(out, third, problem) && third == again);
  Check(fuzz_support::ReadBytes(folder / "out.vtbl") == once);
  return 0;
}
