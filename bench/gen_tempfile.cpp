// gen_tempfile OUT [--lines N] [--others N] [--entities N] [--curves N]
//                  [--attr-every K] [--points N] [--seed S]
//
// Writes a synthetic host temp file (UTF-8 with byte-order mark) for the
// benchmarks. --lines counts four-number line records outside curves,
// --others the other entity records (texts, circles, arcs, points, marks,
// blocks, dimensions, solids); --entities N sets both, four fifths lines.
// Each curve is "pl", 2 to 12 segments and "#". Defaults: 1000000 lines,
// 200000 others, 10000 curves, attribute records before every 8th entity
// on average.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "TempFileGen.h"

namespace {

bool ParseInt(const char* s, int64_t& v) {
  const char* end = s + std::strlen(s);
  auto r = std::from_chars(s, end, v);
  return r.ec == std::errc() && r.ptr == end && v >= 0;
}

int Usage() {
  std::fputs(
      "usage: gen_tempfile OUT [--lines N] [--others N] [--entities N] [--curves N]\n"
      "                        [--attr-every K] [--points N] [--seed S]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  tempfile_gen::Options o;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a.starts_with("--")) {
      int64_t v = 0;
      if (i + 1 >= argc || !ParseInt(argv[i + 1], v)) {
        std::fprintf(stderr, "gen_tempfile: %s needs a non-negative number\n", argv[i]);
        return Usage();
      }
      ++i;
      if (a == "--lines") {
        o.lines = v;
      } else if (a == "--others") {
        o.others = v;
      } else if (a == "--entities") {
        o.lines = v * 4 / 5;
        o.others = v - o.lines;
      } else if (a == "--curves") {
        o.curves = v;
      } else if (a == "--attr-every") {
        o.attr_every = v > 1000000 ? 1000000 : static_cast<int>(v);
      } else if (a == "--points") {
        o.points = v > 99 ? 99 : static_cast<int>(v);
      } else if (a == "--seed") {
        o.seed = static_cast<uint64_t>(v);
      } else {
        std::fprintf(stderr, "gen_tempfile: unknown option %s\n", argv[i - 1]);
        return Usage();
      }
    } else if (out.empty()) {
      out = a;
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();
  tempfile_gen::Stats st;
  if (!tempfile_gen::WriteTempFile(out, o, &st)) {
    std::fprintf(stderr, "gen_tempfile: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s: %lld records, %lld four-number lines, %lld bytes\n", out.c_str(),
              static_cast<long long>(st.records), static_cast<long long>(st.line_records),
              static_cast<long long>(st.bytes));
  return 0;
}
