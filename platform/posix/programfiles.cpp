// Program files on POSIX systems: any file that may be executed, whatever
// its name; a DOS name's ".exe" stands for the program without it. A DOS or
// Windows program is one by its header, executable or not: the emulator
// that runs it only reads it.
#include "programfiles.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "dosfile.h"

namespace {

bool endsWithExe(const std::string& aName) {
    return aName.size() > 4 && strcasecmp(aName.c_str() + aName.size() - 4, ".exe") == 0;
}

bool runnable(const std::string& aPath) {
    struct stat st;
    if (stat(aPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (access(aPath.c_str(), X_OK) == 0) return true;
    return endsWithExe(aPath) && programfiles::programKind(aPath) != programfiles::ProgramKind::Native;
}

// The full name of a path relative to the current folder.
std::string absolute(const std::string& aPath) {
    const std::string folder = programfiles::currentFolder();
    if (aPath[0] == '/' || folder.empty()) return aPath;
    return folder + "/" + aPath;
}

}  // namespace

namespace programfiles {

const char folderMarks[] = "/\\";
const char pathSeparator = ':';
const char nullDevice[] = "/dev/null";

std::string pathVariable() {
    const char* path = std::getenv("PATH");
    return path ? path : "";
}

// An empty entry would be the current folder again: nothing new.
std::string pathFolder(std::string aEntry) {
    while (aEntry.size() > 1 && aEntry.back() == '/') aEntry.pop_back();
    return aEntry;
}

std::string ownFolder() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return "";
    const std::string own(self, size_t(length));
    return own.substr(0, own.rfind('/'));
}

std::vector<std::string> fileNames(const std::string& aName) {
    std::vector<std::string> names{aName};
    if (endsWithExe(aName)) names.push_back(aName.substr(0, aName.size() - 4));
    return names;
}

std::string programIn(const std::string& aFolder, const std::string& aFile, bool aExact) {
    const std::string entry = aExact ? aFile : caseVariant(aFolder, aFile);
    if (entry.empty()) return "";
    const std::string path = aFolder.empty() ? entry : aFolder + "/" + entry;
    return runnable(path) ? absolute(path) : "";
}

std::string programAt(const std::string& aDosPath) {
    const std::string path = hostpath(aDosPath.c_str());
    return runnable(path) ? absolute(path) : "";
}

std::FILE* openProgram(const std::string& aPath) { return std::fopen(aPath.c_str(), "rb"); }

std::string currentFolder() {
    char folder[PATH_MAX];
    return getcwd(folder, sizeof folder) ? folder : "";
}

// Executable or not, a program of another system is the emulator's to run.
bool runsItself(ProgramKind aKind) { return aKind == ProgramKind::Native; }

// DOSBox comes from the system's own packages.
std::string ownEmulatorFolder() { return ""; }

std::vector<std::string> emulatorFolders() { return {}; }

std::string howToGet(const std::string& aPackage) { return "install " + aPackage; }

std::string calledAs(std::string aName) {
    if (endsWithExe(aName)) aName.resize(aName.size() - 4);
    return aName;
}

}  // namespace programfiles
