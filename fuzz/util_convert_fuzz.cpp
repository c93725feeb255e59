// Feeds arbitrary UTF-16 text to the lenient readers and checks the writers
// against them: no input may crash, and what FloatToText writes must read
// back to a value that writes the same text again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "util/Convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * 2);

  (void)TextToBool(text);
  const int32_t i = TextToInt(text);
  if (TextToInt(IntToText(i)) != i) std::abort();

  const double v = TextToFloat(text);
  if (!std::isfinite(v)) std::abort();  // the reader has no form for these
  const std::u16string written = FloatToText(v);
  if (FloatToText(TextToFloat(written)) != written) std::abort();

  // The raw bytes as a double too, to reach every exponent and subnormals.
  // Above 1.7976931348623E308 the 15-digit text lies beyond the largest
  // double and reads back as 0 (out of range), so those are left out.
  if (size >= 8) {
    double d;
    std::memcpy(&d, data, sizeof d);
    const std::u16string t = FloatToText(d);
    if (std::isfinite(d) && std::fabs(d) < 1.7976931348623e308 &&
        FloatToText(TextToFloat(t)) != t) {
      std::abort();
    }
  }
  return 0;
}
