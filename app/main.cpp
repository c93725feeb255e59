// Vemora: draws parallel lines with rounded corners along a base line or
// polyline picked in the host CAD program.
//
//   vemora 1   one exchange with the host: the base line through points 1, 2
//   vemora 2   one exchange with the host: the polyline through points 1..99
//   vemora     (or any other argument) the settings dialog
//
// Drawing mode reads JWC_TEMP.TXT and the settings file beside the
// executable and replaces JWC_TEMP.TXT with the drawing commands; it opens
// no window and loads no GUI library.
#include "app/Unit1.h"
#include "platform/Process.h"
#include "ui/DialogModule.h"

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  TForm1 form(platform::ExecutablePath(), platform::CommandLineArgs());
  form.Show();
  if (!form.Closed()) {
    // Dialog mode. Without the dialog the form closes without saving.
    ui::RunDialog(form);
    form.Close();
  }
  return 0;
}
