// Program files on Windows: a program's file ends in ".exe", PATH is
// separated by semicolons, and the file systems match names without regard
// to case already. 64-bit Windows runs no DOS program: DOSBox does, from
// where its installers put it.
#include "programfiles.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "devicename.h"
#include "dosfile.h"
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

std::string programFile(const std::string& aPath) { return runnable(aPath) ? fullName(aPath) : ""; }

std::string environment(const wchar_t* aName) {
    const wchar_t* value = _wgetenv(aName);
    return value ? machine::utf8Name(value) : "";
}

// The folders in aRoot whose names begin with aStart, the highest version
// first.
std::vector<std::string> foldersStarting(const std::string& aRoot, const std::string& aStart) {
    std::vector<std::string> folders;
    if (aRoot.empty()) return folders;
    WIN32_FIND_DATAW entry;
    const HANDLE find = FindFirstFileW(machine::wideName(aRoot + "\\" + aStart + "*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return folders;
    do
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            folders.push_back(aRoot + "\\" + machine::utf8Name(entry.cFileName));
    while (FindNextFileW(find, &entry));
    FindClose(find);
    std::sort(folders.rbegin(), folders.rend());
    return folders;
}

}  // namespace

namespace programfiles {

const char folderMarks[] = "/\\:";
const char pathSeparator = ';';
const char nullDevice[] = "NUL";

std::string pathVariable() { return environment(L"PATH"); }

std::string pathFolder(std::string aEntry) {
    // Windows lets PATH quote a folder with a semicolon in it.
    if (aEntry.size() >= 2 && aEntry.front() == '"' && aEntry.back() == '"') aEntry = aEntry.substr(1, aEntry.size() - 2);
    while (aEntry.size() > 1 && (aEntry.back() == '\\' || aEntry.back() == '/')) aEntry.pop_back();
    return aEntry;
}

std::string ownFolder() {
    const std::string own = ownProgramFile();
    return own.empty() ? "" : own.substr(0, own.find_last_of("\\/"));
}

// The name as written, then, where it has no ".exe", the name with it, as
// the DOS shell would have looked.
std::vector<std::string> fileNames(const std::string& aName) {
    std::vector<std::string> names{aName};
    if (!endsWithExe(aName)) names.push_back(aName + ".exe");
    return names;
}

std::string programIn(const std::string& aFolder, const std::string& aFile, bool aExact) {
    if (!aExact) return "";
    return programFile(aFolder.empty() ? aFile : aFolder + "\\" + aFile);
}

std::string programAt(const std::string& aDosPath) { return programFile(hostpath(aDosPath.c_str())); }

std::FILE* openProgram(const std::string& aPath) {
    if (machine::hasDeviceName(aPath)) return nullptr;
    return _wfopen(machine::wideName(aPath).c_str(), L"rb");
}

// The full name of "." is the folder's, given back as it was when it
// cannot be told.
std::string currentFolder() {
    const std::string folder = fullName(".");
    return folder == "." ? "" : folder;
}

bool runsItself(ProgramKind aKind) { return aKind != ProgramKind::Dos; }

// The zip brings its own DOSBox in dosbox\ beside the launcher.
std::string ownEmulatorFolder() {
    const std::string own = ownFolder();
    return own.empty() ? "" : own + "\\dosbox";
}

// DOSBox Staging's and DOSBox-X's installers' folders, then each version
// of DOSBox's own ("DOSBox-0.74-3"), which is a 32-bit program.
std::vector<std::string> emulatorFolders() {
    const std::string programs = environment(L"ProgramFiles");
    const std::string programs32 = environment(L"ProgramFiles(x86)");
    std::vector<std::string> folders;
    if (!programs.empty()) folders.insert(folders.end(), {programs + "\\DOSBox Staging", programs + "\\DOSBox-X"});
    const std::string drive = environment(L"SystemDrive");
    if (!drive.empty()) folders.push_back(drive + "\\DOSBox-X");
    for (const std::string& root : {programs32, programs}) {
        const std::vector<std::string> versions = foldersStarting(root, "DOSBox-0");
        folders.insert(folders.end(), versions.begin(), versions.end());
    }
    return folders;
}

// Windows has no package manager that every user has: the note says where
// DOSBox comes from.
std::string howToGet(const std::string& aPackage) {
    if (aPackage == "dosbox") return "install DOSBox, from https://www.dosbox.com";
    return "install " + aPackage;
}

std::string calledAs(std::string aName) { return aName; }

}  // namespace programfiles
