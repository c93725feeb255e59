// jgtool table: hands one preset table between a settings file and a table
// file (app/TableFile.h), as the settings dialog's 書出し and 読込み do:
//
//   jgtool table export SETTINGS N FILE   table N (1..20) of SETTINGS into FILE
//   jgtool table import SETTINGS N FILE   the table of FILE in place of table N
//
// An import rewrites the settings file as the dialog's OK writes it (a new
// file that replaces the old one whole, forced to the disk), with every
// other table, the table in use and the window position as they were.
// Exit status: 0 done; 1 a file that cannot be read or written; 2 wrong
// arguments. On 1 and 2 the settings file is as it was.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "Commands.h"
#include "app/Settings.h"
#include "app/TableFile.h"
#include "platform/FileSystem.h"
#include "util/Utf.h"

namespace {

constexpr const char* kUsage =
    "usage: jgtool table export SETTINGS N FILE\n"
    "       jgtool table import SETTINGS N FILE\n"
    "  export writes table N (1..20) of the settings file SETTINGS into the table file FILE;\n"
    "  import puts the table of FILE in place of table N of SETTINGS, keeping the rest\n";

int Usage(const std::string& why) {
  std::fprintf(stderr, "jgtool table: %s\n%s", why.c_str(), kUsage);
  return 2;
}

int Fail(const std::string& command, const std::string& file, const std::string& why) {
  std::fprintf(stderr, "jgtool table %s: %s: %s\n", command.c_str(), file.c_str(), why.c_str());
  return 1;
}

// A table number 1..20 in decimal digits, nothing else.
bool ParseTableNumber(const std::string& s, int32_t& n) {
  if (s.empty() || s[0] < '0' || s[0] > '9') return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && n >= 1 && n <= kTableCount;
}

// The settings file of the command, or false after saying why not: it is
// missing, cannot be read, or is a table file (the two files swapped).
bool ReadSettingsFile(const std::string& command, const std::string& path, Settings& settings) {
  const std::u16string p = util::Utf8ToUtf16(path);
  platform::ReadOutcome read = platform::ReadOutcome::Missing;
  settings = LoadSettings(p, &read);
  if (read == platform::ReadOutcome::Missing) {
    Fail(command, path, "no such file");
    return false;
  }
  if (read != platform::ReadOutcome::Read) {
    Fail(command, path, platform::IsExistingFolder(p) ? "is a folder" : "cannot read the file");
    return false;
  }
  if (LooksLikeTableFile(p)) {
    Fail(command, path, "is a table file, not a settings file");
    return false;
  }
  return true;
}

}  // namespace

namespace jgtool {

int RunTable(const std::vector<std::string>& args) {
  if (args.empty()) return Usage("expected export or import");
  const std::string& command = args[0];
  if (command != "export" && command != "import") {
    return Usage("unknown command " + command + " (export or import)");
  }
  if (args.size() != 4) return Usage("expected SETTINGS, N and FILE after " + command);
  const std::string& settingsPath = args[1];
  const std::string& filePath = args[3];
  int32_t n = 0;
  if (!ParseTableNumber(args[2], n)) return Usage("N is a table number 1..20, not " + args[2]);
  for (const std::string* name : {&settingsPath, &filePath}) {
    if (name->empty()) return Usage("a file name is empty");
    if (!IsUtf8FileName(*name)) return Usage("file name is not UTF-8: " + *name);
  }
  const std::u16string file = util::Utf8ToUtf16(filePath);
  std::u16string problem;

  if (command == "export") {
    Settings settings;
    if (!ReadSettingsFile(command, settingsPath, settings)) return 1;
    // As the dialog would store the table after showing it, so that the file
    // reads back whatever a hand-edited settings file held.
    if (!WriteTableFile(file, TableAsStored(settings.Tables[static_cast<size_t>(n)]), problem)) {
      return Fail(command, filePath, util::Utf16ToUtf8(problem));
    }
    return 0;
  }

  TLineTable table;
  if (!ReadTableFile(file, table, problem)) {
    return Fail(command, filePath, util::Utf16ToUtf8(problem) + "; " + settingsPath + " is left as it was");
  }
  Settings settings;
  if (!ReadSettingsFile(command, settingsPath, settings)) return 1;
  settings.Tables[static_cast<size_t>(n)] = table;
  if (!SaveSettings(util::Utf8ToUtf16(settingsPath), settings)) {
    return Fail(command, settingsPath, "cannot write the file; it is left as it was");
  }
  return 0;
}

}  // namespace jgtool

namespace {

const jgtool::CommandRegistration reg("table",
                                      "table export SETTINGS N FILE\n"
                                      "table import SETTINGS N FILE",
                                      &jgtool::RunTable);

}  // namespace
