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
// empty when there is none.
std::string caseVariant(const std::string& aFolder, const std::string& aName);

// fopen on the host path of a DOS name.
std::FILE* dosfopen(const char* dosName, const char* mode);
