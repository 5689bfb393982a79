#include "dosproc.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "dosfile.h"
#include "host.h"

namespace {

bool endsWithExe(const std::string& aName) {
    return aName.size() > 4 && strcasecmp(aName.c_str() + aName.size() - 4, ".exe") == 0;
}

bool runnable(const std::string& aPath) {
    struct stat st;
    return stat(aPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(aPath.c_str(), X_OK) == 0;
}

// The full name of a path relative to the current folder.
std::string absolute(const std::string& aPath) {
    char folder[PATH_MAX];
    if (aPath[0] == '/' || !getcwd(folder, sizeof folder)) return aPath;
    return std::string(folder) + "/" + aPath;
}

// Looks for the program in one place (the DOS name prefixed by aFolder):
// the name as written first, then the host program that a DOS program name
// stands for, without its ".exe".
bool findAt(const std::string& aFolder, const std::string& aName, std::string& aFound) {
    std::string names[2] = {aName, endsWithExe(aName) ? aName.substr(0, aName.size() - 4) : ""};
    for (const std::string& name : names) {
        if (name.empty()) continue;
        std::string path = hostpath((aFolder + name).c_str());
        if (runnable(path)) {
            aFound = absolute(path);
            return true;
        }
    }
    return false;
}

}  // namespace

const char* searchpath(const char* aName) {
    static std::string found;
    std::string program(aName);
    // A host that cannot start programs has none to find.
    if (program.empty() || !machine::host().runsPrograms()) return nullptr;
    // A name with a folder in it is looked for only there.
    if (program.find_first_of("/\\") != std::string::npos)
        return findAt("", program, found) ? found.c_str() : nullptr;
    if (findAt("", program, found)) return found.c_str();
    // An empty entry of PATH would be the current folder again: nothing new.
    const char* path = std::getenv("PATH");
    std::string entries = path ? path : "";
    size_t start = 0;
    while (start < entries.size()) {
        size_t end = entries.find(':', start);
        if (end == std::string::npos) end = entries.size();
        std::string folder = entries.substr(start, end - start);
        start = end + 1;
        if (folder.empty()) continue;
        if (folder.back() != '/') folder += '/';
        if (findAt(folder, program, found)) return found.c_str();
    }
    return nullptr;
}

int runprogram(const char* aName) {
    const char* found = searchpath(aName);
    if (!found) return -1;
    std::string path(found);
    // The program sees itself called by its plain name, as the DOS shell
    // would have started it.
    std::string program(aName);
    size_t slash = program.find_last_of("/\\");
    if (slash != std::string::npos) program.erase(0, slash + 1);
    if (endsWithExe(program)) program.resize(program.size() - 4);
    char* argv[] = {&program[0], nullptr};

    return machine::host().runProgram(path.c_str(), argv);
}
