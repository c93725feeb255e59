// Existence, size and deletion of files.
//
// Contract (every implementation): path names are the program's UTF-16
// text; an empty name, or one no file can have (NUL in it), names nothing.
// Links are followed, except by RemoveFile, which removes the link itself.
//
// Notes: POSIX names are paths with '/' as separator, turned into UTF-8
// bytes; NUL is the only character a path cannot hold, and there are no
// drive letters and no extended-length prefix. Windows takes '\' and '/'
// alike, drive letters, and the extended-length prefix "\\?\".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// True when path names an existing file (a link counts when it leads to a
// file; a folder does not count).
bool IsExistingFile(std::u16string_view path);

// True when path names an existing folder.
bool IsExistingFolder(std::u16string_view path);

// The size in bytes of the file path names (a link: of the file it leads
// to); nullopt when there is none, or path names a folder or anything else
// that is not a plain file.
std::optional<std::uint64_t> FileSize(std::u16string_view path);

// Deletes a file. Refuses (false) an empty or blank name (spaces only), a
// name of 248 code units or more, a name holding NUL, or a name whose folder
// does not exist. False too when the deletion fails. A name that is a folder
// is refused, never removed; a link is removed itself, not what it leads to.
//
// Notes: on POSIX the folder is everything before the last '/' ("/" for a
// name right under the root), or the current folder when there is no '/';
// it must exist as a folder. 248 code units is always the limit there.
// Windows also refuses a character it does not allow in paths (below
// U+0020, < > " | ? *) and a ':' anywhere but after a leading drive letter;
// a name with the extended-length prefix may be longer than 248.
bool RemoveFile(std::u16string_view path);

}  // namespace platform
