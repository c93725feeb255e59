// The entry point on Windows: wmain (linked with -municode), so that the
// arguments are the wide command line as the system split it, turned into
// UTF-8 for the program. The C runtime's narrow argv would hold them in the
// ANSI code page, which loses every character the code page lacks.
#include "platform/Entry.h"

#include <string>
#include <vector>

#include "util/Utf.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> utf8;
  utf8.reserve(static_cast<std::size_t>(argc > 0 ? argc : 0));
  for (int i = 0; i < argc && argv[i]; ++i) {
    const std::wstring_view arg(argv[i]);
    utf8.push_back(util::Utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(arg.data()), arg.size())));
  }
  std::vector<char*> pointers;
  pointers.reserve(utf8.size() + 1);
  for (std::string& a : utf8) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  return ProgramMain(static_cast<int>(utf8.size()), pointers.data());
}
