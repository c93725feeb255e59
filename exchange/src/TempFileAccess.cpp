// The reader's access to the temp file through the platform layer.
#include "TempFileAccess.h"

namespace jg_reader {

FileReadOutcome ReadFileLines(const std::u16string& path, platform::TextEncoding& encoding,
                              const std::function<void(std::u16string_view)>& on_line) {
  // The platform reader opens only a plain file and never waits on a pipe.
  return platform::ReadTextLines(path, encoding, on_line);
}

FileReadOutcome TakeFileLines(const std::u16string& path, platform::TextEncoding& encoding,
                              const std::function<void(std::u16string_view)>& on_line) {
  return platform::TakeTextLines(path, encoding, on_line);
}

std::optional<uint64_t> FileSizeOf(const std::u16string& path) { return platform::FileSize(path); }

}  // namespace jg_reader
