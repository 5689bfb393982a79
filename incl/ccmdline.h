// What a program answers on its command line. Asked for help or their
// version, the programs answer and end without opening a window. "--home"
// is for a start from the desktop's menu, where the current folder is
// anyone's guess: the program works in the user's home folder, with the
// folder tarmaq that its car files go to made there if it is missing.
#pragma once
#include <string>

// Answers -1 when the program is to run, after "--home" did its part (1 when
// it could not, the reason on the standard error). Otherwise prints, and
// answers the exit status: 0 for "--help" (aUsage and the keys and options
// every program has, on the standard output) and "--version" (aName and
// the version), 2 for anything else (the argument not understood named,
// then the same help, on the standard error).
// A program that takes one file passes aFile, which gets the path named,
// made absolute first where "--home" changes the folder, or stays empty.
int answerCommandLine(int argc, char* argv[], const char* aName, const char* aUsage,
                      std::string* aFile = nullptr);
