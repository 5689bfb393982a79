// The running program's own file on Windows.
#pragma once
#include <string>

// Its file name without folder or ".exe", for messages, under the name the
// GNU C library gives it on the other hosts.
extern const char* program_invocation_short_name;

// Its whole name ("" when the system does not tell it).
std::string ownProgramFile();

// Whether a file name ends in ".exe", in any case.
bool endsWithExe(const std::string& aName);
