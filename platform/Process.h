// The running executable's path and its command-line arguments; running
// other programs and child processes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Records argc/argv; called once from main.
void SetCommandLine(int argc, char** argv);

// The arguments after the program name, as given.
const std::vector<std::u16string>& CommandLineArgs();

// Full path of the running executable.
std::u16string ExecutablePath();

struct ProgramResult {
  bool started = false;     // the program could be started at all
  int exit_code = -1;       // its exit status (-1 when it did not exit normally)
  std::string out;          // what it wrote to standard output
  std::string err;          // what it wrote to standard error
};

// Runs a program with the given arguments (argv[0] is the program, looked up
// in PATH when it holds no '/'; no shell is involved, so no argument is ever
// interpreted), in working folder cwd (empty: the current one), with standard
// input empty, and waits for it. started is false when the program or the
// folder cannot be found or run.
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& cwd = {});

// Runs fn in a child process whose files may grow to at most max_file_bytes
// (writes beyond fail instead of killing the child) and returns fn's result,
// or -1 when the child did not end normally. fn's result passes as an exit
// status, so only 0 to 255 come back unchanged; an exception from fn gives
// 127. Lets tests make a write fail part-way even when they run as root.
int RunChildWithFileSizeLimit(std::uint64_t max_file_bytes, const std::function<int()>& fn);

}  // namespace platform
