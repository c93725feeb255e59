// Arbitrary bytes into the temp-file reader, by two roads:
//  1. written to a real file and read with OpenTempFile, so that the
//     byte-order mark, the decoding and the line splitting take part;
//  2. taken as UTF-16 code units (any unit, lone surrogates included), split
//     at CR and LF and passed to ReadTempLine line by line.
// After each road the entity index must agree with the counts and arrays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "HostLines.h"
#include "exchange/JGaibu.h"
#include "tests/common/EntityKinds.h"

namespace fs = std::filesystem;

namespace {

const fs::path& TempFile() {
  static const fs::path path = [] {
    std::error_code ec;
    fs::path dir = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::random_device rd;
    return dir / ("vemora_reader_fuzz_" + std::to_string(rd()) + std::to_string(rd()) + ".txt");
  }();
  return path;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckConsistent(const TJGdata& d) {
  const test_files::KindSizes k = test_files::KindSizesOf(d);
  const int32_t* counts = k.count;
  const size_t* sizes = k.length;
  Check(d.EntN >= 0 && d.EntNo.size() >= static_cast<size_t>(d.EntN));
  int32_t next[16] = {};
  for (int32_t k = 0; k < d.EntN; ++k) {
    const TJgEntNo& e = d.EntNo[static_cast<size_t>(k)];
    Check(e.yn >= 1 && e.yn <= 15);
    Check(e.no == next[e.yn]);
    ++next[e.yn];
  }
  for (int yn = 1; yn <= 15; ++yn) {
    Check(next[yn] == counts[yn]);
    Check(sizes[yn] >= static_cast<size_t>(counts[yn]) && sizes[yn] % 1000 == 0);
  }
  Check(d.IPoints.size() == 100 && !d.IPoints[0].flg);
  Check(d.IPointN >= 0);
  Check(d.w_LGrp >= 0 && d.w_LGrp <= 15 && d.w_Lay >= 0 && d.w_Lay <= 15);
  Check(d.w_Mbs >= 0 && d.w_Mbs <= 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(TempFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    TJGdata d;
    d.OpenTempFile(TempFile().u16string());
    // Removed at once: the fuzzer ends without running exit handlers.
    std::error_code ec;
    fs::remove(TempFile(), ec);
    CheckConsistent(d);
  }

  std::u16string text(size / 2, u'\0');
  for (size_t k = 0; k < text.size(); ++k) {
    text[k] = static_cast<char16_t>(data[2 * k] | (data[2 * k + 1] << 8));
  }
  TJGdata d;
  fuzz_support::ReadHostLines(d, text);
  CheckConsistent(d);
  return 0;
}
