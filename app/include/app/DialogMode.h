// Dialog mode: the settings dialog over the settings file.
#pragma once

#include <functional>

#include "app/Program.h"
#include "ui/Controls.h"

// Shows a form until it is closed; false when it cannot be shown at all
// (ui::RunDialog in the program, a scripted user in tests).
using DialogRunner = std::function<bool(ui::TForm&)>;

// Reads the settings, runs the settings dialog with show, and writes the
// settings file when the dialog was closed with OK. Cancel, the close box
// and a dialog that could not be shown write nothing. True when the file
// was written.
bool RunDialogMode(const ProgramFiles& files, const DialogRunner& show);
