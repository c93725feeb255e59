#include "Win32FileDialog.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace ui::win32 {
namespace {

// UTF-16 text as the wide-character functions take it (wchar_t is UTF-16
// on Windows).
std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

// The filter list of the common dialogs: for each filter its name with the
// pattern beside it, then the pattern, each ended by NUL, and a NUL after
// the last. "*" is written as Windows writes all files, "*.*".
std::wstring FilterList(const std::vector<TFileFilter>& filters) {
  std::wstring out;
  for (const TFileFilter& f : filters) {
    const std::u16string pattern = f.Pattern == u"*" ? u"*.*" : f.Pattern;
    out += Wide(f.Name + u" (" + pattern + u")");
    out.push_back(L'\0');
    out += Wide(pattern);
    out.push_back(L'\0');
  }
  out.push_back(L'\0');
  return out;
}

}  // namespace

TFileDialogResult AskForFile(const TFileDialogRequest& r, void* owner) {
  const bool save = r.Kind == TFileDialogRequest::Purpose::Save;
  // Room for the longest path the system takes.
  std::vector<wchar_t> file(32768, L'\0');
  if (save) {
    const std::wstring name = Wide(r.FileName);
    if (name.size() < file.size()) std::copy(name.begin(), name.end(), file.begin());
  }
  const std::wstring filters = FilterList(r.Filters);
  const std::wstring title = Wide(r.Title), folder = Wide(r.Folder), ext = Wide(r.DefaultExtension);

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = static_cast<HWND>(owner);
  ofn.lpstrFilter = r.Filters.empty() ? nullptr : filters.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  // The program's current folder stays where it was.
  ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
              (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);

  TFileDialogResult out;
  if (save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn)) {
    out.Result = TFileDialogResult::Outcome::Chosen;
    out.Path.assign(file.data(), file.data() + wcsnlen(file.data(), file.size()));
    return out;
  }
  // Without an error the user cancelled.
  if (const DWORD error = CommDlgExtendedError()) {
    char code[32];
    std::snprintf(code, sizeof code, "0x%04lX", static_cast<unsigned long>(error));
    out.Result = TFileDialogResult::Outcome::Failed;
    out.Error = u"the common file dialog failed (error " + std::u16string(code, code + std::char_traits<char>::length(code)) + u")";
  }
  return out;
}

}  // namespace ui::win32
