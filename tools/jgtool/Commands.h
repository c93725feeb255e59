// The subcommands of jgtool register themselves here, so that each lives in
// its own source file.
#pragma once

#include <string>
#include <vector>

namespace jgtool {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct CommandRegistration {
  CommandRegistration(const char* name, const char* usage, CommandFn fn);
};

}  // namespace jgtool
