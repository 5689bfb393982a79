// How DOSBox is told to run one DOS program: the same for each of its
// builds (DOSBox, DOSBox Staging, DOSBox-X) on every system.
#pragma once
#include <string>
#include <vector>

namespace programfiles {

// What DOSBox is given to run one program, or why it cannot be.
struct DosboxStart {
    std::vector<std::string> arguments;  // after DOSBox's own name
    std::string why;                     // empty when the arguments run it
};

// The arguments that run the DOS program at the full host path aProgram
// with the current folder, whose full name is aFolder, as drive C:, the
// current drive, and end DOSBox when the program ends. DOSBox reads each of
// its commands as a line of a batch file, so no name reaches it that could
// say more than "mount this folder, run this program": the current folder
// is mounted without its name, a program's folder elsewhere only by a name
// that DOSBox takes as it is written. After the mounts no more can be made.
DosboxStart dosboxArguments(const std::string& aProgram, const std::string& aFolder);

// Whether DOSBox can run the program at aProgram by its file name: DOS
// runs a program only by a name that ends in .exe or .com.
bool dosboxRunsName(const std::string& aProgram);

}  // namespace programfiles
