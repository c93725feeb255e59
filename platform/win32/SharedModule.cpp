// Modules of the program on Windows: LoadLibraryExW by full path and
// GetProcAddress.
#include "platform/SharedModule.h"

#include "WinApi.h"
#include "platform/Process.h"

namespace platform {

std::u16string SharedModuleFileName(std::u16string_view baseName) {
  return std::u16string(baseName) + u".dll";
}

std::u16string PathBesideExecutable(std::u16string_view fileName) {
  const std::wstring exe = win32::ToWide(ExecutablePath());
  if (exe.empty()) return {};
  return win32::FromWide(win32::SplitPath(exe).folder) + std::u16string(fileName);
}

bool SharedModule::Open(std::u16string_view path) {
  if (handle_) {
    error_ = "a module is already open";
    return false;
  }
  std::wstring native;
  if (!win32::ToWinPath(path, native)) {
    error_ = "not a path a module can be loaded from";
    return false;
  }
  // The system searches its own folders and PATH for a name without a
  // folder, and LOAD_WITH_ALTERED_SEARCH_PATH wants a full path: the name
  // is made full here, relative to the current folder.
  const DWORD size = GetFullPathNameW(native.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD n = size ? GetFullPathNameW(native.c_str(), size, full.data(), nullptr) : 0;
  if (!VEMORA_WIN32_CHECK(n != 0 && n < size)) {
    error_ = win32::Utf8(native) + ": " + win32::LastFailure().text;
    return false;
  }
  full.resize(n);
  // Whatever the module needs is looked for in its own folder first, then
  // where the system keeps its libraries. A module that cannot be loaded
  // gives an error code here, never a dialog box of the system's.
  DWORD old_mode = 0;
  const bool quiet = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode) != 0;
  const HMODULE handle = LoadLibraryExW(full.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  const DWORD code = GetLastError();
  if (quiet) SetThreadErrorMode(old_mode, nullptr);
  if (!handle) {
    error_ = win32::Utf8(full) + ": cannot be loaded: " + win32::SystemMessage(code);
    return false;
  }
  handle_ = handle;
  error_.clear();
  return true;
}

void* SharedModule::Symbol(const char* name) {
  if (!handle_) {
    error_ = "no module is open";
    return nullptr;
  }
  const FARPROC address = GetProcAddress(static_cast<HMODULE>(handle_), name);
  if (!address) {
    error_ = std::string("no symbol ") + name + ": " + win32::SystemMessage(GetLastError());
    return nullptr;
  }
  return reinterpret_cast<void*>(address);
}

void SharedModule::Close() {
  if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
  handle_ = nullptr;
}

}  // namespace platform
