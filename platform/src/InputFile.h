// Internal to platform/: a file opened for reading from start to end, the
// one OS service the text reader needs. Declared once here, implemented by
// each OS folder (posix/InputFile.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/TextFile.h"

namespace platform::detail {

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Read when the file is open for reading; Missing when nothing exists
  // under that name; Unreadable when it exists but cannot be opened or is
  // not a plain file (a folder, a pipe, a device). Opening never waits.
  ReadOutcome Open(std::u16string_view path);

  // Removes the name the open file was opened under, while that name still
  // leads to it (a link is removed itself, never what it leads to); the
  // file stays open and readable. False when nothing is open, the name now
  // leads elsewhere or the system refuses.
  bool RemoveName();

  // Reads until buf is full or the file ends: the count read, or -1 on a
  // read error.
  std::ptrdiff_t Read(char* buf, std::size_t size);

 private:
  std::intptr_t handle_ = -1;  // the system's handle; -1 while nothing is open
  std::u16string path_;        // the name it was opened under
};

}  // namespace platform::detail
