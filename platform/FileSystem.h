// File existence and deletion with the path rules of this platform.
#pragma once

#include <string_view>

namespace platform {

// True when path names an existing file (a link counts when it leads to a
// file; a folder does not count).
bool IsExistingFile(std::u16string_view path);

// True when path names an existing folder.
bool IsExistingFolder(std::u16string_view path);

// Deletes a file. Refuses (false) an empty or blank name, a name of 248 code
// units or more, a name holding NUL, or a name whose folder does not exist.
// False too when the deletion fails.
//
// On POSIX systems: names are paths with '/' as separator; NUL is the only
// character a path cannot hold, and there are no drive letters and no
// extended-length prefix, so 248 code units is always the limit. Blank means
// made of spaces only. The folder is everything before the last '/' ("/" for
// a name right under the root), or the current folder when there is no '/';
// it must exist as a folder. A name that is a folder is refused, never
// removed; a link is removed itself, not what it leads to.
bool RemoveFile(std::u16string_view path);

}  // namespace platform
