// Compiled into every Windows executable of the project (cmake/windows.cmake):
// standard input, output and error carry bytes as they are, as on POSIX
// systems. The C runtime starts them in text mode, which writes each "\n"
// as "\r\n" (so the "\r\n" of host files written to standard output would
// arrive as "\r\r\n") and takes a Ctrl+Z byte on input for the end.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

struct BinaryStdio {
  BinaryStdio() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
  }
};

// Set before main runs, and before anything is written.
const BinaryStdio binary_stdio;

}  // namespace
