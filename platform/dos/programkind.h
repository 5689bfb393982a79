// What a program file is, told by its first bytes as the loaders of DOS
// and Windows tell it, whatever the system it lies on.
#pragma once
#include <string>

namespace programfiles {

enum class ProgramKind {
    Native,   // anything without an "MZ" header: the system's own
    Dos,      // "MZ" with no "PE" header where the MZ header points
    Windows,  // "MZ" and a "PE" header where it points
};

// The kind of the file at the host path aPath; Native when it cannot be
// read.
ProgramKind programKind(const std::string& aPath);

}  // namespace programfiles
