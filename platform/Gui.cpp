#include "platform/Gui.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/TextFile.h"

namespace platform {

bool RunDialog(TForm& form) {
  std::string exe = Utf16ToUtf8(ExecutablePath());
  const size_t slash = exe.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
  const std::string module = folder + kGuiModuleName;

  // The module is opened by its full path only, never searched for.
  if (!IsExistingFile(Utf8ToUtf16(module))) {
    std::fprintf(stderr, "vemora: the settings dialog needs %s beside the program (%s)\n",
                 kGuiModuleName, folder.empty() ? "." : folder.c_str());
    return false;
  }
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    std::fprintf(stderr, "vemora: the settings dialog module cannot be loaded: %s\n",
                 why ? why : module.c_str());
    return false;
  }
  auto run = reinterpret_cast<GuiRunFunction>(::dlsym(handle, kGuiEntrySymbol));
  if (!run) {
    std::fprintf(stderr, "vemora: %s has no function %s\n", module.c_str(), kGuiEntrySymbol);
    ::dlclose(handle);
    return false;
  }
  const int result = run(&form);
  // The module stays loaded: the toolkit may have registered handlers that
  // run at exit.
  if (result != 0) {
    std::fprintf(stderr, "vemora: the settings dialog could not be shown\n");
    return false;
  }
  return true;
}

}  // namespace platform
