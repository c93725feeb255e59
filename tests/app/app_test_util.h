// Helpers shared by the program's tests: a scratch folder, whole-file I/O,
// the program's files in a folder, and comparison of emitted command lines.
#pragma once

#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "exchange/JGaibu.h"
#include "platform/TextFile.h"
#include "util/Utf.h"

namespace app_test {

namespace fs = std::filesystem;

using test_files::ReadBytes;
using test_files::ScratchDir;
using test_files::WriteBytes;

inline std::string DataFile(const std::string& name) {
  return std::string(VEMORA_TEST_DATA_DIR) + "/app/" + name;
}

// Lines joined by CR LF, each line ended by it.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

inline std::string U8(std::u16string_view s) { return util::Utf16ToUtf8(s); }

// The program's files as if its executable were "vemora" in a scratch
// folder: the settings file vemora.dat and the host's file JWC_TEMP.TXT.
struct ProgramFolder {
  ScratchDir dir;
  ProgramFiles files = ProgramFilesBeside((dir / "vemora").u16string());

  fs::path Dat() const { return dir / "vemora.dat"; }
  fs::path Temp() const { return dir / "JWC_TEMP.TXT"; }
};

// The lines in the command buffer.
inline std::vector<std::string> Commands(const TJGdata& jg) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < jg.t_MemN; ++i) out.push_back(U8(jg.t_Mem[static_cast<size_t>(i)]));
  return out;
}

inline std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> t;
  for (std::string s; in >> s;) t.push_back(s);
  return t;
}

inline bool ParseNumber(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

// Compares command lines: codes exactly, numbers within 1e-9 (computed
// values carry the residue of sines and cosines).
inline void ExpectCommands(const std::vector<std::string>& actual,
                           const std::vector<std::string>& expected) {
  ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
  for (size_t i = 0; i < actual.size(); ++i) {
    const auto a = Tokens(actual[i]);
    const auto e = Tokens(expected[i]);
    ASSERT_EQ(a.size(), e.size()) << "line " << i << ": " << actual[i] << " vs " << expected[i];
    for (size_t k = 0; k < a.size(); ++k) {
      double x = 0, y = 0;
      if (ParseNumber(e[k], y)) {
        ASSERT_TRUE(ParseNumber(a[k], x)) << "line " << i << ": " << actual[i];
        EXPECT_NEAR(x, y, 1e-9) << "line " << i << ": " << actual[i] << " vs " << expected[i];
      } else {
        EXPECT_EQ(a[k], e[k]) << "line " << i;
      }
    }
  }
}

}  // namespace app_test
