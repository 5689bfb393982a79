// Finding and starting programs on Windows, where a program's file ends in
// ".exe" and PATH is separated by semicolons.
#include "dosproc.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dosfile.h"
#include "host.h"
#include "programname.h"
#include "widename.h"

namespace {

bool runnable(const std::string& aPath) {
    if (aPath.empty() || machine::hasDeviceName(aPath)) return false;
    const DWORD attributes = GetFileAttributesW(machine::wideName(aPath).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string fullName(const std::string& aPath) {
    const std::wstring wide = machine::wideName(aPath);
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(wide.c_str(), DWORD(full.size()), &full[0], nullptr);
    if (length >= full.size()) {
        full.resize(length);
        length = GetFullPathNameW(wide.c_str(), DWORD(full.size()), &full[0], nullptr);
    }
    if (length == 0 || length >= full.size()) return aPath;
    full.resize(length);
    return machine::utf8Name(full);
}

// The files a program name stands for: the name as written, then, where it
// has no ".exe", the name with it, as the DOS shell would have looked.
std::vector<std::string> programNames(const std::string& aName) {
    std::vector<std::string> names{aName};
    if (!endsWithExe(aName)) names.push_back(aName + ".exe");
    return names;
}

bool findAt(const std::string& aFolder, const std::string& aName, std::string& aFound) {
    for (const std::string& name : programNames(aName)) {
        const std::string path = aFolder.empty() ? name : aFolder + "\\" + name;
        if (runnable(path)) {
            aFound = fullName(path);
            return true;
        }
    }
    return false;
}

// The current folder, each entry of PATH, and the folder of the running
// program itself, so that the launcher finds the editor beside it.
std::vector<std::string> searchFolders() {
    std::vector<std::string> folders{""};
    const wchar_t* path = _wgetenv(L"PATH");
    const std::string entries = path ? machine::utf8Name(path) : "";
    size_t start = 0;
    while (start < entries.size()) {
        size_t end = entries.find(';', start);
        if (end == std::string::npos) end = entries.size();
        std::string folder = entries.substr(start, end - start);
        start = end + 1;
        // Windows lets PATH quote a folder with a semicolon in it.
        if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') folder = folder.substr(1, folder.size() - 2);
        while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
        if (!folder.empty()) folders.push_back(folder);
    }
    const std::string own = ownProgramFile();
    if (!own.empty()) folders.push_back(own.substr(0, own.find_last_of("\\/")));
    return folders;
}

}  // namespace

const char* searchpath(const char* aName) {
    static std::string found;
    const std::string program(aName);
    if (program.empty() || !machine::host().runsPrograms()) return nullptr;
    if (program.find_first_of("/\\:") != std::string::npos) {
        const std::string path = hostpath(program.c_str());
        if (path.empty()) return nullptr;
        return findAt("", path, found) ? found.c_str() : nullptr;
    }
    for (const std::string& folder : searchFolders())
        if (findAt(folder, program, found)) return found.c_str();
    return nullptr;
}

void notfound(const char* aName) { machine::host().note((std::string(aName) + " not found").c_str()); }

int runprogram(const char* aName) {
    const char* found = searchpath(aName);
    if (!found) return -1;
    const std::string path(found);
    // The program sees itself called by its plain name, as the DOS shell
    // would have started it.
    std::string program(aName);
    const size_t slash = program.find_last_of("/\\:");
    if (slash != std::string::npos) program.erase(0, slash + 1);
    char* argv[] = {&program[0], nullptr};
    return machine::host().runProgram(path.c_str(), argv);
}
