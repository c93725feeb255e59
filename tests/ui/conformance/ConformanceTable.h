// The conformance table every binding of the controls passes (the binding
// contract in ui/Controls.h): rows of control kind x setter or user action
// -> what the widget shows and what the control holds afterwards.
//
// The table and its tests live in ConformanceTable.cpp; a test executable
// links it and defines MakeProbe for its binding. The headless binding
// runs it in ui_tests; the FLTK module in ui_module_conformance under a
// private X server (ctest -L gui).
#pragma once

#include <memory>

#include "ui/BindingProbe.h"
#include "ui/Controls.h"

namespace conformance {

// The binding under test shows form (already shown: OnShow ran) and hands
// back its probe; nullptr when it cannot show anything.
std::unique_ptr<ui::BindingProbe> MakeProbe(ui::TForm& form);

}  // namespace conformance
