// The program search and start, alike on every system; what a program file
// is on each system comes from programfiles.h.
#include "dosproc.h"

#include <string>
#include <vector>

#include "dosnote.h"
#include "host.h"
#include "programfiles.h"

namespace {

// The folders searched, in order: the current one, each entry of PATH,
// and the folder of the running program itself, so that an installed
// launcher finds the editor beside it.
std::vector<std::string> searchFolders() {
    std::vector<std::string> folders{""};
    const std::string entries = programfiles::pathVariable();
    size_t start = 0;
    while (start < entries.size()) {
        size_t end = entries.find(programfiles::pathSeparator, start);
        if (end == std::string::npos) end = entries.size();
        const std::string folder = programfiles::pathFolder(entries.substr(start, end - start));
        start = end + 1;
        if (!folder.empty()) folders.push_back(folder);
    }
    const std::string own = programfiles::ownFolder();
    if (!own.empty()) folders.push_back(own);
    return folders;
}

std::string search(const std::string& aName) {
    const std::vector<std::string> files = programfiles::fileNames(aName);
    if (aName.find_first_of(programfiles::folderMarks) != std::string::npos) {
        for (const std::string& file : files) {
            const std::string found = programfiles::programAt(file);
            if (!found.empty()) return found;
        }
        return "";
    }
    // The name as written wins over a name that differs from it in case
    // only, wherever on the way that one lies.
    const std::vector<std::string> folders = searchFolders();
    for (bool exact : {true, false})
        for (const std::string& folder : folders)
            for (const std::string& file : files) {
                const std::string found = programfiles::programIn(folder, file, exact);
                if (!found.empty()) return found;
            }
    return "";
}

}  // namespace

const char* searchpath(const char* aName) {
    static std::string found;
    const std::string program(aName);
    // A host that cannot start programs has none to find.
    if (program.empty() || !machine::host().runsPrograms()) return nullptr;
    found = search(program);
    return found.empty() ? nullptr : found.c_str();
}

// Named as this system looked for it: "tarmaq" where programs have no
// ".exe", "tarmaq.exe" on Windows.
void notfound(const char* aName) { dosnote((programfiles::calledAs(aName) + " not found").c_str()); }

int runprogram(const char* aName) {
    const char* found = searchpath(aName);
    if (!found) return -1;
    const std::string path(found);
    // The program sees itself called by its plain name, as the DOS shell
    // would have started it.
    std::string program(aName);
    const size_t folder = program.find_last_of(programfiles::folderMarks);
    if (folder != std::string::npos) program.erase(0, folder + 1);
    program = programfiles::calledAs(program);
    char* argv[] = {&program[0], nullptr};
    return machine::host().runProgram(path.c_str(), argv);
}
