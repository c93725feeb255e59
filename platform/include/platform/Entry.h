// The programs' own entry function, called by the system's entry point.
//
// Contract (every implementation): each executable that links vemora_entry
// defines ProgramMain; the entry point calls it with the program's
// arguments, argv[0] first, each as UTF-8 text, and returns what it returns
// as the exit status. Nothing else happens before it: the program prepares
// the process itself (platform/Process.h).
//
// Notes: POSIX passes main's argv as it is (the bytes of UTF-8 names).
// Windows enters at wmain, so the arguments come from the wide command line
// and reach the program whole, whatever the ANSI code page can hold.
#pragma once

int ProgramMain(int argc, char** argv);
