// Helpers shared by the Windows implementation of platform/.
#include "WinApi.h"

#include "util/Utf.h"

namespace platform::win32 {
namespace {

// One record per thread, so a failure on one thread never replaces what another is about to
// report.
thread_local Failure g_last_failure;

const char* BaseName(const char* file) {
  const char* base = file;
  for (const char* p = file; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

}  // namespace

bool ToWinPath(std::u16string_view path, std::wstring& out) {
  if (path.empty() || path.find(u'\0') != std::u16string_view::npos) return false;
  out = ToWide(path);
  return true;
}

// Searches backwards for the last separator and cuts just after it: "C:\a\b.txt" gives cut 5, so
// "C:\a\" and "b.txt". Both parts are views into the caller's text, which must outlive them.
PathParts SplitPath(std::wstring_view path) {
  std::size_t cut = 0;
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) {
      cut = i;
      break;
    }
  }
  // "C:name" names a file in the current folder of drive C.
  if (cut == 0 && path.size() >= 2 && path[1] == L':' &&
      ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')))
    cut = 2;
  return {path.substr(0, cut), path.substr(cut)};
}

std::string SystemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the system stores the address of its own buffer through this pointer,
  // hence the cast. IGNORE_INSERTS leaves marks like %1 alone, as no arguments are passed.
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = n > 0 && buffer ? std::wstring(buffer, n) : std::wstring(L"error");
  if (buffer) LocalFree(buffer);
  // "Access is denied.\r\n" for code 5 ends up as "Access is denied (5)".
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                           text.back() == L'.'))
    text.pop_back();
  return Utf8(text) + " (" + std::to_string(code) + ")";
}

bool Check(bool ok, const char* call, const char* file, int line) {
  if (ok) return true;
  // Read first, because building the strings below may change it. A successful check leaves the
  // earlier record in place.
  const DWORD code = GetLastError();
  Failure& f = g_last_failure;
  f.call = call;
  f.where = std::string(BaseName(file)) + ":" + std::to_string(line);
  f.code = code;
  f.text = SystemMessage(code);
  SetLastError(code);  // formatting the message may have changed it
  return false;
}

const Failure& LastFailure() { return g_last_failure; }

std::string LastFailureText() {
  const Failure& f = g_last_failure;
  // A checked condition can fail with code 0, so only an empty call as well means nothing was
  // recorded.
  if (f.code == 0 && f.call.empty()) return "no failure recorded";
  return f.call + " at " + f.where + ": " + f.text;
}

std::string Utf8(std::wstring_view text) {
  return util::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

FARPROC User32Proc(const char* name) {
  // Runs once, even with several threads calling; a failed load is remembered too and not tried
  // again.
  static const HMODULE user32 = [] {
    // Only from the system folder; systems without that search flag
    // (Windows 7 before KB2533623) take user32 from its known-DLL entry,
    // which is the system folder's too.
    HMODULE m = LoadLibraryExW(L"user32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!m && GetLastError() == ERROR_INVALID_PARAMETER) m = LoadLibraryW(L"user32.dll");
    VEMORA_WIN32_CHECK(m != nullptr);
    return m;
  }();
  if (!user32) return nullptr;
  FARPROC f = GetProcAddress(user32, name);
  VEMORA_WIN32_CHECK(f != nullptr);
  return f;
}

}  // namespace platform::win32
