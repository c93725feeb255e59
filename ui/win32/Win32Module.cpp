// The module's exported entry: shows a form as a dialog until it is closed
// (the contract in ui/DialogModule.h).
#include <cstdio>

#include "ui/DialogModule.h"
#include "Win32Binding.h"

extern "C" __declspec(dllexport) int vemora_gui_run(ui::TForm* form) {
  if (!form) return 1;
  ui::win32::Binding binding(*form);
  if (!binding.Build()) {
    // Seen where standard error goes (a script, a test); the program tells
    // the user that the dialog could not be shown.
    std::fprintf(stderr, "vemora: the settings dialog's window cannot be made: %s\n",
                 binding.Error().c_str());
    return 1;
  }
  binding.Run();
  return 0;
}
