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
  return ReadOutcome::Read;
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
