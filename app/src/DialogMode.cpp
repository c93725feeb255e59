#include "app/DialogMode.h"

#include <string>

#include "app/Settings.h"
#include "app/SettingsForm.h"
#include "app/SettingsPreview.h"
#include "platform/Process.h"
#include "platform/TextFile.h"

bool RunDialogMode(const ProgramFiles& files, const DialogRunner& show, const MessageSink& tell) {
  platform::ReadOutcome read = platform::ReadOutcome::Missing;
  // The preview reads the host's file for its scale and current pen, and
  // leaves it where it is: dialog mode never takes or writes it.
  SettingsForm form(LoadSettings(files.settings, &read), ReadPreviewHost(files.hostFile));
  if (read == platform::ReadOutcome::Unreadable) {
    tell(u"vemora: the settings file " + files.settings +
         u" cannot be read. The dialog shows the default settings; OK saves them in its place.");
  }
  // Table files are exported and imported beside the settings at first.
  form.TableFolder = FolderOf(files.settings);
  form.Tell = tell;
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
