// Saves the settings file again and again through the program's own
// settings code, for the kill test (tests/kill/kill_test.py), which kills
// it at random moments and checks that the file is always one of the two
// complete versions it writes.
//
//   settings_saver FILE COUNT
//
// Saves COUNT times (forever when COUNT is 0), alternately version A
// (saves 1, 3, 5, ...) and version B (saves 2, 4, ...). COUNT 1 leaves A,
// COUNT 2 leaves B. Exit status 0 when every save succeeded, 1 at the first
// failed save, 2 on bad arguments.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Settings.h"
#include "util/Utf.h"

namespace {

// Two versions that differ in the table in use, a comment and a row, and
// fill the whole layout.
Settings Version(bool b) {
  Settings s;
  s.TableInUse = b ? 12 : 3;
  for (int t = 1; t <= kTableCount; ++t) {
    s.Tables[static_cast<size_t>(t)].Comment = (b ? u"version B, table " : u"version A, table ") +
                                               util::Utf8ToUtf16(std::to_string(t));
    for (int i = 1; i <= kRowCount; ++i) {
      s.Tables[static_cast<size_t>(t)].Rows[static_cast<size_t>(i)] = {
          (t + i) % 3 == 0, 1.25 * i - t, b ? 0.5 * i : 0.0, i % 2 == 0, (t * 7 + i) % 266, i, b ? 30 * i : -1};
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: settings_saver FILE COUNT\n");
    return 2;
  }
  const std::u16string path = util::Utf8ToUtf16(argv[1]);
  const long count = std::strtol(argv[2], nullptr, 10);
  const Settings a = Version(false), b = Version(true);
  for (long i = 1; count == 0 || i <= count; ++i) {
    if (!SaveSettings(path, i % 2 == 1 ? a : b)) return 1;
  }
  return 0;
}
