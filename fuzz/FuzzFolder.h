// A private folder for the files of one fuzz input.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace fuzz_support {

namespace fs = std::filesystem;

// A folder of this process's own, made afresh for each input and removed
// with everything in it when the input is done. It lies under /dev/shm where
// there is one (the files never reach a disk) or else under the system's
// temp folder, with a random name per process so that fuzzers running side
// by side never share one. It is removed per input rather than at exit
// because libFuzzer ends the process without running exit handlers.
class FuzzFolder {
 public:
  explicit FuzzFolder(std::string_view target) : path_(Place(target)) {
    std::error_code ec;
    fs::remove_all(path_, ec);
    fs::create_directories(path_);
  }
  ~FuzzFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(std::string_view name) const { return path_ / name; }

  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  static fs::path Place(std::string_view target) {
    static const fs::path dir = [target] {
      std::error_code ec;
      const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
      std::random_device rd;
      return base / ("vemora_" + std::string(target) + "_" + std::to_string(rd()) + std::to_string(rd()));
    }();
    return dir;
  }

  fs::path path_;
};

inline std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fuzz_support
