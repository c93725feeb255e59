/*
 * Checks a path for NUL before converting it to UTF-8.
 */
#include "NativePath.h"

#include "util/Utf.h"

namespace platform::detail {

bool ToNativePath(std::u16string_view path, std::string& out) {
  if (path.find(u'\0') != std::u16string_view::npos) return false;
  // The conversion appends, so old contents go first; a refused path leaves out untouched.
  out.clear();
  util::AppendUtf16AsUtf8(path, out);
  return true;
}

}  // namespace platform::detail
