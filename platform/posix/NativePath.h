// Internal to platform/posix: turning the program's UTF-16 path names into
// the byte strings the POSIX calls take.
#pragma once

#include <string>
#include <string_view>

namespace platform::detail {

// The path as UTF-8 bytes. False for a path holding NUL: the system would
// cut the name there and act on a different file than the one named.
bool ToNativePath(std::u16string_view path, std::string& out);

}  // namespace platform::detail
