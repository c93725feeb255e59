// Helpers shared by the platform tests: a scratch folder, whole-file I/O and
// readable names for read outcomes in failure messages.
#pragma once

#include "platform/TextFile.h"
#include "tests/common/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <string>

namespace platform_test {

namespace fs = std::filesystem;

using test_files::CanMakeLinks;
using test_files::kNoLinks;
using test_files::ReadBytes;
using test_files::ScratchDir;
using test_files::WriteBytes;

inline std::u16string U16(const fs::path& p) { return p.u16string(); }

inline std::string DataFile(const std::string& name) {
  return std::string(VEMORA_TEST_DATA_DIR) + "/platform/" + name;
}

}  // namespace platform_test

namespace platform {

inline void PrintTo(ReadOutcome outcome, std::ostream* os) {
  switch (outcome) {
    case ReadOutcome::Read: *os << "Read"; return;
    case ReadOutcome::Missing: *os << "Missing"; return;
    case ReadOutcome::Unreadable: *os << "Unreadable"; return;
  }
  *os << "ReadOutcome(" << static_cast<int>(outcome) << ")";
}

}  // namespace platform
