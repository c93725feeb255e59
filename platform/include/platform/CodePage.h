// Text in the system's ANSI code page: the encoding of host files that have
// no byte-order mark.
//
// Contract (every implementation):
// - Bytes 00..7F are U+0000..U+007F both ways, so ASCII text never needs the
//   system's converter (a platform test checks that the converter agrees).
// - Decoding: a byte that starts no valid character becomes U+FFFD and
//   decoding goes on with the next byte, so the rest of the text survives.
// - Encoding: a character the code page lacks, a surrogate pair included,
//   becomes one "?", and so does a surrogate without its partner; encoding
//   goes on after it.
// - When the system has no converter for the code page, ASCII passes and
//   everything else is replaced as above. Nothing is thrown but
//   std::bad_alloc.
//
// Notes: on Linux the code page is CP932 (Shift_JIS with the Windows
// extensions), through iconv; on Windows it is the system's ANSI code page
// (CP_ACP).
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::u16string AnsiToUtf16(std::string_view bytes);
std::string Utf16ToAnsi(std::u16string_view text);

}  // namespace platform
