// Internal to platform/win32: UTF-16 names for the wide-character API, path
// splitting, and checked calls. Only the .cpp files of this folder include
// it; no header outside win32/ ever sees a Windows type.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace platform::win32 {

// The program's UTF-16 text and the API's wchar_t text are the same 16-bit
// units on Windows: these only change the type.
inline std::wstring ToWide(std::u16string_view s) {
  return std::wstring(reinterpret_cast<const wchar_t*>(s.data()), s.size());
}
inline std::u16string FromWide(std::wstring_view s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.data()), s.size());
}

// The path as the API takes it. False for an empty name or one holding NUL:
// the system would cut the name there and act on a different file than the
// one named.
bool ToWinPath(std::u16string_view path, std::wstring& out);

inline bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// A path cut after its folder: folder is everything up to and including the
// last '\' or '/' (or a drive "X:" that is followed by a name directly) and
// may be empty (the current folder); name is the rest.
struct PathParts {
  std::wstring_view folder;
  std::wstring_view name;
};
PathParts SplitPath(std::wstring_view path);

// Checked calls: a failing call is recorded (the call as written, where it
// is, the error code and the system's text for it) for whoever reports the
// failure, and the error code stays readable through GetLastError. The
// result is the call's success, which the caller turns into the same
// portable result the POSIX implementation gives.
//
//   if (!VEMORA_WIN32_CHECK(MoveFileExW(from, to, flags))) return false;
bool Check(bool ok, const char* call, const char* file, int line);
#define VEMORA_WIN32_CHECK(call) \
  ::platform::win32::Check(static_cast<bool>(call), #call, __FILE__, __LINE__)

struct Failure {
  std::string call;   // the call as written in the source
  std::string where;  // file:line
  DWORD code = 0;     // GetLastError() right after the call
  std::string text;   // the system's message for the code, in UTF-8
};

// The last failure recorded on this thread (code 0 when none).
const Failure& LastFailure();
// One line: "MoveFileExW(...) at AtomicFile.cpp:120: <system text> (5)".
std::string LastFailureText();

// The system's message for an error code, in UTF-8, without the line break
// it ends with.
std::string SystemMessage(DWORD code);

// UTF-8 of UTF-16 text (for messages).
std::string Utf8(std::wstring_view text);

// A function of user32.dll, or nullptr when it cannot be had. The programs
// do not import user32: it is loaded (from the system folder) on the first
// call and stays loaded, so that drawing mode, which shows no message and
// asks for no key, starts without the window system. The user's dialog
// loads it with its own module.
//
//   auto box = User32Function<decltype(&MessageBoxW)>("MessageBoxW");
FARPROC User32Proc(const char* name);
template <class Function>
Function User32Function(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(User32Proc(name)));
}

}  // namespace platform::win32
