// Helpers shared by the platform tests: a scratch folder and whole-file I/O.
#pragma once

#include "tests/common/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

namespace platform_test {

namespace fs = std::filesystem;

using test_files::ReadBytes;
using test_files::ScratchDir;
using test_files::WriteBytes;

inline std::u16string U16(const fs::path& p) { return p.u16string(); }

inline std::string DataFile(const std::string& name) {
  return std::string(VEMORA_TEST_DATA_DIR) + "/platform/" + name;
}

}  // namespace platform_test
