// Files for tests: a scratch folder removed with its contents at the end,
// and whole-file reading and writing of bytes.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

namespace test_files {

namespace fs = std::filesystem;

// A fresh folder under the system's temp folder, removed with its contents
// at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    std::random_device rd;
    for (;;) {
      path_ = fs::temp_directory_path() / ("vemora-test-" + std::to_string(rd()));
      if (fs::create_directory(path_)) break;
    }
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

  // Names of the entries directly inside the folder.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(path_)) names.insert(e.path().filename().string());
    return names;
  }

 private:
  fs::path path_;
};

// True where the tests can make symbolic links: on POSIX systems. On
// Windows the C++ library of MinGW-w64 makes none, and wine none either.
inline bool CanMakeLinks() {
  static const bool can = [] {
    ScratchDir dir;
    std::error_code ec;
    fs::create_symlink(dir.path() / "target", dir.path() / "link", ec);
    return !ec && fs::is_symlink(dir.path() / "link");
  }();
  return can;
}

// Why a test that needs links is skipped where there are none.
inline constexpr const char* kNoLinks = "needs symbolic links, which the tests cannot make on this system";

inline std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test_files
