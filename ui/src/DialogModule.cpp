#include "ui/DialogModule.h"

#include <algorithm>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/SharedModule.h"
#include "platform/TextFile.h"
#include "util/Utf.h"

namespace ui {

namespace {
// Where the person who opened the dialog will see it (a message box on
// Windows, standard error elsewhere).
void Tell(const std::string& utf8) { platform::ShowUserMessage(util::Utf8ToUtf16(utf8)); }
}  // namespace

bool RunDialog(TForm& form) {
  const std::u16string name = platform::SharedModuleFileName(kGuiModuleBaseName);
  const std::u16string path = platform::PathBesideExecutable(name);
  const std::string module = util::Utf16ToUtf8(path);
  const std::string file = util::Utf16ToUtf8(name);

  if (path.empty() || !platform::IsExistingFile(path)) {
    const std::string folder = module.substr(0, module.size() - std::min(module.size(), file.size()));
    Tell("vemora: the settings dialog needs " + file + " beside the program (" +
         (folder.empty() ? std::string(".") : folder) + ")");
    return false;
  }
  platform::SharedModule loaded;
  if (!loaded.Open(path)) {
    Tell("vemora: the settings dialog module cannot be loaded: " + loaded.Error());
    return false;
  }
  auto run = loaded.Find<GuiRunFunction>(kGuiEntrySymbol);
  if (!run) {
    Tell("vemora: " + module + " has no function " + kGuiEntrySymbol);
    loaded.Close();
    return false;
  }
  // The module stays loaded after the dialog: the toolkit may have
  // registered handlers that run at exit.
  if (run(&form) != 0) {
    Tell("vemora: the settings dialog could not be shown");
    return false;
  }
  return true;
}

}  // namespace ui
