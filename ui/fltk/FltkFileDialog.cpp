#include "FltkFileDialog.h"

#include <string>
#include <vector>

#include "util/Utf.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>
#include <FL/fl_utf8.h>

namespace ui::fltk {
namespace {

std::string U8(const std::u16string& s) { return util::Utf16ToUtf8(s); }

// The chooser's filter list: "name TAB pattern" lines.
std::string FilterList(const std::vector<TFileFilter>& filters) {
  std::string out;
  for (const TFileFilter& f : filters) {
    if (!out.empty()) out += '\n';
    out += U8(f.Name) + '\t' + U8(f.Pattern);
  }
  return out;
}

// The last part of a path has no full stop (after its first character:
// ".name" is a name without an extension too).
bool LacksExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  return leaf.size() < 2 || leaf.find('.', 1) == std::string::npos;
}

}  // namespace

TFileDialogResult AskForFile(const TFileDialogRequest& r) {
  const bool save = r.Kind == TFileDialogRequest::Purpose::Save;
  Fl_Native_File_Chooser chooser(save ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE
                                      : Fl_Native_File_Chooser::BROWSE_FILE);
  // The chooser keeps pointers to none of these: it copies them.
  const std::string title = U8(r.Title), folder = U8(r.Folder), name = U8(r.FileName);
  const std::string filters = FilterList(r.Filters);
  chooser.title(title.c_str());
  if (!filters.empty()) chooser.filter(filters.c_str());
  if (!folder.empty()) chooser.directory(folder.c_str());
  if (save) {
    chooser.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM | Fl_Native_File_Chooser::NEW_FOLDER);
    if (!name.empty()) chooser.preset_file(name.c_str());
  }
  TFileDialogResult out;
  switch (chooser.show()) {
    case 0: {
      std::string path = chooser.filename() ? chooser.filename() : "";
      if (path.empty()) break;  // nothing chosen after all
      if (save && !r.DefaultExtension.empty() && LacksExtension(path)) {
        path += "." + U8(r.DefaultExtension);
        // The chooser asked about the name as typed; the name with its
        // extension may be a file of its own, which is not replaced unasked
        // (in the words the chooser uses for it).
        if (fl_access(path.c_str(), 0) == 0 &&
            fl_choice("%s", fl_cancel, fl_ok, nullptr, Fl_Native_File_Chooser::file_exists_message) != 1) {
          break;  // cancelled
        }
      }
      out.Result = TFileDialogResult::Outcome::Chosen;
      out.Path = util::Utf8ToUtf16(path);
      break;
    }
    case 1:
      break;  // cancelled
    default:
      out.Result = TFileDialogResult::Outcome::Failed;
      out.Error = util::Utf8ToUtf16(chooser.errmsg() ? chooser.errmsg() : "the file chooser failed");
      break;
  }
  return out;
}

}  // namespace ui::fltk
