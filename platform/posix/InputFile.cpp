// Files opened for reading, on POSIX systems.
#include "InputFile.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "NativePath.h"

namespace platform::detail {

InputFile::~InputFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

ReadOutcome InputFile::Open(std::u16string_view path) {
  std::string native;
  if (!ToNativePath(path, native) || native.empty()) return ReadOutcome::Missing;
  // Non-blocking, so that a pipe or a device under the name cannot hold the
  // program waiting for a writer; only a plain file is read.
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // No such entry, a path running through a file, or a name too long for
    // any file: there is nothing under that name. Anything else (no
    // permission, a loop of links, ...) is a file that cannot be opened.
    return errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG ? ReadOutcome::Missing
                                                                         : ReadOutcome::Unreadable;
  }
  FileDescriptor owned(fd);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return ReadOutcome::Unreadable;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return ReadOutcome::Unreadable;
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = owned.Release();
  path_ = path;
  return ReadOutcome::Read;
}

bool InputFile::RemoveName() {
  std::string native;
  if (handle_ < 0 || !ToNativePath(path_, native)) return false;
  // The name is checked to lead to the open file still (through a link, if
  // it is one), so that nothing put there since is removed instead.
  struct stat open_st, named_st;
  if (::fstat(static_cast<int>(handle_), &open_st) != 0 || ::stat(native.c_str(), &named_st) != 0 ||
      open_st.st_dev != named_st.st_dev || open_st.st_ino != named_st.st_ino) {
    return false;
  }
  // unlink removes a link itself; the open file stays readable until closed.
  return ::unlink(native.c_str()) == 0;
}

std::ptrdiff_t InputFile::Read(char* buf, std::size_t size) {
  if (handle_ < 0) return -1;
  return ReadFull(static_cast<int>(handle_), buf, size);
}

}  // namespace platform::detail
