// Text files in UTF-8, UTF-16 and the ANSI code page (CP932), read as a
// stream of lines and written by atomic replacement.
#include "platform/TextFile.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <random>

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/NativePath.h"

namespace platform {
namespace {

// Reading goes in chunks of this size, so that a large temp file never sits
// in memory whole next to the records made from it.
constexpr std::size_t kReadChunk = 256 * 1024;
// Writing collects this much encoded text before handing it to the system.
constexpr std::size_t kWriteChunk = 1024 * 1024;

constexpr char16_t kReplacementChar = 0xFFFD;
constexpr const char* kAnsiCodePage = "CP932";

const char* NativeUtf16() {
  return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// ---------------------------------------------------------------- UTF-8 --

// Appends the UTF-16 form of bytes. Overlong forms, surrogates and values
// above U+10FFFF are invalid; each maximal invalid part of a sequence (the
// longest start of a valid sequence, or a single byte) becomes one U+FFFD.
void AppendUtf8(std::string_view bytes, std::u16string& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned b0 = s[i];
    if (b0 < 0x80) {
      out.push_back(static_cast<char16_t>(b0));
      ++i;
      continue;
    }
    int trail;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the first trail byte
    std::uint32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      trail = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      trail = 2;
      cp = b0 & 0x0F;
      if (b0 == 0xE0) lo = 0xA0;       // no overlong forms
      else if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      trail = 3;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;       // no overlong forms
      else if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
      out.push_back(kReplacementChar);  // a trail byte, C0, C1 or F5..FF
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < trail; ++k, ++j) {
      if (j >= n) {
        ok = false;
        break;
      }
      const unsigned b = s[j];
      const unsigned min = k == 0 ? lo : 0x80;
      const unsigned max = k == 0 ? hi : 0xBF;
      if (b < min || b > max) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    if (!ok) {
      out.push_back(kReplacementChar);
      i = j;  // the byte that broke the sequence starts the next one
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i = j;
  }
}

// Appends the UTF-8 form of text; a surrogate without its partner becomes
// U+FFFD.
void AppendUtf16AsUtf8(std::u16string_view text, std::string& out) {
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t cp = text[i];
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    if (IsHighSurrogate(static_cast<char16_t>(cp)) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacementChar;
    }
    if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
}

// ------------------------------------------------------------- CP932 --

// Appends the ASCII start of text directly and returns how many units that
// took; the caller encodes the rest.
std::size_t AppendAsciiPrefix(std::u16string_view text, std::string& out) {
  // Most lines are ASCII throughout: test and narrow four units at a time in
  // a 64-bit word, and only step unit by unit where a block is not ASCII.
  const std::size_t n = text.size();
  const std::size_t old = out.size();
  out.resize(old + n);
  char* o = out.data() + old;
  const char16_t* t = text.data();
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint64_t w;
    std::memcpy(&w, t + i, sizeof w);
    if (w & 0xFF80FF80FF80FF80ull) break;
    // Units u0..u3 below 0x80 sit in the even bytes; fold them into four bytes.
    const std::uint64_t x = w | (w >> 8);
    const auto packed = static_cast<std::uint32_t>((x & 0xFFFFu) | ((x >> 16) & 0xFFFF0000u));
    std::memcpy(o + i, &packed, sizeof packed);
  }
  for (; i < n && t[i] < 0x80; ++i) o[i] = static_cast<char>(t[i]);
  out.resize(old + i);
  return i;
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

// The ANSI code page (CP932) is ASCII-compatible: bytes 00..7F are
// U+0000..U+007F both ways (a platform test checks that the system's
// converter agrees). Text that is ASCII throughout therefore never needs the
// converter, and a run of drawing mode on an ASCII host file never loads it:
// opening it costs more than the rest of a small exchange.
bool IsAscii(std::string_view bytes) {
  unsigned char all = 0;  // one pass without early exit, so it vectorises
  for (char c : bytes) all |= static_cast<unsigned char>(c);
  return all < 0x80;
}

void AppendWidened(std::string_view ascii, std::u16string& out) {
  const std::size_t old = out.size();
  out.resize(old + ascii.size());
  char16_t* o = out.data() + old;
  for (std::size_t i = 0; i < ascii.size(); ++i) o[i] = static_cast<unsigned char>(ascii[i]);
}

// Decodes CP932 bytes. A byte that starts no valid character becomes U+FFFD
// and decoding goes on with the next byte, so the rest of a line survives.
class AnsiDecoder {
 public:
  void Append(std::string_view bytes, std::u16string& out) {
    if (IsAscii(bytes)) {
      AppendWidened(bytes, out);
      return;
    }
    if (!cd_) cd_.emplace(NativeUtf16(), kAnsiCodePage);
    if (!cd_->ok()) {  // no converter: ASCII passes, everything else is replaced
      for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(b < 0x80 ? static_cast<char16_t>(b) : kReplacementChar);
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
      const std::size_t r = iconv(cd_->get(), &in, &in_left, &o, &o_left);
      const int err = errno;
      out.resize(old + (room * sizeof(char16_t) - o_left) / sizeof(char16_t));
      if (r != static_cast<std::size_t>(-1)) break;
      if (err == E2BIG) continue;
      out.push_back(kReplacementChar);
      cd_->Reset();
      if (err != EILSEQ) break;  // EINVAL: a lead byte at the very end
      ++in;
      --in_left;
    }
  }

 private:
  std::optional<Iconv> cd_;
};

// Encodes to CP932. A character the code page lacks, a surrogate pair
// included, becomes one "?", and encoding goes on after it.
class AnsiEncoder {
 public:
  void Append(std::u16string_view text, std::string& out) {
    text.remove_prefix(AppendAsciiPrefix(text, out));
    if (text.empty()) return;
    if (!cd_) cd_.emplace(kAnsiCodePage, NativeUtf16());
    if (!cd_->ok()) {  // no converter: ASCII passes, everything else becomes "?"
      for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
          out.push_back(static_cast<char>(c));
        } else {
          out.push_back('?');
          if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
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
      const std::size_t r = iconv(cd_->get(), &in, &in_left, &o, &o_left);
      const int err = errno;
      out.resize(old + (room - o_left));
      if (r != static_cast<std::size_t>(-1)) break;
      if (err == E2BIG) continue;
      out.push_back('?');
      cd_->Reset();
      if (err != EILSEQ) break;  // EINVAL: a high surrogate at the very end
      const auto* at = reinterpret_cast<const char16_t*>(in);
      std::size_t skip = 1;
      if (in_left >= 2 * sizeof(char16_t) && IsHighSurrogate(at[0]) && IsLowSurrogate(at[1])) skip = 2;
      in += skip * sizeof(char16_t);
      in_left -= skip * sizeof(char16_t);
    }
  }

 private:
  std::optional<Iconv> cd_;
};

// ------------------------------------------------------- line splitting --

// Splits a stream of characters, fed in pieces, into lines ending at CR LF,
// a lone CR or a lone LF. A CR at the end of one piece and an LF at the
// start of the next are one line break. Text after the last break is a line
// of its own; a stream ending in a break has no empty line after it.
template <typename CharT>
class LineSplitter {
 public:
  using View = std::basic_string_view<CharT>;

  template <typename Emit>
  void Feed(View chunk, Emit&& emit) {
    const std::size_t n = chunk.size();
    std::size_t p = 0;
    if (pending_cr_ && n > 0) {
      if (chunk[0] == CharT('\n')) p = 1;
      pending_cr_ = false;
    }
    while (p < n) {
      std::size_t q = p;
      while (q < n && chunk[q] != CharT('\r') && chunk[q] != CharT('\n')) ++q;
      if (q == n) {
        carry_.append(chunk.substr(p));
        return;
      }
      if (carry_.empty()) {
        emit(chunk.substr(p, q - p));
      } else {
        carry_.append(chunk.substr(p, q - p));
        emit(View(carry_));
        carry_.clear();
      }
      if (chunk[q] == CharT('\r')) {
        if (q + 1 < n) {
          if (chunk[q + 1] == CharT('\n')) ++q;
        } else {
          pending_cr_ = true;
        }
      }
      p = q + 1;
    }
  }

  template <typename Emit>
  void Finish(Emit&& emit) {
    if (!carry_.empty()) emit(View(carry_));
    carry_.clear();
  }

 private:
  std::basic_string<CharT> carry_;
  bool pending_cr_ = false;
};

// ----------------------------------------------------------------- I/O --

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now and reports whether the close succeeded (a delayed write
  // error can surface here).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Reads until buf is full or the file ends; the count read, or -1.
ssize_t ReadFull(int fd, char* buf, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t r = ::read(fd, buf + got, size - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (w == 0) return false;
    p += w;
    left -= static_cast<std::size_t>(w);
  }
  return true;
}

// Turns the bytes of a UTF-16 file into code units, keeping an odd byte for
// the next piece.
class Utf16Units {
 public:
  explicit Utf16Units(bool big_endian) : big_endian_(big_endian) {}

  std::u16string_view Convert(const char* data, std::size_t size) {
    units_.clear();
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    std::size_t i = 0;
    if (has_odd_ && size > 0) {
      units_.push_back(Unit(odd_, b[0]));
      has_odd_ = false;
      i = 1;
    }
    for (; i + 1 < size; i += 2) units_.push_back(Unit(b[i], b[i + 1]));
    if (i < size) {
      odd_ = b[i];
      has_odd_ = true;
    }
    return units_;
  }

  bool HasOddByte() const { return has_odd_; }

 private:
  char16_t Unit(unsigned char first, unsigned char second) const {
    return big_endian_ ? static_cast<char16_t>((first << 8) | second)
                       : static_cast<char16_t>((second << 8) | first);
  }

  bool big_endian_;
  std::u16string units_;
  unsigned char odd_ = 0;
  bool has_odd_ = false;
};

}  // namespace

// --------------------------------------------------------------- reading --

bool ReadTextLines(std::u16string_view path, TextEncoding& encoding,
                   const std::function<void(std::u16string_view)>& on_line) {
  std::string native;
  if (!detail::ToNativePath(path, native) || native.empty()) return false;
  FileDescriptor fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) return false;

  std::unique_ptr<char[]> buf(new char[kReadChunk]);
  ssize_t got = ReadFull(fd.get(), buf.get(), kReadChunk);
  if (got < 0) return false;

  const auto* u = reinterpret_cast<const unsigned char*>(buf.get());
  std::size_t start = 0;
  TextEncoding enc = TextEncoding::Ansi;
  if (got >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
    enc = TextEncoding::Utf8;
    start = 3;
  } else if (got >= 2 && u[0] == 0xFF && u[1] == 0xFE) {
    enc = TextEncoding::Utf16LE;
    start = 2;
  } else if (got >= 2 && u[0] == 0xFE && u[1] == 0xFF) {
    enc = TextEncoding::Utf16BE;
    start = 2;
  }
  encoding = enc;

  if (enc == TextEncoding::Utf16LE || enc == TextEncoding::Utf16BE) {
    Utf16Units units(enc == TextEncoding::Utf16BE);
    LineSplitter<char16_t> splitter;
    auto emit = [&](std::u16string_view line) { on_line(line); };
    for (;;) {
      splitter.Feed(units.Convert(buf.get() + start, static_cast<std::size_t>(got) - start), emit);
      if (static_cast<std::size_t>(got) < kReadChunk) break;
      got = ReadFull(fd.get(), buf.get(), kReadChunk);
      if (got < 0) return false;
      start = 0;
    }
    if (units.HasOddByte()) {
      const char16_t replacement = kReplacementChar;
      splitter.Feed(std::u16string_view(&replacement, 1), emit);
    }
    splitter.Finish(emit);
    return true;
  }

  std::u16string line;
  AnsiDecoder ansi;
  const bool utf8 = enc == TextEncoding::Utf8;
  LineSplitter<char> splitter;
  auto emit = [&](std::string_view bytes) {
    line.clear();
    if (IsAscii(bytes)) {
      AppendWidened(bytes, line);
    } else if (utf8) {
      AppendUtf8(bytes, line);
    } else {
      ansi.Append(bytes, line);
    }
    on_line(line);
  };
  for (;;) {
    splitter.Feed(std::string_view(buf.get() + start, static_cast<std::size_t>(got) - start), emit);
    if (static_cast<std::size_t>(got) < kReadChunk) break;
    got = ReadFull(fd.get(), buf.get(), kReadChunk);
    if (got < 0) return false;
    start = 0;
  }
  splitter.Finish(emit);
  return true;
}

bool ReadTextFile(std::u16string_view path, std::vector<std::u16string>& lines,
                  TextEncoding* encoding) {
  lines.clear();
  TextEncoding enc = TextEncoding::Ansi;
  const bool ok = ReadTextLines(path, enc, [&](std::u16string_view line) { lines.emplace_back(line); });
  if (!ok) {
    lines.clear();
    return false;
  }
  if (encoding) *encoding = enc;
  return true;
}

// --------------------------------------------------------------- writing --

namespace {

void AppendUtf16Bytes(std::u16string_view text, bool big_endian, std::string& out) {
  for (char16_t c : text) {
    const char hi = static_cast<char>(c >> 8);
    const char lo = static_cast<char>(c & 0xFF);
    out.push_back(big_endian ? hi : lo);
    out.push_back(big_endian ? lo : hi);
  }
}

// A name for the new file beside the target: ".<name>.XXXXXX.tmp".
std::string TempName(std::string_view base) {
  // Keep the whole name within the usual 255-byte limit; never cut inside a
  // UTF-8 sequence.
  constexpr std::size_t kMaxBase = 200;
  if (base.size() > kMaxBase) {
    std::size_t cut = kMaxBase;
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
    base = base.substr(0, cut);
  }
  // Fresh randomness for every name: a counter or a seeded generator would
  // repeat itself in forked children.
  std::random_device rd;
  std::uint64_t bits = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = ".";
  name.append(base);
  name.push_back('.');
  for (int i = 0; i < 6; ++i) {
    name.push_back(kAlphabet[bits % (sizeof kAlphabet - 1)]);
    bits /= sizeof kAlphabet - 1;
  }
  name.append(".tmp");
  return name;
}

// Encodes lines and writes them to fd, a megabyte at a time.
bool WriteLines(int fd, std::span<const std::u16string> lines, TextEncoding encoding) {
  std::string buf;
  buf.reserve(kWriteChunk + 64 * 1024);
  AnsiEncoder ansi;
  switch (encoding) {
    case TextEncoding::Utf8: buf.append("\xEF\xBB\xBF"); break;
    case TextEncoding::Utf16LE: buf.append("\xFF\xFE"); break;
    case TextEncoding::Utf16BE: buf.append("\xFE\xFF"); break;
    case TextEncoding::Ansi: break;
  }
  for (const std::u16string& line : lines) {
    switch (encoding) {
      case TextEncoding::Utf8: {
        const std::size_t done = AppendAsciiPrefix(line, buf);
        if (done < line.size()) AppendUtf16AsUtf8(std::u16string_view(line).substr(done), buf);
        buf.append("\r\n");
        break;
      }
      case TextEncoding::Ansi:
        ansi.Append(line, buf);
        buf.append("\r\n");
        break;
      case TextEncoding::Utf16LE:
      case TextEncoding::Utf16BE: {
        const bool be = encoding == TextEncoding::Utf16BE;
        AppendUtf16Bytes(line, be, buf);
        AppendUtf16Bytes(u"\r\n", be, buf);
        break;
      }
    }
    if (buf.size() >= kWriteChunk) {
      if (!WriteAll(fd, buf)) return false;
      buf.clear();
    }
  }
  return WriteAll(fd, buf);
}

}  // namespace

bool WriteTextFileAtomic(std::u16string_view path, std::span<const std::u16string> lines,
                         TextEncoding encoding) {
  std::string target;
  if (!detail::ToNativePath(path, target) || target.empty()) return false;
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty() || base == "." || base == "..") return false;

  // The new file is made exclusively under a fresh name, so that it can be
  // neither an existing file nor a link planted in its place.
  std::string temp;
  FileDescriptor fd;
  for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
    temp = folder + TempName(base);
    fd.Reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.get() < 0 && errno != EEXIST) return false;
  }
  if (fd.get() < 0) return false;

  bool ok;
  try {
    ok = WriteLines(fd.get(), lines, encoding);
  } catch (...) {  // out of memory while encoding: the same as a failed write
    ok = false;
  }
  // No fsync: the host reads the file only after this process has ended, and
  // it reads it through the same system, which already sees everything
  // written. Forcing it to disk would guard only against a power loss, at
  // the cost of a disk flush on every exchange.
  if (!fd.Close()) ok = false;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

// ----------------------------------------------------------- conversions --

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  AppendUtf8(bytes, out);
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendUtf16AsUtf8(text, out);
  return out;
}

std::u16string AnsiToUtf16(std::string_view bytes) {
  std::u16string out;
  AnsiDecoder().Append(bytes, out);
  return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  std::string out;
  AnsiEncoder().Append(text, out);
  return out;
}

namespace detail {

bool ToNativePath(std::u16string_view path, std::string& out) {
  if (path.find(u'\0') != std::u16string_view::npos) return false;
  out.clear();
  AppendUtf16AsUtf8(path, out);
  return true;
}

}  // namespace detail
}  // namespace platform
