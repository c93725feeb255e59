// jgtool resend: reads a temp file as the host writes it and sends the whole
// stored drawing back, with the eight overrides, as the file the host would
// read back; what a plug-in that moves everything onto another layer or
// colour does.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "Commands.h"
#include "exchange/JGaibu.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "util/Utf.h"

namespace {

constexpr const char* kUsage =
    "usage: jgtool resend [--curves] FILE A1 A2 A3 A4 A5 A6 A7 A8 [-o OUT]\n"
    "  A1 layer group (0..15, else stored), A2 layer (0..15, else stored),\n"
    "  A3 colour, A4 line type, A5 width, A6 text colour, A7 base-point code\n"
    "  (-1 keeps the stored value), A8 solid colour value used when A3 is 10\n"
    "  --curves  send curves as curves (pl ... #) after the other entities\n"
    "  -o OUT    write OUT instead of standard output\n";

int Usage(const char* problem) {
  std::fprintf(stderr, "jgtool resend: %s\n%s", problem, kUsage);
  return 2;
}

// A whole decimal 32-bit integer with an optional sign; nothing else.
bool ParseInt(const std::string& s, int32_t& v) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if (b != e && *b == '+') ++b;
  if (b == e || (*b == '-' && b + 1 == e)) return false;
  const auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

bool LooksLikeOption(const std::string& s) {
  int32_t ignored = 0;
  return s.size() > 1 && s[0] == '-' && !ParseInt(s, ignored);
}

// The bytes SaveTempFile writes: "hq" for an empty buffer, every line ended
// by CR LF, UTF-8 with a byte-order mark when the input was UTF-8, else the
// ANSI code page.
std::string FileBytes(const TJGdata& jg) {
  std::string out;
  if (jg.MojiCode) out = "\xEF\xBB\xBF";
  auto add = [&](const std::u16string& line) {
    out += jg.MojiCode ? util::Utf16ToUtf8(line) : platform::Utf16ToAnsi(line);
    out += "\r\n";
  };
  if (jg.t_MemN == 0) {
    add(u"hq");
  } else {
    for (int32_t i = 0; i < jg.t_MemN; ++i) add(jg.t_Mem[static_cast<size_t>(i)]);
  }
  return out;
}

}  // namespace

namespace jgtool {

int RunResend(const std::vector<std::string>& args) {
  bool curves = false;
  bool have_out = false;
  std::string out_path;
  std::vector<std::string> positional;
  bool options_done = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!options_done && a == "--") {
      options_done = true;
    } else if (!options_done && a == "--curves") {
      curves = true;
    } else if (!options_done && a == "-o") {
      if (i + 1 >= args.size()) return Usage("-o needs a file name");
      if (have_out) return Usage("-o given twice");
      have_out = true;
      out_path = args[++i];
      if (out_path.empty()) return Usage("-o needs a file name");
    } else if (!options_done && LooksLikeOption(a)) {
      return Usage(("unknown option " + a).c_str());
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 9) return Usage("expected FILE and eight integer overrides");
  int32_t ov[8] = {};
  for (size_t k = 0; k < 8; ++k) {
    if (!ParseInt(positional[k + 1], ov[k])) {
      return Usage(("override A" + std::to_string(k + 1) + " is not an integer: " +
                    positional[k + 1]).c_str());
    }
  }

  for (const std::string* name : {&positional[0], &out_path}) {
    if (!jgtool::IsUtf8FileName(*name)) return Usage(("file name is not UTF-8: " + *name).c_str());
  }

  const std::string& file = positional[0];
  TJGdata jg;
  // The reader passes over a missing or unreadable file silently; here
  // either is an error.
  const TJgReadResult read = jg.ReadTempFile(util::Utf8ToUtf16(file));
  if (read.outcome == TJgReadResult::Outcome::Missing) {
    std::fprintf(stderr, "jgtool resend: %s: no such file\n", file.c_str());
    return 1;
  }
  if (read.outcome != TJgReadResult::Outcome::Read) {
    const bool folder = platform::IsExistingFolder(util::Utf8ToUtf16(file));
    std::fprintf(stderr, "jgtool resend: %s: %s\n", file.c_str(),
                 folder ? "is a folder" : "cannot read the file");
    return 1;
  }
  jg.S_Init();
  if (curves) {
    jg.S_EntAllp(ov[0], ov[1], ov[2], ov[3], ov[4], ov[5], ov[6], ov[7]);
  } else {
    jg.S_EntAll(ov[0], ov[1], ov[2], ov[3], ov[4], ov[5], ov[6], ov[7]);
  }

  if (have_out) {
    if (!jg.SaveTempFile(util::Utf8ToUtf16(out_path))) {
      std::fprintf(stderr, "jgtool resend: %s: cannot write the file\n", out_path.c_str());
      return 1;
    }
    return 0;
  }
  const std::string bytes = FileBytes(jg);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    std::fprintf(stderr, "jgtool resend: cannot write to standard output\n");
    return 1;
  }
  return 0;
}

}  // namespace jgtool

namespace {

const jgtool::CommandRegistration reg(
    "resend", "resend [--curves] FILE A1 A2 A3 A4 A5 A6 A7 A8 [-o OUT]", &jgtool::RunResend);

}  // namespace
