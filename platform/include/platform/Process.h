// The running executable's path and its command-line arguments; running
// other programs.
//
// Contract (every implementation): the program's own arguments and path are
// UTF-16 text. RunProgram takes the other program's arguments and folder as
// UTF-8 and gives back its output as the bytes it wrote.
//
// Notes: POSIX takes the arguments from main's argv as UTF-8 and finds the
// executable through /proc/self/exe; programs are started with posix_spawn.
// Windows gets the arguments from the wide command line (platform/Entry.h),
// the path from GetModuleFileNameW, and starts programs with CreateProcessW,
// quoting each argument so that the program's own parsing gives it back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Called first thing in main: puts the process into the state the program
// relies on. A failed write must come back as an error instead of ending the
// process part-way (POSIX: SIGXFSZ is ignored, so a file-size limit makes
// write() fail with EFBIG and the failure path runs); on Windows the system
// shows no error dialog of its own in front of the host.
void PrepareProcess();

// Tells the person at the screen something they should know (dialog mode
// only, while no dialog window is up to show it over; drawing mode answers
// the host through its file alone): standard error on POSIX, a message box
// without an owner on Windows, where a GUI program has no console.
void ShowUserMessage(std::u16string_view text);

// Records argc/argv; called once from main.
void SetCommandLine(int argc, char** argv);

// The arguments after the program name, as given.
const std::vector<std::u16string>& CommandLineArgs();

// Full path of the running executable; empty when the system cannot tell.
std::u16string ExecutablePath();

struct ProgramResult {
  bool started = false;     // the program could be started at all
  int exit_code = -1;       // its exit status (-1 when it did not exit normally)
  std::string out;          // what it wrote to standard output
  std::string err;          // what it wrote to standard error
};

// Runs a program with the given arguments (argv[0] is the program, looked up
// in PATH when it holds no separator; no shell is involved, so no argument is
// ever interpreted), in working folder cwd (empty: the current one), with
// standard input empty, and waits for it. Both outputs are collected
// together, so a program that fills one while the other is read cannot
// stall. started is false when the program or the folder cannot be found or
// run.
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& cwd = {});

}  // namespace platform
