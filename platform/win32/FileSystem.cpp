// File existence, size and deletion with Windows path rules.
//
// RemoveFile refuses, before anything is deleted: an empty or blank name
// (spaces only); a name of 248 code units or more, unless it carries the
// extended-length prefix "\\?\"; a character Windows does not allow in
// paths (below U+0020, < > " | ? *); a ':' anywhere but right after a drive
// letter at the start; a name whose folder does not exist. The folder is
// everything before the last '\' or '/' (the root for "\x" or "C:\x", the
// drive's current folder for "C:x", the current folder when there is no
// separator). A folder is never removed; a link is removed itself.
#include "platform/FileSystem.h"

#include <string>

#include "WinApi.h"

namespace platform {
namespace {

// Longest name the deletion accepts, in UTF-16 code units, minus one.
constexpr std::size_t kMaxPathUnits = 248;
constexpr std::wstring_view kExtendedPrefix = L"\\\\?\\";

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// What the path leads to, following links: false when it leads nowhere.
bool FollowedInfo(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
  // No access is asked for: the file's attributes are readable even while
  // another program holds it locked or opened exclusively.
  const HANDLE h = CreateFileW(path.c_str(), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (!VEMORA_WIN32_CHECK(h != INVALID_HANDLE_VALUE)) return false;
  const bool ok = VEMORA_WIN32_CHECK(GetFileInformationByHandle(h, &info));
  CloseHandle(h);
  return ok;
}

// The attributes of what the path names; links are followed.
DWORD Attributes(std::u16string_view path) {
  std::wstring native;
  if (!win32::ToWinPath(path, native)) return INVALID_FILE_ATTRIBUTES;
  const DWORD attributes = GetFileAttributesW(native.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return attributes;
  BY_HANDLE_FILE_INFORMATION info{};
  return FollowedInfo(native, info) ? info.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

bool IsBlank(std::u16string_view path) {
  return path.find_first_not_of(u' ') == std::u16string_view::npos;
}

// The checks of the header comment on the characters of the name.
bool HasValidCharacters(std::wstring_view path) {
  if (path.substr(0, kExtendedPrefix.size()) == kExtendedPrefix) path.remove_prefix(kExtendedPrefix.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    const wchar_t c = path[i];
    if (c < 0x20 || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'?' || c == L'*')
      return false;
    if (c == L':' && !(i == 1 && IsDriveLetter(path[0]))) return false;
  }
  return true;
}

}  // namespace

bool IsExistingFile(std::u16string_view path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsExistingFolder(std::u16string_view path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::uint64_t> FileSize(std::u16string_view path) {
  std::wstring native;
  if (!win32::ToWinPath(path, native)) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!FollowedInfo(native, info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  return (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

bool RemoveFile(std::u16string_view path) {
  std::wstring native;
  if (!win32::ToWinPath(path, native) || IsBlank(path)) return false;
  const bool extended = std::wstring_view(native).substr(0, kExtendedPrefix.size()) == kExtendedPrefix;
  if (!extended && native.size() >= kMaxPathUnits) return false;
  if (!HasValidCharacters(native)) return false;

  const win32::PathParts parts = win32::SplitPath(native);
  if (parts.name.empty()) return false;
  std::wstring folder(parts.folder);
  if (folder.empty()) folder = L".";
  const DWORD folder_attributes = GetFileAttributesW(folder.c_str());
  if (folder_attributes == INVALID_FILE_ATTRIBUTES || !(folder_attributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;

  // The name itself, not what a link leads to: a link is removed, a folder
  // (or a link to one) never.
  const DWORD attributes = GetFileAttributesW(native.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  return VEMORA_WIN32_CHECK(DeleteFileW(native.c_str()));
}

}  // namespace platform
