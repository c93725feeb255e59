// Dialog mode: the settings dialog over the settings file.
#pragma once

#include <functional>
#include <string_view>

#include "app/Program.h"
#include "ui/Controls.h"

// Shows a form until it is closed; false when it cannot be shown at all
// (ui::RunDialog in the program, a scripted user in tests).
using DialogRunner = std::function<bool(ui::TForm&)>;

// Tells the person at the screen something (platform::ShowUserMessage in
// the program, a collector in tests).
using MessageSink = std::function<void(std::u16string_view)>;

// Reads the settings, runs the settings dialog with show, and writes the
// settings file when the dialog was closed with OK. Cancel, the close box
// and a dialog that could not be shown write nothing. True when the file
// was written. The host's file is only read, for the preview (the current
// layer group's scale, the current pen), never taken or written.
//
// tell hears what the user should know while no window shows the dialog:
// that a settings file which is there cannot be read (told before the
// window is up; the dialog then starts from the defaults, and OK writes
// them in its place) and that OK could not save the settings (told after
// it has gone; whatever stood under the name is left as it was). What the
// dialog's table-file buttons could not do is shown by the binding in a
// message over the window (ui::TForm::ShowMessage), and reaches tell only
// when no binding can show one. A missing settings file is a first start
// and needs no word.
bool RunDialogMode(const ProgramFiles& files, const DialogRunner& show, const MessageSink& tell);

// The same, telling through platform::ShowUserMessage.
bool RunDialogMode(const ProgramFiles& files, const DialogRunner& show);
