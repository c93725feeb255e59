#include "app/DialogMode.h"

#include <string>

#include "app/Settings.h"
#include "app/SettingsForm.h"
#include "platform/Process.h"
#include "platform/TextFile.h"

bool RunDialogMode(const ProgramFiles& files, const DialogRunner& show, const MessageSink& tell) {
  platform::ReadOutcome read = platform::ReadOutcome::Missing;
  SettingsForm form(LoadSettings(files.settings, &read));
  if (read == platform::ReadOutcome::Unreadable) {
    tell(u"vemora: the settings file " + files.settings +
         u" cannot be read. The dialog shows the default settings; OK saves them in its place.");
  }
  form.Show();
  show(form);
  // Without a dialog (no module, no display) the form closes unaccepted.
  form.Close();
  if (!form.Accepted()) return false;
  if (SaveSettings(files.settings, form.EditedSettings())) return true;
  tell(u"vemora: the settings could not be saved to " + files.settings +
       u"; whatever was there is left as it was.");
  return false;
}

bool RunDialogMode(const ProgramFiles& files, const DialogRunner& show) {
  return RunDialogMode(files, show, platform::ShowUserMessage);
}
