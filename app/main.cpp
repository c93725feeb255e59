// Vemora: draws parallel lines with rounded corners along a base line or
// polyline picked in the host CAD program (app/Program.h tells the run
// modes).
//
// Drawing mode reads JWC_TEMP.TXT and the settings file beside the
// executable and replaces JWC_TEMP.TXT with the drawing commands; it builds
// no window and loads no GUI library. The dialog's toolkit module is loaded
// only for the dialog.
#include "app/DialogMode.h"
#include "app/DrawingMode.h"
#include "app/Program.h"
#include "platform/Entry.h"
#include "platform/Process.h"
#include "ui/DialogModule.h"

int ProgramMain(int argc, char** argv) {
  platform::PrepareProcess();
  platform::SetCommandLine(argc, argv);
  const ProgramFiles files = ProgramFilesBeside(platform::ExecutablePath());
  const std::vector<std::u16string>& args = platform::CommandLineArgs();
  const RunMode mode = RunModeFromArguments(args);
  // The host reads only the file; the exit status means nothing to it.
  if (mode == RunMode::Dialog) {
    RunDialogMode(files, ui::RunDialog);
  } else {
    RunDrawingMode(files, mode, TableFromArguments(args));
  }
  return 0;
}
