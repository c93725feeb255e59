// The reader's access to the temp file through the platform layer.
#include "TempFileAccess.h"

#include <filesystem>
#include <system_error>

#include "platform/FileSystem.h"

namespace jg_reader {

namespace {

namespace fs = std::filesystem;

// What is at path, when it is not a plain file, without opening it: nothing
// (no such entry, a name through a file, a name too long or one no file can
// have) is Missing; anything else (a folder, a pipe, a device) Unreadable.
FileReadOutcome OutcomeOfNoFile(const std::u16string& path) {
  if (path.find(u'\0') != std::u16string::npos) return FileReadOutcome::Missing;
  try {
    std::error_code ec;
    const fs::file_status st = fs::status(fs::path(path), ec);
    if (st.type() == fs::file_type::not_found || ec == std::errc::filename_too_long) {
      return FileReadOutcome::Missing;
    }
    return FileReadOutcome::Unreadable;
  } catch (...) {
    return FileReadOutcome::Missing;  // a name the path class cannot convert
  }
}

// Reads a plain file. Today's ReadTextLines answers with a bool; the file
// was there a moment ago, so a failure is one of reading it.
FileReadOutcome ReadPlainFile(const std::u16string& path, platform::TextEncoding& encoding,
                              const std::function<void(std::u16string_view)>& on_line) {
  return platform::ReadTextLines(path, encoding, on_line) ? FileReadOutcome::Read
                                                          : FileReadOutcome::Unreadable;
}

}  // namespace

FileReadOutcome ReadFileLines(const std::u16string& path, platform::TextEncoding& encoding,
                              const std::function<void(std::u16string_view)>& on_line) {
  // Only a plain file is opened: opening a pipe would wait for a writer.
  if (!platform::IsExistingFile(path)) return OutcomeOfNoFile(path);
  return ReadPlainFile(path, encoding, on_line);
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
