// The ANSI code page on Windows: the system's own (CP_ACP, 932 on Japanese
// Windows), through MultiByteToWideChar and WideCharToMultiByte.
#include <climits>

#include "AnsiCodec.h"
#include "WinApi.h"
#include "util/Utf.h"

namespace platform {
namespace detail {
namespace {

// Where the ANSI code page is UTF-8 (an option of newer systems), UTF-8 is
// read and written with the same rules as files that carry the UTF-8 mark.
bool AnsiIsUtf8() { return GetACP() == CP_UTF8; }

// Converts bytes that are all part of valid characters at once; false when
// one is not.
bool DecodeWhole(std::string_view bytes, std::u16string& out) {
  if (bytes.size() > INT_MAX) return false;
  const int size = static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (n <= 0) return false;
  const std::size_t old = out.size();
  out.resize(old + static_cast<std::size_t>(n));
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size,
                      reinterpret_cast<wchar_t*>(out.data() + old), n);
  return true;
}

// Converts text whose every character the code page has; false (nothing
// appended) when it lacks one. No "best fit" look-alikes: a character is
// written as itself or not at all.
bool EncodeWhole(std::u16string_view text, std::string& out) {
  if (text.size() > INT_MAX / 4) return false;
  const int size = static_cast<int>(text.size());
  const auto* w = reinterpret_cast<const wchar_t*>(text.data());
  BOOL used_default = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w, size, nullptr, 0, nullptr, &used_default);
  if (n <= 0 || used_default) return false;
  const std::size_t old = out.size();
  out.resize(old + static_cast<std::size_t>(n));
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w, size, out.data() + old, n, nullptr, nullptr);
  return true;
}

}  // namespace

// The system's converter needs no state of its own.
struct AnsiDecoder::Converter {};
struct AnsiEncoder::Converter {};

AnsiDecoder::AnsiDecoder() = default;
AnsiDecoder::~AnsiDecoder() = default;

void AnsiDecoder::Append(std::string_view bytes, std::u16string& out) {
  if (util::IsAscii(bytes)) {
    util::AppendAscii(bytes, out);
    return;
  }
  if (AnsiIsUtf8()) {
    util::AppendUtf8AsUtf16(bytes, out);
    return;
  }
  if (DecodeWhole(bytes, out)) return;
  // Else character by character: a lead byte with the byte after it, or a
  // single byte. A byte that starts no valid character becomes U+FFFD and
  // decoding goes on with the next byte, so the rest of the text survives.
  CPINFO info{};
  const bool double_byte = GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 2;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    const std::size_t len = double_byte && i + 1 < bytes.size() && IsDBCSLeadByteEx(CP_ACP, b) ? 2 : 1;
    if (DecodeWhole(bytes.substr(i, len), out)) {
      i += len;
    } else {
      out.push_back(util::kReplacementChar);
      ++i;
    }
  }
}

AnsiEncoder::AnsiEncoder() = default;
AnsiEncoder::~AnsiEncoder() = default;

void AnsiEncoder::Append(std::u16string_view text, std::string& out) {
  text.remove_prefix(util::AppendAsciiPrefix(text, out));
  if (text.empty()) return;
  if (AnsiIsUtf8()) {
    util::AppendUtf16AsUtf8(text, out);
    return;
  }
  if (EncodeWhole(text, out)) return;
  // Else character by character: one the code page lacks, a surrogate pair
  // included, becomes one "?", and so does a surrogate without its partner.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = 1;
    if (util::IsHighSurrogate(text[i]) && i + 1 < text.size() && util::IsLowSurrogate(text[i + 1])) len = 2;
    const bool lone_surrogate = len == 1 && (util::IsHighSurrogate(text[i]) || util::IsLowSurrogate(text[i]));
    if (lone_surrogate || !EncodeWhole(text.substr(i, len), out)) out.push_back('?');
    i += len;
  }
}

}  // namespace detail

}  // namespace platform
