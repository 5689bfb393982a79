// Program files on Windows: a program's file ends in ".exe", PATH is
// separated by semicolons, and the file systems match names without regard
// to case already.
#include "programfiles.h"

#include <windows.h>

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

}  // namespace

namespace programfiles {

const char folderMarks[] = "/\\:";
const char pathSeparator = ';';

std::string pathVariable() {
    const wchar_t* path = _wgetenv(L"PATH");
    return path ? machine::utf8Name(path) : "";
}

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

std::string calledAs(std::string aName) { return aName; }

}  // namespace programfiles
