// The entry point on POSIX systems: the arguments are UTF-8 already.
#include "platform/Entry.h"

int main(int argc, char** argv) { return ProgramMain(argc, argv); }
