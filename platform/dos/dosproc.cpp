// The program search and start, alike on every system; what a program file
// is on each system comes from programfiles.h.
#include "dosproc.h"

#include <string>
#include <vector>

#include "dosbox.h"
#include "dosnote.h"
#include "host.h"
#include "programfiles.h"

namespace {

using programfiles::ProgramKind;

// What runs the programs of a kind that the system does not start itself,
// and what the user installs to have it.
struct Emulator {
    ProgramKind kind;
    const char* kindName;
    std::vector<std::string> names;  // in the order looked for
    const char* package;
};

const Emulator emulators[] = {
    // DOSBox Staging's program is called dosbox too.
    {ProgramKind::Dos, "DOS", {"dosbox", "dosbox-x"}, "dosbox"},
    {ProgramKind::Windows, "Windows", {"wine"}, "wine"},
};

// How a program found is started: the file run and its arguments, the
// first the name it is called by; or why it cannot be run here.
struct Start {
    std::string file;
    std::vector<std::string> argv;
    std::string why;
};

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

// The emulator for a kind in the first of aFolders that holds one, or empty.
std::string emulatorIn(const std::vector<std::string>& aFolders, const Emulator& aEmulator) {
    for (const std::string& folder : aFolders)
        for (const std::string& name : aEmulator.names)
            for (const std::string& file : programfiles::fileNames(name)) {
                const std::string found = programfiles::programIn(folder, file, true);
                if (!found.empty()) return found;
            }
    return "";
}

// The emulator found for a kind: the one that came with the launcher, then
// by the program search, then in the folders it is usually installed in;
// empty when there is none.
std::string emulatorFile(const Emulator& aEmulator) {
    const std::string own = programfiles::ownEmulatorFolder();
    if (!own.empty()) {
        const std::string found = emulatorIn({own}, aEmulator);
        if (!found.empty()) return found;
    }
    for (const std::string& name : aEmulator.names) {
        const std::string found = search(name);
        if (!found.empty()) return found;
    }
    return emulatorIn(programfiles::emulatorFolders(), aEmulator);
}

// The program sees itself called by its plain name, as the DOS shell
// would have started it.
std::string plainName(std::string aName) {
    const size_t folder = aName.find_last_of(programfiles::folderMarks);
    if (folder != std::string::npos) aName.erase(0, folder + 1);
    return programfiles::calledAs(aName);
}

Start startOf(const std::string& aPath, const std::string& aName) {
    const ProgramKind kind = programfiles::programKind(aPath);
    // Either would leave DOSBox waiting at its prompt, or fail with nothing said.
    if (kind == ProgramKind::Unreadable) return {"", {}, aName + " is there, but it may not be read"};
    if (kind == ProgramKind::CutShort) return {"", {}, aName + " begins like a DOS program but is not a whole one"};
    if (programfiles::runsItself(kind)) return {aPath, {plainName(aName)}, ""};
    const Emulator* emulator = emulators;
    while (emulator->kind != kind) ++emulator;
    const std::string what = aName + " is a " + emulator->kindName + " program";
    Start start{emulatorFile(*emulator), {}, ""};
    if (start.file.empty()) return {"", {}, what + ": " + programfiles::howToGet(emulator->package) + " to run it"};
    start.argv.push_back(plainName(start.file));
    if (kind == ProgramKind::Windows) {
        start.argv.push_back(aPath);
        return start;
    }
    if (!programfiles::dosboxRunsName(aPath))
        return {"", {}, plainName(aPath) + " is a DOS program: DOSBox runs it only by a name ending in .exe or .com"};
    const std::string folder = programfiles::currentFolder();
    if (folder.empty()) return {"", {}, what + ": the current folder is gone"};
    const programfiles::DosboxStart dosbox = programfiles::dosboxArguments(aPath, folder);
    if (!dosbox.why.empty()) return {"", {}, what + ": " + dosbox.why};
    start.argv.insert(start.argv.end(), dosbox.arguments.begin(), dosbox.arguments.end());
    return start;
}

// The program found for aName, with how it starts here; path empty when
// none was found.
struct Found {
    std::string path;
    Start start;
};

Found find(const std::string& aName) {
    // A host that cannot start programs has none to find.
    if (aName.empty() || !machine::host().runsPrograms()) return {};
    Found found{search(aName), {}};
    if (!found.path.empty()) found.start = startOf(found.path, aName);
    return found;
}

}  // namespace

const char* searchpath(const char* aName) {
    static std::string path;
    const Found found = find(aName);
    if (found.path.empty() || !found.start.why.empty()) return nullptr;
    path = found.path;
    return path.c_str();
}

// Named as this system looked for it ("tarmaq" where programs have no
// ".exe", "tarmaq.exe" on Windows); a program found that cannot be run here
// by its own name, with what it would take.
void notfound(const char* aName) {
    const std::string why = find(aName).start.why;
    dosnote((why.empty() ? programfiles::calledAs(aName) + " not found" : why).c_str());
}

int runprogram(const char* aName) {
    Found found = find(aName);
    if (found.path.empty() || !found.start.why.empty()) return -1;
    std::vector<char*> argv;
    for (std::string& argument : found.start.argv) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    return machine::host().runProgram(found.start.file.c_str(), argv.data());
}
