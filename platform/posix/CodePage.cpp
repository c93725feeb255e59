// The ANSI code page (CP932) through iconv.
#include <bit>
#include <cerrno>
#include <cstddef>

#include <iconv.h>

#include "AnsiCodec.h"
#include "util/Utf.h"

namespace platform {
namespace detail {
namespace {

constexpr const char* kAnsiCodePage = "CP932";

const char* NativeUtf16() {
  return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }
  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t cd_;
};

}  // namespace

// CP932 is ASCII-compatible, so text that is ASCII throughout never needs
// the converter, and a run of drawing mode on an ASCII host file never loads
// it: opening it costs more than the rest of a small exchange.
struct AnsiDecoder::Converter : Iconv {
  Converter() : Iconv(NativeUtf16(), kAnsiCodePage) {}
};

struct AnsiEncoder::Converter : Iconv {
  Converter() : Iconv(kAnsiCodePage, NativeUtf16()) {}
};

AnsiDecoder::AnsiDecoder() = default;
AnsiDecoder::~AnsiDecoder() = default;

void AnsiDecoder::Append(std::string_view bytes, std::u16string& out) {
  if (util::IsAscii(bytes)) {
    util::AppendAscii(bytes, out);
    return;
  }
  if (!converter_) converter_ = std::make_unique<Converter>();
  if (!converter_->ok()) {  // no converter: ASCII passes, everything else is replaced
    for (char c : bytes) {
      const auto b = static_cast<unsigned char>(c);
      out.push_back(b < 0x80 ? static_cast<char16_t>(b) : util::kReplacementChar);
    }
    return;
  }
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  while (in_left > 0) {
    // A CP932 character of one or two bytes gives one UTF-16 unit.
    const std::size_t room = in_left + 8;
    const std::size_t old = out.size();
    out.resize(old + room);
    char* o = reinterpret_cast<char*>(out.data() + old);
    std::size_t o_left = room * sizeof(char16_t);
    const std::size_t r = iconv(converter_->get(), &in, &in_left, &o, &o_left);
    const int err = errno;
    out.resize(old + (room * sizeof(char16_t) - o_left) / sizeof(char16_t));
    if (r != static_cast<std::size_t>(-1)) break;
    if (err == E2BIG) continue;
    // A byte that starts no valid character: one U+FFFD, and on with the
    // next byte, so the rest of the line survives.
    out.push_back(util::kReplacementChar);
    converter_->Reset();
    if (err != EILSEQ) break;  // EINVAL: a lead byte at the very end
    ++in;
    --in_left;
  }
}

AnsiEncoder::AnsiEncoder() = default;
AnsiEncoder::~AnsiEncoder() = default;

void AnsiEncoder::Append(std::u16string_view text, std::string& out) {
  text.remove_prefix(util::AppendAsciiPrefix(text, out));
  if (text.empty()) return;
  if (!converter_) converter_ = std::make_unique<Converter>();
  if (!converter_->ok()) {  // no converter: ASCII passes, everything else becomes "?"
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
      } else {
        out.push_back('?');
        if (util::IsHighSurrogate(c) && i + 1 < text.size() && util::IsLowSurrogate(text[i + 1])) ++i;
      }
    }
    return;
  }
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
  std::size_t in_left = text.size() * sizeof(char16_t);
  while (in_left > 0) {
    // At most two bytes per unit.
    const std::size_t room = in_left + 16;
    const std::size_t old = out.size();
    out.resize(old + room);
    char* o = out.data() + old;
    std::size_t o_left = room;
    const std::size_t r = iconv(converter_->get(), &in, &in_left, &o, &o_left);
    const int err = errno;
    out.resize(old + (room - o_left));
    if (r != static_cast<std::size_t>(-1)) break;
    if (err == E2BIG) continue;
    // A character the code page lacks, a surrogate pair included: one "?",
    // and on after it.
    out.push_back('?');
    converter_->Reset();
    if (err != EILSEQ) break;  // EINVAL: a high surrogate at the very end
    const auto* at = reinterpret_cast<const char16_t*>(in);
    std::size_t skip = 1;
    if (in_left >= 2 * sizeof(char16_t) && util::IsHighSurrogate(at[0]) && util::IsLowSurrogate(at[1])) skip = 2;
    in += skip * sizeof(char16_t);
    in_left -= skip * sizeof(char16_t);
  }
}

}  // namespace detail

}  // namespace platform
