// A fuzzed drawing re-sent with fuzzed overrides. The input is the eight
// overrides (layer group, layer, colour, line type, width, text colour,
// base-point code, solid colour: 32-bit little-endian, 32 bytes) followed by
// the bytes of a host temp file. The file is read as jgtool resend reads it,
// then the stored drawing goes back once by S_EntAll and once by S_EntAllp,
// and each time:
//  - the stored drawing is left as it was (its entity index keeps its size);
//  - SaveTempFile writes the commands, and the file reads back as the same
//    number of lines, the same lines when it is UTF-8 (where a lone
//    surrogate is written as U+FFFD).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFolder.h"
#include "exchange/JGaibu.h"
#include "platform/TextFile.h"
#include "util/Utf.h"

namespace {

constexpr std::size_t kOverrideBytes = 8 * 4;

void Check(bool ok) {
  if (!ok) std::abort();
}

// Saves the command buffer and reads the file back.
void CheckSaved(TJGdata& jg, const std::u16string& path) {
  Check(jg.SaveTempFile(path));
  std::vector<std::u16string> lines;
  platform::TextEncoding encoding{};
  Check(platform::ReadTextFile(path, lines, &encoding) == platform::ReadOutcome::Read);
  if (jg.t_MemN == 0) {
    Check(lines.size() == 1 && lines[0] == u"hq");
    return;
  }
  Check(lines.size() == static_cast<std::size_t>(jg.t_MemN));
  if (!jg.MojiCode) return;
  Check(encoding == platform::TextEncoding::Utf8);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    Check(lines[k] == util::Utf8ToUtf16(util::Utf16ToUtf8(jg.t_Mem[k])));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kOverrideBytes) return 0;
  int32_t ov[8];
  for (std::size_t k = 0; k < 8; ++k) {
    const std::uint8_t* b = data + 4 * k;
    ov[k] = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                 static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
  const fuzz_support::FuzzFolder folder("resend_fuzz");
  folder.Write("drawing.txt", std::string_view(reinterpret_cast<const char*>(data) + kOverrideBytes,
                                               size - kOverrideBytes));
  const std::u16string out = (folder / "out.txt").u16string();

  TJGdata jg;
  jg.ReadTempFile((folder / "drawing.txt").u16string());
  const int32_t stored = jg.EntN;

  jg.S_Init();
  jg.S_EntAll(ov[0], ov[1], ov[2], ov[3], ov[4], ov[5], ov[6], ov[7]);
  Check(jg.EntN == stored);
  CheckSaved(jg, out);

  jg.StopJGaibu();
  jg.S_Init();
  jg.S_EntAllp(ov[0], ov[1], ov[2], ov[3], ov[4], ov[5], ov[6], ov[7]);
  Check(jg.EntN == stored);
  CheckSaved(jg, out);
  return 0;
}
