// Writing a command's output file, and removing it again when writing fails.
#include "OutputFile.h"

#include <filesystem>
#include <system_error>

namespace jgtool {

OutputFile::~OutputFile() {
  if (open_) Abandon();
}

bool OutputFile::Open(const std::string& path) {
  path_ = path;
  file_.open(path, std::ios::binary | std::ios::trunc);
  open_ = file_.is_open();
  return open_;
}

bool OutputFile::Write(std::string_view bytes) {
  if (!open_) return false;
  file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file_);
}

bool OutputFile::Commit() {
  if (!open_) return false;
  file_.close();
  if (!file_) return false;  // the last bytes could not be written; Abandon removes the file
  open_ = false;
  return true;
}

void OutputFile::Abandon() {
  if (!open_) return;
  file_.close();
  open_ = false;
  std::error_code ec;
  if (std::filesystem::symlink_status(path_, ec).type() == std::filesystem::file_type::regular) {
    std::filesystem::remove(path_, ec);
  }
}

}  // namespace jgtool
