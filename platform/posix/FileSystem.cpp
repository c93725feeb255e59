// File existence, size and deletion on POSIX systems.
#include "platform/FileSystem.h"

#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "NativePath.h"

namespace platform {
namespace {

// Longest name the deletion accepts, in UTF-16 code units, minus one.
constexpr std::size_t kMaxPathUnits = 248;

bool StatPath(std::u16string_view path, struct stat& st) {
  std::string native;
  if (path.empty() || !detail::ToNativePath(path, native)) return false;
  return ::stat(native.c_str(), &st) == 0;
}

bool IsBlank(std::u16string_view path) {
  return path.find_first_not_of(u' ') == std::u16string_view::npos;
}

}  // namespace

bool IsExistingFile(std::u16string_view path) {
  struct stat st;
  return StatPath(path, st) && S_ISREG(st.st_mode);
}

bool IsExistingFolder(std::u16string_view path) {
  struct stat st;
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

std::optional<std::uint64_t> FileSize(std::u16string_view path) {
  struct stat st;
  if (!StatPath(path, st) || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool RemoveFile(std::u16string_view path) {
  if (path.empty() || path.size() >= kMaxPathUnits || IsBlank(path)) return false;
  std::string native;
  if (!detail::ToNativePath(path, native)) return false;
  const std::size_t slash = native.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : native.substr(0, slash);
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // A link is removed itself, whatever it leads to; a folder is never removed.
  if (::lstat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(native.c_str()) == 0;
}

}  // namespace platform
