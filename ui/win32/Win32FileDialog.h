// The system's file dialogs on Windows (contract item 10 of ui/Controls.h):
// the common open and save dialogs, through their wide-character functions.
// No Windows type appears here: the owner window passes as void*.
#pragma once

#include "ui/Controls.h"

namespace ui::win32 {

// Asks the user for a file with the common dialog, modal over owner (the
// dialog's top-level window), and waits for the answer.
TFileDialogResult AskForFile(const TFileDialogRequest& request, void* owner);

}  // namespace ui::win32
