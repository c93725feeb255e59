// Files opened for reading, on Windows.
#include "InputFile.h"

#include <string>

#include "WinApi.h"

namespace platform::detail {
namespace {

HANDLE AsHandle(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

// Errors that mean nothing exists under the name: no such file or folder on
// the way, a name no file can have, or one too long for any file.
bool IsMissingError(DWORD code) {
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_INVALID_NAME ||
         code == ERROR_INVALID_DRIVE || code == ERROR_BAD_NETPATH || code == ERROR_BAD_NET_NAME ||
         code == ERROR_DIRECTORY || code == ERROR_FILENAME_EXCED_RANGE;
}

}  // namespace

// INVALID_HANDLE_VALUE is -1, the value handle_ holds while nothing is open.
static_assert(sizeof(std::intptr_t) == sizeof(HANDLE));

InputFile::~InputFile() {
  if (handle_ != -1) CloseHandle(AsHandle(handle_));
}

ReadOutcome InputFile::Open(std::u16string_view path) {
  std::wstring native;
  if (!win32::ToWinPath(path, native)) return ReadOutcome::Missing;
  // Others may go on reading, writing, renaming or replacing the file
  // meanwhile, as they may on POSIX systems. Opening a folder fails (it
  // needs backup semantics), which makes it Unreadable as it should be.
  const HANDLE h = CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (!VEMORA_WIN32_CHECK(h != INVALID_HANDLE_VALUE))
    return IsMissingError(GetLastError()) ? ReadOutcome::Missing : ReadOutcome::Unreadable;
  // A device (CON, NUL, a serial port) or a pipe under the name is no file:
  // reading it could wait forever.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return ReadOutcome::Unreadable;
  }
  if (handle_ != -1) CloseHandle(AsHandle(handle_));
  handle_ = reinterpret_cast<std::intptr_t>(h);
  path_ = path;
  return ReadOutcome::Read;
}

bool InputFile::RemoveName() {
  std::wstring native;
  if (handle_ == -1 || !win32::ToWinPath(path_, native)) return false;
  // The name is checked to lead to the open file still (through a link, if
  // it is one), so that nothing put there since is removed instead.
  BY_HANDLE_FILE_INFORMATION open_info{}, named_info{};
  if (!VEMORA_WIN32_CHECK(GetFileInformationByHandle(AsHandle(handle_), &open_info))) return false;
  const HANDLE named = CreateFileW(native.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
  if (!VEMORA_WIN32_CHECK(named != INVALID_HANDLE_VALUE)) return false;
  const bool known = VEMORA_WIN32_CHECK(GetFileInformationByHandle(named, &named_info));
  CloseHandle(named);
  if (!known || open_info.dwVolumeSerialNumber != named_info.dwVolumeSerialNumber ||
      open_info.nFileIndexHigh != named_info.nFileIndexHigh || open_info.nFileIndexLow != named_info.nFileIndexLow)
    return false;
  // The file was opened with FILE_SHARE_DELETE, so its name can go while it
  // is open. A deleted name stays in the folder until the last handle is
  // closed on systems without POSIX deletion (older Windows, FAT, wine), so
  // the file is first moved to a name of its own beside it, which takes it
  // from its name at once, and then deleted there: the system removes it
  // when this handle is closed, also when the process dies. A link is moved
  // and deleted itself, never what it leads to. Should the process die
  // between the two steps, the file stays under that one fixed name, and
  // the next file taken from the same name replaces it.
  const win32::PathParts parts = win32::SplitPath(native);
  const std::wstring taken = std::wstring(parts.folder) + L"." + std::wstring(parts.name) + L".taken";
  if (!VEMORA_WIN32_CHECK(MoveFileExW(native.c_str(), taken.c_str(), MOVEFILE_REPLACE_EXISTING))) return false;
  VEMORA_WIN32_CHECK(DeleteFileW(taken.c_str()));
  return true;
}

std::ptrdiff_t InputFile::Read(char* buf, std::size_t size) {
  if (handle_ == -1) return -1;
  std::size_t got = 0;
  while (got < size) {
    const std::size_t left = size - got;
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD n = 0;
    if (!VEMORA_WIN32_CHECK(ReadFile(AsHandle(handle_), buf + got, chunk, &n, nullptr))) return -1;
    if (n == 0) break;
    got += n;
  }
  return static_cast<std::ptrdiff_t>(got);
}

}  // namespace platform::detail
