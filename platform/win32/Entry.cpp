// The entry point on Windows: wmain (linked with -municode), so that the
// arguments are the wide command line as the system split it, turned into
// UTF-8 for the program. The C runtime's narrow argv would hold them in the
// ANSI code page, which loses every character the code page lacks.
#include "platform/Entry.h"

#include <string>
#include <vector>

#include "util/Utf.h"

namespace {

// A Windows name may hold a surrogate without its partner, which UTF-8
// cannot. Such a unit is kept as the three bytes its number would take
// (ED A0..BF xx), which no UTF-8 reader accepts: a program that checks its
// arguments refuses the name instead of reading U+FFFD, which would name
// another file.
std::string ArgumentAsUtf8(std::u16string_view arg) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < arg.size(); ++i) {
    const char16_t u = arg[i];
    if (util::IsHighSurrogate(u) && i + 1 < arg.size() && util::IsLowSurrogate(arg[i + 1])) {
      ++i;
      continue;
    }
    if (!util::IsHighSurrogate(u) && !util::IsLowSurrogate(u)) continue;
    util::AppendUtf16AsUtf8(arg.substr(start, i - start), out);
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    start = i + 1;
  }
  util::AppendUtf16AsUtf8(arg.substr(start), out);
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> utf8;
  utf8.reserve(static_cast<std::size_t>(argc > 0 ? argc : 0));
  for (int i = 0; i < argc && argv[i]; ++i) {
    const std::wstring_view arg(argv[i]);
    utf8.push_back(
        ArgumentAsUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(arg.data()), arg.size())));
  }
  std::vector<char*> pointers;
  pointers.reserve(utf8.size() + 1);
  for (std::string& a : utf8) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  return ProgramMain(static_cast<int>(utf8.size()), pointers.data());
}
