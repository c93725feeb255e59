// Showing a form as a dialog through the toolkit module.
//
// The toolkit binding lives in a module of its own beside the executable
// ("vemora-gui.so" here), loaded only when a dialog is shown, so that
// drawing mode (which shows nothing) never loads a GUI library.
//
// The module exports one C function (kGuiEntrySymbol):
//
//   extern "C" int vemora_gui_run(ui::TForm* form);
//
// It builds a window from the form's controls (ui/Controls.h, following the
// binding contract there), runs the event loop until the form is closed
// (form->Closed() becomes true through TForm::Close, which the close box,
// OK and Cancel end in), and returns 0. It returns non-zero, without
// closing the form, when it cannot show anything (no display). The form
// has already been shown (OnShow ran) and its controls hold their initial
// state when the function is called. The window title is the form's
// Caption.
//
// For the binding conformance tests a module also exports
// vemora_gui_probe (ui/BindingProbe.h).
#pragma once

#include "ui/Controls.h"

namespace ui {

// The module's name without the system's suffix; it is looked for in the
// executable's folder.
inline constexpr const char16_t* kGuiModuleBaseName = u"vemora-gui";
// Name of the function the module exports.
inline constexpr const char* kGuiEntrySymbol = "vemora_gui_run";

extern "C" {
typedef int (*GuiRunFunction)(TForm* form);
}

// Loads the module and runs the dialog for form until it is closed.
// False, after a message on standard error, when the module is missing,
// lacks its entry function or cannot show the dialog; the form is then
// left as it was (the caller closes it without saving).
bool RunDialog(TForm& form);

}  // namespace ui

extern "C" int vemora_gui_run(ui::TForm* form);
