// How DOSBox is told to run one DOS program: the same for each of its
// builds (DOSBox, DOSBox Staging, DOSBox-X) on every system.
#pragma once
#include <string>
#include <vector>

namespace programfiles {

// The arguments after DOSBox's own name that run the DOS program at the
// full host path aProgram with the host folder aFolder as drive C:, the
// current drive, and end DOSBox when the program ends. Empty when DOSBox
// cannot be told these folders: its command lines quote a folder's name,
// so a name with a double quote in it would be read as commands.
std::vector<std::string> dosboxArguments(const std::string& aProgram, const std::string& aFolder);

// Whether DOSBox can run the program at aProgram by its file name: DOS
// runs a program only by a name that ends in .exe or .com.
bool dosboxRunsName(const std::string& aProgram);

}  // namespace programfiles
