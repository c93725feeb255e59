// jgtool: commands for people who write plug-ins for the host, and for tests.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Commands.h"
#include "platform/Entry.h"

namespace jgtool {
namespace {
struct Entry {
  const char* usage;
  CommandFn fn;
};
std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> r;
  return r;
}
}  // namespace

CommandRegistration::CommandRegistration(const char* name, const char* usage, CommandFn fn) {
  Registry()[name] = Entry{usage, fn};
}
}  // namespace jgtool

namespace {

// One line for every command.
void PrintUsage(std::FILE* to) {
  std::fprintf(to, "usage:\n");
  for (const auto& [name, e] : jgtool::Registry()) std::fprintf(to, "  jgtool %s\n", e.usage);
  std::fprintf(to, "  jgtool --help\n  jgtool --version\n");
}

}  // namespace

int ProgramMain(int argc, char** argv) {
  auto& reg = jgtool::Registry();
  if (argc >= 2) {
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
      PrintUsage(stdout);
      return 0;
    }
    if (first == "--version") {
      std::printf("jgtool %s\n", VEMORA_VERSION);
      return 0;
    }
  }
  if (argc < 2 || reg.find(argv[1]) == reg.end()) {
    PrintUsage(stderr);
    return 2;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  return reg[argv[1]].fn(args);
}
