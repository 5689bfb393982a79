// What a program file is, told by its first bytes as the loaders of DOS
// and Windows tell it, whatever the system it lies on.
#pragma once
#include <string>

namespace programfiles {

enum class ProgramKind {
    Native,      // anything without an "MZ" header: the system's own
    Dos,         // a whole MZ header, the size it states within the file,
                 // and no "PE" header where it points
    Windows,     // "MZ" and a "PE" header where it points
    CutShort,    // begins with "MZ", but its header is not whole or states
                 // more than the file holds: DOS would not load it
    Unreadable,  // cannot be read, so what it is cannot be told
};

// The kind of the file at the host path aPath.
ProgramKind programKind(const std::string& aPath);

}  // namespace programfiles
