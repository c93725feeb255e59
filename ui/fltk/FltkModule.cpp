// The module's exported entry: shows a form as a dialog until it is closed
// (the contract in ui/DialogModule.h).
#include "ui/DialogModule.h"

#include "FltkBinding.h"
#include "FltkDisplay.h"

extern "C" __attribute__((visibility("default"))) int vemora_gui_run(ui::TForm* form) {
  if (!form) return 1;
  if (!ui::fltk::OpenDisplay()) return 1;
  ui::fltk::InitFontsAndLabels();
  {
    ui::fltk::Binding binding(*form);
    binding.Build();
    binding.Run();
  }
  return 0;
}
