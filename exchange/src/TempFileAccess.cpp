// The reader's access to the temp file through the platform layer.
#include "TempFileAccess.h"

#include <filesystem>
#include <system_error>

#include "platform/FileSystem.h"

namespace jg_reader {

namespace {

namespace fs = std::filesystem;

// True when nothing at all is at path, not even on the way to it: a name
// that leads through a file is there but unreadable, like a folder.
bool NothingAt(const std::u16string& path) {
  try {
    std::error_code ec;
    const fs::file_status st = fs::status(fs::path(path), ec);
    return st.type() == fs::file_type::not_found && ec != std::errc::not_a_directory;
  } catch (...) {
    return false;  // a name the path class cannot convert cannot be opened
  }
}

}  // namespace

FileReadOutcome ReadFileLines(const std::u16string& path, platform::TextEncoding& encoding,
                              const std::function<void(std::u16string_view)>& on_line) {
  if (!platform::IsExistingFile(path)) {
    return NothingAt(path) ? FileReadOutcome::Missing : FileReadOutcome::Unreadable;
  }
  // ReadTextLines answers with a bool; the file was there a moment ago, so
  // a failure is one of reading it.
  return platform::ReadTextLines(path, encoding, on_line) ? FileReadOutcome::Read
                                                          : FileReadOutcome::Unreadable;
}

std::optional<uint64_t> FileSizeOf(const std::u16string& path) {
  try {
    std::error_code ec;
    const uintmax_t n = fs::file_size(fs::path(path), ec);
    if (ec) return std::nullopt;
    return static_cast<uint64_t>(n);
  } catch (...) {
    return std::nullopt;  // a name the path class cannot convert
  }
}

}  // namespace jg_reader
