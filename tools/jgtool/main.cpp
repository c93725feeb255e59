// jgtool: commands for people who write plug-ins for the host, and for tests.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Commands.h"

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

int main(int argc, char** argv) {
  auto& reg = jgtool::Registry();
  if (argc < 2 || reg.find(argv[1]) == reg.end()) {
    std::fprintf(stderr, "usage:\n");
    for (const auto& [name, e] : reg) std::fprintf(stderr, "  jgtool %s\n", e.usage);
    return 2;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  return reg[argv[1]].fn(args);
}
