// jgtool table, run as a program: tables of the examples' settings files
// exported and imported, and every wrong argument or file refused with the
// settings file left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "app/TableFile.h"
#include "platform/Process.h"
#include "tests/common/TestFiles.h"
#include "util/Utf.h"

namespace {

namespace fs = std::filesystem;
using test_files::ReadBytes;
using test_files::ScratchDir;
using test_files::WriteBytes;

platform::ProgramResult Table(std::vector<std::string> args) {
  args.insert(args.begin(), {JGTOOL_EXE_PATH, "table"});
  return platform::RunProgram(args);
}

std::u16string U16(const fs::path& p) { return p.u16string(); }

// The file's lines, without their breaks.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    out.push_back(bytes.substr(start, end - start));
    start = end == std::string::npos ? bytes.size() : end + 2;
  }
  return out;
}

const char* const kExamples[] = {"basic", "closed", "curved-wall", "offset-pair", "sharp-corner", "wall"};

// Every example's table in use, exported and imported into the table after
// it: the table file holds the table as the dialog stores it, and the
// settings file afterwards holds it twice; everything else is as it was, line
// for line.
TEST(JgtoolTable, TheExamplesTablesGoIntoAFileAndIntoAnotherTable) {
  for (const char* example : kExamples) {
    SCOPED_TRACE(example);
    ScratchDir dir;
    const fs::path dat = dir / "vemora.dat";
    fs::copy_file(fs::path(VEMORA_SOURCE_DIR) / "examples" / example / "vemora.dat", dat);
    const std::string original = ReadBytes(dat);
    const Settings before = LoadSettings(U16(dat));
    const int n = before.TableInUse;
    const int m = n % kTableCount + 1;
    const fs::path file = dir / "table.vtbl";

    auto r = Table({"export", dat.string(), std::to_string(n), file.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(ReadBytes(dat), original);
    TLineTable exported;
    std::u16string problem;
    ASSERT_TRUE(ReadTableFile(U16(file), exported, problem)) << util::Utf16ToUtf8(problem);
    EXPECT_TRUE(exported == TableAsStored(before.Tables[n]));

    r = Table({"import", dat.string(), std::to_string(m), file.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    const Settings after = LoadSettings(U16(dat));
    EXPECT_EQ(after.WindowLeft, before.WindowLeft);
    EXPECT_EQ(after.WindowTop, before.WindowTop);
    EXPECT_EQ(after.TableInUse, n);
    for (int t = 1; t <= kTableCount; ++t) {
      EXPECT_TRUE(after.Tables[t] == (t == m ? exported : before.Tables[t])) << t;
    }
    // The window, the table in use and the other tables' lines are the
    // example's, byte for byte (the options block is written as OK writes
    // it: with the clean field, which the examples' older lines lack).
    const std::vector<std::string> was = Lines(original), now = Lines(ReadBytes(dat));
    ASSERT_EQ(now.size(), 1444u);
    for (int i = 0; i < kSettingsLineCount; ++i) {
      if (i < 3 || (i - 3) / 71 + 1 != m) {
        EXPECT_EQ(now[static_cast<size_t>(i)], was[static_cast<size_t>(i)]) << "line " << i + 1;
      }
    }
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"vemora.dat", "table.vtbl"}));

    // Back into the table it came from: the settings are as before.
    ASSERT_EQ(Table({"import", dat.string(), std::to_string(m), file.string()}).exit_code, 0);
    ASSERT_EQ(Table({"import", dat.string(), std::to_string(n), file.string()}).exit_code, 0);
    EXPECT_TRUE(LoadSettings(U16(dat)).Tables[n] == TableAsStored(before.Tables[n]));
  }
}

// A table file that is refused, or a settings file that is missing or is
// something else, is told with a non-zero exit, and nothing changes. (Names
// that are not UTF-8: jgtool_file_names tests, per system.)
TEST(JgtoolTable, BadArgumentsAndFilesChangeNothing) {
  ScratchDir dir;
  const std::string dat = (dir / "vemora.dat").string();
  fs::copy_file(fs::path(VEMORA_SOURCE_DIR) / "examples" / "wall" / "vemora.dat", dat);
  const std::string good = (dir / "good.vtbl").string();
  ASSERT_EQ(Table({"export", dat, "1", good}).exit_code, 0);
  const std::string bad = (dir / "bad.vtbl").string();
  WriteBytes(bad, "\xEF\xBB\xBFvemora-table 2\r\n");
  fs::create_directory(dir / "folder");
  const std::string folder = (dir / "folder").string();
  const std::string missing = (dir / "missing.dat").string();

  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;  // the first line of standard error
  };
  const Case cases[] = {
      {{}, 2, "jgtool table: expected export or import"},
      {{"list"}, 2, "jgtool table: unknown command list (export or import)"},
      {{"export", dat, "3"}, 2, "jgtool table: expected SETTINGS, N and FILE after export"},
      {{"import", dat, "3", good, "x"}, 2, "jgtool table: expected SETTINGS, N and FILE after import"},
      {{"export", dat, "0", good}, 2, "jgtool table: N is a table number 1..20, not 0"},
      {{"import", dat, "21", good}, 2, "jgtool table: N is a table number 1..20, not 21"},
      {{"import", dat, "+3", good}, 2, "jgtool table: N is a table number 1..20, not +3"},
      {{"import", dat, "3x", good}, 2, "jgtool table: N is a table number 1..20, not 3x"},
      {{"import", "", "3", good}, 2, "jgtool table: a file name is empty"},
      {{"import", dat, "3", bad}, 1,
       "jgtool table import: " + bad +
           ": it is a table file of version 2, which this program does not read (it reads "
           "version 1); " + dat + " is left as it was"},
      {{"import", dat, "3", (dir / "none.vtbl").string()}, 1,
       "jgtool table import: " + (dir / "none.vtbl").string() + ": there is no such file; " + dat +
           " is left as it was"},
      {{"import", dat, "3", dat}, 1,
       "jgtool table import: " + dat +
           ": this is not a table file (its first line is not \"vemora-table 1\"); " + dat +
           " is left as it was"},
      {{"import", missing, "3", good}, 1, "jgtool table import: " + missing + ": no such file"},
      {{"import", folder, "3", good}, 1, "jgtool table import: " + folder + ": is a folder"},
      {{"import", good, "3", good}, 1,
       "jgtool table import: " + good + ": is a table file, not a settings file"},
      {{"export", missing, "3", (dir / "new.vtbl").string()}, 1,
       "jgtool table export: " + missing + ": no such file"},
      {{"export", dat, "3", dat}, 1,
       "jgtool table export: " + dat + ": a file that is not a table file is there; it is left as it is"},
  };
  const std::set<std::string> entries = dir.Entries();
  const std::string settings = ReadBytes(dat), table = ReadBytes(good);
  for (const Case& c : cases) {
    const auto r = Table(c.args);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exit_code, c.status) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message);
    if (c.status == 2) {
      EXPECT_NE(r.err.find("usage: jgtool table export SETTINGS N FILE\n"), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(dat), settings) << c.message;
    EXPECT_EQ(ReadBytes(good), table) << c.message;
    EXPECT_EQ(dir.Entries(), entries) << c.message;
  }
}

}  // namespace
