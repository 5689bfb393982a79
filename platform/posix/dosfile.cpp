/*
 * Translates between the programs' DOS names and host paths, and finds the user's folders.
 * hostpath does the main work: it resolves a name part by part against the disk, calling
 * caseVariant where the exact spelling is absent; dosfopen and dosmkdir go through it, and dosname
 * goes the other way. keptfolder and enterhome both rely on userHome, though keptfolder asks
 * XDG_STATE_HOME first.
 */
#include "dosfile.h"

#include <dirent.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "codepage.h"

namespace {

// lstat does not follow links, so a link that leads nowhere still counts as present and keeps its
// spelling.
bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string caseVariant(const std::string& aFolder, const std::string& aName) {
    DIR* dir = opendir(aFolder.empty() ? "." : aFolder.c_str());
    if (!dir) return "";
    std::string best;
    while (const dirent* entry = readdir(dir)) {
        // readdir promises no order; taking the smallest name in byte order makes the choice
        // repeatable: of car.dat and CAR.DAT, CAR.DAT wins.
        if (strcasecmp(entry->d_name, aName.c_str()) == 0 && (best.empty() || entry->d_name < best))
            best = entry->d_name;
    }
    closedir(dir);
    return best;
}

std::string hostpath(const char* dosName) {
    // The programs' names are code page 437; the host's are UTF-8.
    std::string name = machine::utf8FromCp437(dosName);
    std::string path;
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) path = "/";
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        std::string folder = path;
        std::string candidate = path + part;
        if (part != "." && part != ".." && !exists(candidate)) {
            // A part without a match keeps its spelling, so new files can be named: with only
            // /games on disk, \GAMES\New.dat becomes /games/New.dat.
            const std::string variant = caseVariant(folder, part);
            candidate = path + (variant.empty() ? part : variant);
        }
        path = candidate;
        if (end < name.size()) path += '/';
    }
    return path;
}

std::FILE* dosfopen(const char* dosName, const char* mode) {
    return std::fopen(hostpath(dosName).c_str(), mode);
}

std::string dosname(const std::string& aHostPath) {
    std::string name = machine::cp437NameFromUtf8(aHostPath);
    // Looked for in what the name reads as, where no other spelling of a
    // backslash can hide: one of its own would split the name.
    if (name.find('\\') != std::string::npos) return "";
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

int dosmkdir(const char* dosName) { return mkdir(hostpath(dosName).c_str(), 0777); }

namespace {

// The user's home: HOME, else the one the system keeps for the user.
const char* userHome() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : nullptr;
}

}  // namespace

std::string keptfolder(const char* aProgram, bool aMake) {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string folder;
    // A relative or empty XDG_STATE_HOME counts as unset.
    if (state && state[0] == '/') {
        folder = state;
    } else {
        const char* home = userHome();
        if (!home) return "";
        folder = std::string(home) + "/.local/state";
    }
    folder += std::string("/") + aProgram;
    if (!aMake) return folder;
    // Made as mkdir -p would, the program's own folder for its user alone.
    for (size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1))
        mkdir(folder.substr(0, at).c_str(), 0700);
    // Failures to make the parents were passed over, since this last mkdir decides. EEXIST may
    // also mean a plain file, hence the stat.
    struct stat made;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return "";
    return stat(folder.c_str(), &made) == 0 && S_ISDIR(made.st_mode) ? folder : "";
}

bool enterhome(std::string& aFolder, std::string& aReason) {
    const char* home = userHome();
    aFolder = home ? home : "";
    if (aFolder.empty()) {
        aReason = "there is no home folder (HOME is not set)";
        return false;
    }
    // aFolder is already set, so the caller can name the folder that could not be entered.
    if (chdir(home) != 0) {
        aReason = std::strerror(errno);
        return false;
    }
    return true;
}
