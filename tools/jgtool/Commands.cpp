// The registry of jgtool's commands.
#include "Commands.h"

#include "util/Utf.h"

namespace jgtool {
namespace {

std::map<std::string, Command>& Registry() {
  // Built on first use, so registrations in other source files work in whatever order their static
  // initialisers run.
  static std::map<std::string, Command> r;
  return r;
}

}  // namespace

CommandRegistration::CommandRegistration(const char* name, const char* usage, CommandFn fn) {
  Registry()[name] = Command{usage, fn};
}

const std::map<std::string, Command>& Commands() { return Registry(); }

// An empty name passes, as for an option not given.
bool IsUtf8FileName(const std::string& name) { return util::Utf16ToUtf8(util::Utf8ToUtf16(name)) == name; }

}  // namespace jgtool
