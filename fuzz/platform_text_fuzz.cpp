// Feeds arbitrary bytes to the text conversions: nothing may crash, UTF-8
// decoding must give well-formed UTF-16, and well-formed UTF-16 must survive
// a trip through UTF-8 unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/CodePage.h"
#include "util/Utf.h"

namespace {

bool WellFormed(std::u16string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::u16string u = util::Utf8ToUtf16(bytes);
  if (!WellFormed(u)) std::abort();
  if (util::Utf8ToUtf16(util::Utf16ToUtf8(u)) != u) std::abort();

  const std::u16string a = platform::AnsiToUtf16(bytes);
  (void)platform::Utf16ToAnsi(a);

  // The same bytes read as UTF-16 code units, lone surrogates and all.
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i + 1 < size; i += 2) units[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  const std::string ansi = platform::Utf16ToAnsi(units);
  if (ansi.size() > 2 * units.size()) std::abort();
  const std::string utf8 = util::Utf16ToUtf8(units);
  if (!WellFormed(util::Utf8ToUtf16(utf8))) std::abort();
  return 0;
}
