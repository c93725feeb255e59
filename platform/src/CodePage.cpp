// Whole strings to and from the ANSI code page, over the system's own
// codecs (AnsiCodec.h, implemented in the system's folder).
#include "platform/CodePage.h"

#include "AnsiCodec.h"

namespace platform {

std::u16string AnsiToUtf16(std::string_view bytes) {
  std::u16string out;
  detail::AnsiDecoder().Append(bytes, out);
  return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  std::string out;
  detail::AnsiEncoder().Append(text, out);
  return out;
}

}  // namespace platform
