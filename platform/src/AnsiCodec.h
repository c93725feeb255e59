// Internal to platform/: streaming conversion to and from the ANSI code page
// with the rules of platform/CodePage.h. Declared once here, implemented by
// each OS folder (posix/ and win32/CodePage.cpp). The system's converter is
// opened at the first text that is not ASCII and kept for the rest of the
// stream.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform::detail {

class AnsiDecoder {
 public:
  AnsiDecoder();
  ~AnsiDecoder();
  AnsiDecoder(const AnsiDecoder&) = delete;
  AnsiDecoder& operator=(const AnsiDecoder&) = delete;

  // Appends the UTF-16 form of bytes.
  void Append(std::string_view bytes, std::u16string& out);

 private:
  struct Converter;
  std::unique_ptr<Converter> converter_;
};

class AnsiEncoder {
 public:
  AnsiEncoder();
  ~AnsiEncoder();
  AnsiEncoder(const AnsiEncoder&) = delete;
  AnsiEncoder& operator=(const AnsiEncoder&) = delete;

  // Appends the code page's form of text.
  void Append(std::u16string_view text, std::string& out);

 private:
  struct Converter;
  std::unique_ptr<Converter> converter_;
};

}  // namespace platform::detail
