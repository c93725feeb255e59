// Showing the settings dialog.
//
// The toolkit lives in a module of its own beside the executable, loaded
// only when the dialog is shown, so that drawing mode (which shows nothing)
// never loads a GUI library.
//
// The module exports one C function (kGuiEntrySymbol):
//
//   extern "C" int vemora_gui_run(platform::TForm* form);
//
// It builds a window from the form's controls (platform/Controls.h), runs
// the event loop until the form is closed (form->Closed() becomes true
// through TForm::Close, which the close box, OK and Cancel end in), and
// returns 0. It returns non-zero, without closing the form, when it cannot
// show anything (no display). The form has already been shown (OnShow ran)
// and its controls hold their initial state when the function is called.
// The window title is the form's Caption.
#pragma once

#include "platform/Controls.h"

namespace platform {

// File name of the module, looked for in the executable's folder.
inline constexpr const char* kGuiModuleName = "vemora-gui.so";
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

}  // namespace platform

extern "C" int vemora_gui_run(platform::TForm* form);
