// What a program answers on its command line. The programs take no
// arguments; asked for help or their version they answer and end without
// opening a window.
#pragma once

// Answers -1 when the program is to run: no arguments. Otherwise prints,
// and answers the exit status: 0 for "--help" (aUsage and the keys every
// program has, on the standard output) and "--version" (aName and the
// version), 2 for anything else (the argument not understood named, then
// the same help, on the standard error).
int answerCommandLine(int argc, char* argv[], const char* aName, const char* aUsage);
