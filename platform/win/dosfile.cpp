// DOS names on Windows: the backslash and the drive letters are at home
// here, and the file systems match names without regard to case already.
#include "dosfile.h"

#include <direct.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "codepage.h"
#include "devicename.h"
#include "widename.h"

std::string hostpath(const char* dosName) {
    // The programs' names are code page 437; the machine layer's are UTF-8,
    // which becomes UTF-16 where a file is opened.
    std::string path = machine::utf8FromCp437(dosName);
    for (char& c : path)
        if (c == '/') c = '\\';
    // A device is never opened in place of a file: the name stands for
    // nothing, and every open of it fails.
    if (machine::hasDeviceName(path)) return "";
    return path;
}

std::FILE* dosfopen(const char* dosName, const char* mode) {
    const std::string path = hostpath(dosName);
    if (path.empty()) return nullptr;
    return _wfopen(machine::wideName(path).c_str(), machine::wideName(mode).c_str());
}

// Either separator is at home here and becomes the DOS one.
std::string dosname(const std::string& aHostPath) {
    std::string name = machine::cp437NameFromUtf8(aHostPath);
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

int dosmkdir(const char* dosName) {
    const std::string path = hostpath(dosName);
    if (path.empty()) {
        errno = EINVAL;
        return -1;
    }
    return _wmkdir(machine::wideName(path).c_str());
}

std::string keptfolder(const char* aProgram, bool aMake) {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (!local || !*local) return "";
    const std::string folder = machine::utf8Name(local) + "\\" + aProgram;
    if (!aMake) return folder;
    _wmkdir(machine::wideName(folder).c_str());
    const DWORD attributes = GetFileAttributesW(machine::wideName(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? folder : "";
}

// The user's folder is USERPROFILE on Windows; HOME where a user set one.
bool enterhome(std::string& aFolder, std::string& aReason) {
    const wchar_t* home = _wgetenv(L"HOME");
    if (!home || !*home) home = _wgetenv(L"USERPROFILE");
    aFolder = home ? machine::utf8Name(home) : "";
    if (aFolder.empty()) {
        aReason = "there is no home folder (neither HOME nor USERPROFILE is set)";
        return false;
    }
    if (!SetCurrentDirectoryW(home)) {
        aReason = "no such folder, or no right to enter it";
        return false;
    }
    return true;
}
