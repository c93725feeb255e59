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
bool RemoveFile(std::u16string_view path);

}  // namespace platform
