// File names the DOS way ("tarmaq\car00.car") on the host's file system.
#pragma once
#include <cstdio>
#include <string>

// The host path a DOS name stands for: backslashes become separators, and a
// component that does not exist as written is matched without regard to
// case, as DOS would. Nothing is opened or created.
std::string hostpath(const char* dosName);

// The entry of the host folder aFolder ("" for the current one) whose name
// equals aName but for case, the first in byte order if there are several;
// empty when there is none. POSIX systems only: Windows' file systems match
// names without regard to case already.
std::string caseVariant(const std::string& aFolder, const std::string& aName);

// fopen on the host path of a DOS name.
std::FILE* dosfopen(const char* dosName, const char* mode);

// The DOS name a program writes for a host path: separators become
// backslashes and UTF-8 letters code page 437. Empty when the path holds
// what a DOS name cannot carry: a character code page 437 lacks, a control
// character, a backslash of its own.
std::string dosname(const std::string& aHostPath);

// mkdir on the host path of a DOS name, as far as the user's umask lets
// the folder be open to all: 0 when made, else -1 with errno set.
int dosmkdir(const char* dosName);

// The folder of the user's own that keeps what a program could not save
// before it had to end (the system's place for a program's state: on
// POSIX systems $XDG_STATE_HOME, else ~/.local/state, on Windows
// %LOCALAPPDATA%), with the program's folder aProgram below it; with
// aMake made where missing. Empty when there is none.
std::string keptfolder(const char* aProgram, bool aMake);

// Makes the user's home folder (HOME, else the one the system keeps for
// the user) the current folder. False when there is none, aFolder empty,
// or when it cannot be entered, aFolder the folder; the reason in aReason.
bool enterhome(std::string& aFolder, std::string& aReason);
