// Fuzzed command lines for jgtool resend and jgtool preview, run in-process.
// The first byte picks the command (bit 0: resend or preview) and whether
// the PNG converter succeeds (bit 1); the rest, split at line feeds, is the
// argument list. The command runs in a private folder that holds a drawing
// ("drawing.txt"), a host file with indicated points ("host.txt") and a
// folder ("folder"); every "/" in an argument becomes "_", so that no
// argument names anything outside that folder. The PNG converter is never
// started: a stand-in checks that the SVG is in place when the PNG is asked
// for.
//
// Whatever the arguments:
//  - the exit status is 0, 1 or 2;
//  - wrong arguments (2) leave the folder exactly as it was;
//  - no new file is left behind half-written: no ".<name>.tmp" that no
//    argument names.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFolder.h"
#include "jgtool/Commands.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDrawing =
    "\xEF\xBB\xBF"
    "hk 0\r\nlg1\r\nly2\r\nlc3\r\nlt1\r\nlw0\r\n"
    "0 0 100 0\r\n"
    "pl\r\n0 0 10 0\r\n10 0 10 10\r\n#\r\n"
    "ci 50 50 10\r\n"
    "ch 0 0 1 0 \"text <&>\r\n"
    "sl 0 0 10 0 10 10 0 10\r\n";
constexpr std::string_view kHost = "hp1 0 0\r\nhp2 100 0\r\nhp3 100 50\r\n";

void Check(bool ok) {
  if (!ok) std::abort();
}

// Every entry of the folder, with the contents of its files.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(e.path(), dir).string();
    entries[name] = e.is_regular_file() ? fuzz_support::ReadBytes(e.path()) : std::string("<folder>");
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool preview = data[0] & 1;
  const bool converterWorks = data[0] & 2;
  std::vector<std::string> args(1);
  for (std::size_t k = 1; k < size; ++k) {
    const char c = static_cast<char>(data[k]);
    if (c == '\n') {
      args.emplace_back();
    } else {
      args.back() += c == '/' ? '_' : c;
    }
  }
  if (size == 1) args.clear();

  const fuzz_support::FuzzFolder folder("jgtool_args_fuzz");
  folder.Write("drawing.txt", kDrawing);
  folder.Write("host.txt", kHost);
  fs::create_directory(folder / "folder");
  const std::map<std::string, std::string> before = Snapshot(folder.path());

  const fs::path home = fs::current_path();
  fs::current_path(folder.path());
  int status = 0;
  if (preview) {
    status = jgtool::RunPreview(args, [converterWorks](const std::string& svg, const std::string&, std::string& error) {
      Check(fs::is_regular_file(svg));
      if (!converterWorks) error = "the converter failed";
      return converterWorks;
    });
  } else {
    status = jgtool::RunResend(args);
  }
  fs::current_path(home);

  Check(status >= 0 && status <= 2);
  const std::map<std::string, std::string> after = Snapshot(folder.path());
  if (status == 2) Check(after == before);
  for (const auto& [name, contents] : after) {
    const std::string file = fs::path(name).filename().string();
    const bool newFile = file.size() > 5 && file[0] == '.' && file.substr(file.size() - 4) == ".tmp";
    Check(!newFile || std::find(args.begin(), args.end(), file) != args.end());
  }
  return 0;
}
