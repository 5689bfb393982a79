#include "dosproc.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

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

// The host programs a DOS program name stands for: the name as written
// first, then, for a name ending in ".exe", the name without it.
std::vector<std::string> programNames(const std::string& aName) {
    std::vector<std::string> names{aName};
    if (endsWithExe(aName)) names.push_back(aName.substr(0, aName.size() - 4));
    return names;
}

// Looks for the program in the host folder aFolder ("" for the current
// one), taken as written: with aExact the names exactly, otherwise names
// that equal them but for case.
bool findIn(const std::string& aFolder, const std::string& aName, bool aExact, std::string& aFound) {
    for (const std::string& name : programNames(aName)) {
        std::string entry = aExact ? name : caseVariant(aFolder, name);
        if (entry.empty()) continue;
        std::string path = aFolder.empty() ? entry : aFolder + "/" + entry;
        if (runnable(path)) {
            aFound = absolute(path);
            return true;
        }
    }
    return false;
}

// A name with a folder in it is a DOS path, looked for only there.
bool findAtDosPath(const std::string& aName, std::string& aFound) {
    for (const std::string& name : programNames(aName)) {
        std::string path = hostpath(name.c_str());
        if (runnable(path)) {
            aFound = absolute(path);
            return true;
        }
    }
    return false;
}

// The folders searched, in order: the current one, each entry of PATH as
// written, and the folder of the running program itself, so that an
// installed launcher finds the editor beside it. An empty entry of PATH
// would be the current folder again: nothing new.
std::vector<std::string> searchFolders() {
    std::vector<std::string> folders{""};
    const char* path = std::getenv("PATH");
    std::string entries = path ? path : "";
    size_t start = 0;
    while (start < entries.size()) {
        size_t end = entries.find(':', start);
        if (end == std::string::npos) end = entries.size();
        std::string folder = entries.substr(start, end - start);
        start = end + 1;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        if (!folder.empty()) folders.push_back(folder);
    }
    char self[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        std::string own(self, size_t(length));
        folders.push_back(own.substr(0, own.rfind('/')));
    }
    return folders;
}

}  // namespace

const char* searchpath(const char* aName) {
    static std::string found;
    std::string program(aName);
    // A host that cannot start programs has none to find.
    if (program.empty() || !machine::host().runsPrograms()) return nullptr;
    if (program.find_first_of("/\\") != std::string::npos)
        return findAtDosPath(program, found) ? found.c_str() : nullptr;
    // The name as written wins over a name that differs from it in case
    // only, wherever on the way that one lies.
    const std::vector<std::string> folders = searchFolders();
    for (bool exact : {true, false})
        for (const std::string& folder : folders)
            if (findIn(folder, program, exact, found)) return found.c_str();
    return nullptr;
}

void notfound(const char* aName) { machine::host().note((std::string(aName) + " not found").c_str()); }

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
