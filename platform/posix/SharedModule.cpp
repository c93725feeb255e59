// Modules of the program on POSIX systems: dlopen and dlsym.
#include "platform/SharedModule.h"

#include <dlfcn.h>

#include "NativePath.h"
#include "platform/Process.h"

namespace platform {

std::u16string SharedModuleFileName(std::u16string_view baseName) {
  return std::u16string(baseName) + u".so";
}

std::u16string PathBesideExecutable(std::u16string_view fileName) {
  const std::u16string exe = ExecutablePath();
  // Without a known executable path the result is empty, which Open refuses, rather than a bare
  // name.
  if (exe.empty()) return {};
  const std::size_t slash = exe.rfind(u'/');
  // The slash stays with the folder: "/opt/app/run" and "x.so" give "/opt/app/x.so".
  const std::u16string folder = slash == std::u16string::npos ? std::u16string() : exe.substr(0, slash + 1);
  return folder + std::u16string(fileName);
}

bool SharedModule::Open(std::u16string_view path) {
  // A second Open is refused, since overwriting handle_ would lose the handle Close has to
  // release.
  if (handle_) {
    error_ = "a module is already open";
    return false;
  }
  std::string native;
  if (path.empty() || !detail::ToNativePath(path, native)) {
    error_ = "not a path a module can be loaded from";
    return false;
  }
  // dlopen searches the library path for a name without '/'.
  if (native.find('/') == std::string::npos) native = "./" + native;
  ::dlerror();
  // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL keeps
  // the module's symbols from resolving references in modules loaded later.
  void* handle = ::dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    error_ = why ? why : native + ": cannot be loaded";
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
  ::dlerror();
  void* address = ::dlsym(handle_, name);
  if (!address) {
    // dlerror may return null, which must not be assigned to a std::string.
    const char* why = ::dlerror();
    error_ = why ? why : std::string("no symbol ") + name;
  }
  return address;
}

void SharedModule::Close() {
  if (handle_) ::dlclose(handle_);
  // Cleared so that a repeated Close does nothing and Open works again.
  handle_ = nullptr;
}

}  // namespace platform
