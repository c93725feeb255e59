// The system's file dialogs on FLTK (contract item 10 of ui/Controls.h):
// FLTK's native file chooser, which is the desktop's own (GTK's) where its
// libraries are installed and FLTK's chooser elsewhere.
#pragma once

#include "ui/Controls.h"

namespace ui::fltk {

// Asks the user for a file and waits for the answer; the chooser keeps
// every other window of the process from taking input meanwhile.
TFileDialogResult AskForFile(const TFileDialogRequest& request);

}  // namespace ui::fltk
