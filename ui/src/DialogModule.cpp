#include "ui/DialogModule.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/FileSystem.h"
#include "platform/SharedModule.h"
#include "platform/TextFile.h"
#include "util/Utf.h"

namespace ui {

bool RunDialog(TForm& form) {
  const std::u16string name = platform::SharedModuleFileName(kGuiModuleBaseName);
  const std::u16string path = platform::PathBesideExecutable(name);
  const std::string module = util::Utf16ToUtf8(path);
  const std::string file = util::Utf16ToUtf8(name);

  if (path.empty() || !platform::IsExistingFile(path)) {
    const std::string folder = module.substr(0, module.size() - std::min(module.size(), file.size()));
    std::fprintf(stderr, "vemora: the settings dialog needs %s beside the program (%s)\n",
                 file.c_str(), folder.empty() ? "." : folder.c_str());
    return false;
  }
  platform::SharedModule loaded;
  if (!loaded.Open(path)) {
    std::fprintf(stderr, "vemora: the settings dialog module cannot be loaded: %s\n",
                 loaded.Error().c_str());
    return false;
  }
  auto run = loaded.Find<GuiRunFunction>(kGuiEntrySymbol);
  if (!run) {
    std::fprintf(stderr, "vemora: %s has no function %s\n", module.c_str(), kGuiEntrySymbol);
    loaded.Close();
    return false;
  }
  // The module stays loaded after the dialog: the toolkit may have
  // registered handlers that run at exit.
  if (run(&form) != 0) {
    std::fprintf(stderr, "vemora: the settings dialog could not be shown\n");
    return false;
  }
  return true;
}

}  // namespace ui
