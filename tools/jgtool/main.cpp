// jgtool: commands for people who write plug-ins for the host, and for tests.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "platform/Entry.h"

namespace {

// One line for every command.
void PrintUsage(std::FILE* to) {
  std::fprintf(to, "usage:\n");
  for (const auto& [name, c] : jgtool::Commands()) {
    const std::string usage = c.usage;
    for (size_t start = 0; start < usage.size();) {
      // On the last line find gives npos, which min turns into the length; start then passes the
      // end and the loop stops. "a\nbc" gives 0..1, then 2..4.
      const size_t end = std::min(usage.find('\n', start), usage.size());
      std::fprintf(to, "  jgtool %s\n", usage.substr(start, end - start).c_str());
      start = end + 1;
    }
  }
  std::fprintf(to, "  jgtool --help\n  jgtool --version\n");
}

}  // namespace

int ProgramMain(int argc, char** argv) {
  const auto& commands = jgtool::Commands();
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
  // No argument and an unknown name both become end(), so both print the usage to stderr and
  // return 2.
  const auto command = argc >= 2 ? commands.find(argv[1]) : commands.end();
  if (command == commands.end()) {
    PrintUsage(stderr);
    return 2;
  }
  // A command was found, so argc is at least 2 and the range is valid, empty when nothing follows
  // the name.
  std::vector<std::string> args(argv + 2, argv + argc);
  return command->second.fn(args);
}
