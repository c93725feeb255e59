#include "app/DialogMode.h"

#include "app/Settings.h"
#include "app/SettingsForm.h"

bool RunDialogMode(const ProgramFiles& files, const DialogRunner& show) {
  SettingsForm form(LoadSettings(files.settings));
  form.Show();
  show(form);
  // Without a dialog (no module, no display) the form closes unaccepted.
  form.Close();
  if (!form.Accepted()) return false;
  return SaveSettings(files.settings, form.EditedSettings());
}
