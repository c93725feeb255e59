// Loading a module of the program (a shared library that is part of it,
// such as the dialog's toolkit binding) and finding what it exports.
//
// What every implementation guarantees:
//   1. A module is opened from a full path only; it is never looked for on
//      the system's library path or in the current folder (a path without
//      a folder is taken as relative to the current folder, not searched).
//   2. Everything the module needs is resolved when it is opened: a module
//      that lacks a library or a function fails to open; it does not fail
//      later, part-way through a call.
//   3. Failures return false / nullptr and leave a reason, as UTF-8 text
//      meant for a message, in Error(); nothing is thrown or printed.
//   4. An opened module stays loaded until Close(), also after the
//      SharedModule object is gone: a toolkit in it may have registered
//      handlers that run when the process ends.
//
// Notes: on POSIX systems modules are "<name>.so", opened with dlopen
// (RTLD_NOW, RTLD_LOCAL); on Windows "<name>.dll", opened with
// LoadLibraryExW with the search limited to the given path.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The file name of the module called baseName on this system
// ("vemora-gui" -> "vemora-gui.so").
std::u16string SharedModuleFileName(std::u16string_view baseName);

// The full path of fileName in the running executable's folder; empty when
// the executable's path is not known.
std::u16string PathBesideExecutable(std::u16string_view fileName);

class SharedModule {
 public:
  SharedModule() = default;
  SharedModule(const SharedModule&) = delete;
  SharedModule& operator=(const SharedModule&) = delete;
  // Leaves the module loaded (guarantee 4).
  ~SharedModule() = default;

  // Loads the module at path. False, with the reason in Error(), when it
  // cannot be loaded or this object already holds a module.
  bool Open(std::u16string_view path);
  bool IsOpen() const { return handle_ != nullptr; }

  // The address of the function (or object) the module exports under name;
  // nullptr, with the reason in Error(), when there is none.
  void* Symbol(const char* name);
  template <class Function>
  Function Find(const char* name) {
    return reinterpret_cast<Function>(Symbol(name));
  }

  // Unloads the module. Nothing obtained from it may be used afterwards.
  void Close();

  // Why the last Open or Symbol failed.
  const std::string& Error() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace platform
