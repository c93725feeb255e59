// Registers "jgtool preview"; the command itself is in Preview.cpp.
#include "tools/Commands.h"
#include "tools/Preview.h"

namespace {
const jgtool::CommandRegistration reg("preview", "preview COMMANDS [--base HOSTFILE] -o OUT.svg [--png OUT.png]",
                                      &jgtool::preview::RunPreview);
}  // namespace
