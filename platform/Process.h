// The running executable's path and its command-line arguments.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Records argc/argv; called once from main.
void SetCommandLine(int argc, char** argv);

// The arguments after the program name, as given.
const std::vector<std::u16string>& CommandLineArgs();

// Full path of the running executable.
std::u16string ExecutablePath();

}  // namespace platform
