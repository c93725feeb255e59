// The conformance table against a binding module (the FLTK one here),
// loaded the way the program loads it and driven through the probe it
// exports. Needs a display: ctest runs it under its own Xvfb
// (tests/gui/run_under_xvfb.sh).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "conformance/ConformanceTable.h"
#include "platform/SharedModule.h"
#include "platform/TextFile.h"
#include "util/Utf.h"

namespace conformance {

std::unique_ptr<ui::BindingProbe> MakeProbe(ui::TForm& form) {
  static platform::SharedModule module;
  static ui::GuiProbeFunction probe = nullptr;
  if (!probe) {
    if (!module.IsOpen() && !module.Open(util::Utf8ToUtf16(VEMORA_GUI_MODULE_PATH))) {
      ADD_FAILURE() << VEMORA_GUI_MODULE_PATH << ": " << module.Error();
      return nullptr;
    }
    probe = module.Find<ui::GuiProbeFunction>(ui::kGuiProbeSymbol);
    if (!probe) {
      ADD_FAILURE() << VEMORA_GUI_MODULE_PATH << ": " << module.Error();
      return nullptr;
    }
  }
  return std::unique_ptr<ui::BindingProbe>(probe(&form));
}

}  // namespace conformance
