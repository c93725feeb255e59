// Text files in UTF-8, UTF-16 and the ANSI code page, read as a stream of
// lines and written by atomic replacement. Everything here is portable: the
// system is reached through InputFile, AtomicFile and the code-page codecs,
// so that every OS gives the same lines and the same bytes.
#include "platform/TextFile.h"

#include <memory>

#include "AnsiCodec.h"
#include "InputFile.h"
#include "platform/AtomicFile.h"
#include "util/LineSplitter.h"
#include "util/Utf.h"

namespace platform {
namespace {

// Reading goes in chunks of this size, so that a large temp file never sits
// in memory whole next to the records made from it.
constexpr std::size_t kReadChunk = 256 * 1024;
// Writing collects this much encoded text before handing it to the system.
constexpr std::size_t kWriteChunk = 1024 * 1024;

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

namespace {

// The lines of a file that is open, from its first byte.
ReadOutcome ReadOpenFile(detail::InputFile& file, TextEncoding& encoding,
                         const std::function<void(std::u16string_view)>& on_line) {
  std::unique_ptr<char[]> buf(new char[kReadChunk]);
  std::ptrdiff_t got = file.Read(buf.get(), kReadChunk);
  if (got < 0) return ReadOutcome::Unreadable;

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
    util::LineSplitter<char16_t> splitter;
    auto emit = [&](std::u16string_view line) { on_line(line); };
    for (;;) {
      splitter.Feed(units.Convert(buf.get() + start, static_cast<std::size_t>(got) - start), emit);
      if (static_cast<std::size_t>(got) < kReadChunk) break;
      got = file.Read(buf.get(), kReadChunk);
      if (got < 0) return ReadOutcome::Unreadable;
      start = 0;
    }
    if (units.HasOddByte()) {
      const char16_t replacement = util::kReplacementChar;
      splitter.Feed(std::u16string_view(&replacement, 1), emit);
    }
    splitter.Finish(emit);
    return ReadOutcome::Read;
  }

  std::u16string line;
  detail::AnsiDecoder ansi;
  const bool utf8 = enc == TextEncoding::Utf8;
  util::LineSplitter<char> splitter;
  auto emit = [&](std::string_view bytes) {
    line.clear();
    if (util::IsAscii(bytes)) {
      util::AppendAscii(bytes, line);
    } else if (utf8) {
      util::AppendUtf8AsUtf16(bytes, line);
    } else {
      ansi.Append(bytes, line);
    }
    on_line(line);
  };
  for (;;) {
    splitter.Feed(std::string_view(buf.get() + start, static_cast<std::size_t>(got) - start), emit);
    if (static_cast<std::size_t>(got) < kReadChunk) break;
    got = file.Read(buf.get(), kReadChunk);
    if (got < 0) return ReadOutcome::Unreadable;
    start = 0;
  }
  splitter.Finish(emit);
  return ReadOutcome::Read;
}

}  // namespace

ReadOutcome ReadTextLines(std::u16string_view path, TextEncoding& encoding,
                          const std::function<void(std::u16string_view)>& on_line) {
  detail::InputFile file;
  const ReadOutcome opened = file.Open(path);
  if (opened != ReadOutcome::Read) return opened;
  return ReadOpenFile(file, encoding, on_line);
}

ReadOutcome TakeTextLines(std::u16string_view path, TextEncoding& encoding,
                          const std::function<void(std::u16string_view)>& on_line) {
  detail::InputFile file;
  const ReadOutcome opened = file.Open(path);
  if (opened != ReadOutcome::Read) return opened;
  // A refusal changes nothing for the reading; the name then stays until
  // whoever comes next replaces it.
  file.RemoveName();
  return ReadOpenFile(file, encoding, on_line);
}

ReadOutcome ReadTextFile(std::u16string_view path, std::vector<std::u16string>& lines,
                         TextEncoding* encoding) {
  lines.clear();
  TextEncoding enc = TextEncoding::Ansi;
  const ReadOutcome outcome =
      ReadTextLines(path, enc, [&](std::u16string_view line) { lines.emplace_back(line); });
  if (outcome != ReadOutcome::Read) {
    lines.clear();
    return outcome;
  }
  if (encoding) *encoding = enc;
  return outcome;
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

// Encodes lines and writes them to file, a megabyte at a time.
bool WriteLines(AtomicFile& file, std::span<const std::u16string> lines, TextEncoding encoding) {
  std::string buf;
  buf.reserve(kWriteChunk + 64 * 1024);
  detail::AnsiEncoder ansi;
  switch (encoding) {
    case TextEncoding::Utf8: buf.append("\xEF\xBB\xBF"); break;
    case TextEncoding::Utf16LE: buf.append("\xFF\xFE"); break;
    case TextEncoding::Utf16BE: buf.append("\xFE\xFF"); break;
    case TextEncoding::Ansi: break;
  }
  for (const std::u16string& line : lines) {
    switch (encoding) {
      case TextEncoding::Utf8:
      case TextEncoding::Ansi: {
        // Most lines are ASCII throughout and need no encoder at all.
        const std::size_t done = util::AppendAsciiPrefix(line, buf);
        if (done < line.size()) {
          const std::u16string_view rest = std::u16string_view(line).substr(done);
          if (encoding == TextEncoding::Utf8) {
            util::AppendUtf16AsUtf8(rest, buf);
          } else {
            ansi.Append(rest, buf);
          }
        }
        buf.append("\r\n");
        break;
      }
      case TextEncoding::Utf16LE:
      case TextEncoding::Utf16BE: {
        const bool be = encoding == TextEncoding::Utf16BE;
        AppendUtf16Bytes(line, be, buf);
        AppendUtf16Bytes(u"\r\n", be, buf);
        break;
      }
    }
    if (buf.size() >= kWriteChunk) {
      if (!file.Write(buf)) return false;
      buf.clear();
    }
  }
  return file.Write(buf);
}

}  // namespace

bool WriteTextFileAtomic(std::u16string_view path, std::span<const std::u16string> lines,
                         TextEncoding encoding, Durability durability) {
  AtomicFile file;
  if (!file.Open(path)) return false;
  bool ok;
  try {
    ok = WriteLines(file, lines, encoding);
  } catch (...) {  // out of memory while encoding: the same as a failed write
    ok = false;
  }
  // Without a commit the file's destructor removes the new file.
  return ok && file.Commit(durability);
}

}  // namespace platform
