#include "carfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dosfile.h"

namespace {

// Opens a file that must be a regular one. A named pipe or a terminal would
// hold the open or the first read until somebody wrote to it, so nothing
// waits here, and anything but a regular file is closed again at once.
// Answers the descriptor, blocking as usual, or -1.
int openRegular(const std::string& aPath, int aFlags, struct stat& aStat) {
    const int fd = open(aPath.c_str(), aFlags | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    if (fstat(fd, &aStat) != 0 || !S_ISREG(aStat.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Finds the file a save of aPath writes, and whether there is one yet.
// False when the path may not be written as a car file.
bool saveTarget(const std::string& aPath, std::string& aTarget, bool& aExists) {
    if (aPath.empty() || aPath.back() == '/') return false;
    aTarget = aPath;
    struct stat st;
    if (lstat(aPath.c_str(), &st) != 0) {
        aExists = false;
        return errno == ENOENT;
    }
    if (S_ISLNK(st.st_mode)) {
        // A link is written through, as opening it for writing did: the new
        // file replaces the one the link leads to, so the link keeps
        // sharing it. Replacing the link itself would quietly cut it off.
        // A link that leads nowhere is not followed into a new file.
        char* real = realpath(aPath.c_str(), nullptr);
        if (!real) return false;
        aTarget = real;
        std::free(real);
        if (stat(aTarget.c_str(), &st) != 0) return false;
    }
    aExists = true;
    // Folders and devices are no car files, and are not even opened.
    return S_ISREG(st.st_mode);
}

// Writes the cells into the file and closes it; false if any step failed.
bool writeCells(int aFd, const int* aCells) {
    std::FILE* file = fdopen(aFd, "w");
    if (!file) {
        close(aFd);
        return false;
    }
    bool good = std::fputs("CCar ", file) >= 0;
    for (int k = 0; good && k < CAR_CELLS; ++k) good = std::fprintf(file, "%d ", aCells[k]) > 0;
    good = good && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    return std::fclose(file) == 0 && good;
}

// A save's new file is ".NAME.XXXXXX" and this, a name of its own that no
// user file of the folder is likely to share.
const std::string newFileEnd = ".carsave";

bool isNewFileName(const std::string& aName) {
    return aName.size() > newFileEnd.size() + 1 && aName[0] == '.' &&
           aName.compare(aName.size() - newFileEnd.size(), newFileEnd.size(), newFileEnd) == 0;
}

// Removes what saves in aFolder left when they were killed before their new
// file took its place. A save holds a lock on its new file for as long as
// it lives, and the system drops the lock however the save ends; a new file
// that nobody holds is left over.
void removeLeftovers(const std::string& aFolder) {
    DIR* dir = opendir(aFolder.empty() ? "." : aFolder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isNewFileName(name)) continue;
        const std::string path = aFolder + name;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(path.c_str());
        close(fd);
    }
    closedir(dir);
}

// Writes the cells over the file's own content: it stays the same file,
// with its other names, owner and permissions, but a failure part way
// leaves it broken.
CarResult writeInPlace(int aFd, const int* aCells) {
    if (ftruncate(aFd, 0) != 0) {
        close(aFd);
        return CarResult::CantSave;
    }
    return writeCells(aFd, aCells) ? CarResult::Ok : CarResult::CantSave;
}

// How a save through a new file went. Unfit: the new file could not take
// the old one's place as the same file, and nothing was changed.
enum class Swap { Done, CantCreate, Unfit, Failed };

CarResult resultOf(Swap aSwap) {
    switch (aSwap) {
    case Swap::Done: return CarResult::Ok;
    case Swap::Failed: return CarResult::CantSave;
    default: return CarResult::CantOpen;
    }
}

// Writes the cells into a new file made from aTemp, a mkstemps pattern
// beside the target ending in newFileEnd, which takes the target's place once complete, so a
// failure part way (a full disk) never leaves a truncated car under the
// name. The new file gets the owner, group and permissions of aOld, the
// file it replaces, where there is one.
Swap swapIn(const std::string& aTarget, std::string aTemp, const struct stat* aOld, const int* aCells) {
    const int fd = mkstemps(&aTemp[0], int(newFileEnd.size()));
    if (fd < 0) return errno == EACCES ? Swap::Unfit : Swap::CantCreate;
    // Held until the new file has taken the name: it tells later saves
    // that this one is alive. Without locks, no save removes a file.
    flock(fd, LOCK_EX);
    mode_t mode;
    if (aOld) {
        // The owner goes first: a change of owner clears the set-id bits.
        struct stat made;
        if (fstat(fd, &made) != 0 || ((made.st_uid != aOld->st_uid || made.st_gid != aOld->st_gid) &&
                                      fchown(fd, aOld->st_uid, aOld->st_gid) != 0)) {
            unlink(aTemp.c_str());
            close(fd);
            return Swap::Unfit;
        }
        mode = aOld->st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0 || !writeCells(dup(fd), aCells) || std::rename(aTemp.c_str(), aTarget.c_str()) != 0) {
        unlink(aTemp.c_str());
        close(fd);
        return Swap::Failed;
    }
    close(fd);
    return Swap::Done;
}

// Skips white space as scanf does, and answers the character after it.
int skipSpace(std::FILE* aFile) {
    int c;
    do c = std::getc(aFile);
    while (c != EOF && std::isspace(c));
    return c;
}

// Whether the first word is exactly "CCar". Only as much of it is read as
// it takes to tell.
bool readHeader(std::FILE* aFile) {
    int c = skipSpace(aFile);
    for (const char* letter = "CCar"; *letter; ++letter, c = std::getc(aFile))
        if (c != *letter) return false;
    return c == EOF || std::isspace(c);
}

// Reads a number as "%d" did, one digit at a time, so that however many
// digits there are they take no memory. Its value is also the one "%d"
// gave: strtol's, which stops at the range of a long, cut down to an int.
// False where "%d" failed: at the end, or at anything but a number.
bool readNumber(std::FILE* aFile, int& aValue) {
    int c = skipSpace(aFile);
    const bool negative = c == '-';
    if (c == '-' || c == '+') c = std::getc(aFile);
    if (c < '0' || c > '9') return false;
    const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1 : LONG_MAX;
    unsigned long magnitude = 0;
    for (; c >= '0' && c <= '9'; c = std::getc(aFile)) {
        const unsigned long digit = c - '0';
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    std::ungetc(c, aFile);  // it may begin the next number, as in "5-3"
    aValue = static_cast<int>(static_cast<long>(negative ? 0UL - magnitude : magnitude));
    return true;
}

}  // namespace

CarResult writeCarFile(const char* aDosName, const int* aCells) {
    return writeCarPath(hostpath(aDosName), aCells);
}

CarResult readCarFile(const char* aDosName, int aCells[CAR_CELLS]) {
    return readCarPath(hostpath(aDosName), aCells);
}

CarResult writeCarPath(const std::string& aPath, const int* aCells) {
    std::string target;
    bool exists;
    if (!saveTarget(aPath, target, exists)) return CarResult::CantOpen;
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    removeLeftovers(folder);
    const std::string temp = folder + "." + base + ".XXXXXX" + newFileEnd;
    if (!exists) return resultOf(swapIn(target, temp, nullptr, aCells));

    // Opening it asks the system whether the user may write the file. Root
    // may write any, so the mode is asked too: a file that nobody may write
    // was protected on purpose.
    struct stat old;
    const int fd = openRegular(target, O_WRONLY, old);
    if (fd < 0) return CarResult::CantOpen;
    if ((old.st_mode & 0222) == 0) {
        close(fd);
        return CarResult::CantOpen;
    }
    // A new file would split a file from its other names; in a folder the
    // user may not write, or for a file whose owner it cannot take, there
    // is none: such a file is written where it is.
    if (old.st_nlink == 1) {
        const Swap swap = swapIn(target, temp, &old, aCells);
        if (swap != Swap::Unfit) {
            close(fd);
            return resultOf(swap);
        }
    }
    return writeInPlace(fd, aCells);
}

CarResult readCarPath(const std::string& aPath, int aCells[CAR_CELLS]) {
    struct stat st;
    const int fd = openRegular(aPath, O_RDONLY, st);
    if (fd < 0) return CarResult::CantOpen;
    std::FILE* file = fdopen(fd, "r");
    if (!file) {
        close(fd);
        return CarResult::CantOpen;
    }
    if (!readHeader(file)) {
        std::fclose(file);
        return CarResult::BadFormat;
    }
    int cells[CAR_CELLS];
    int k = 0;
    while (k < CAR_CELLS && readNumber(file, cells[k])) ++k;
    std::fill(cells + k, cells + CAR_CELLS, -1);
    std::fclose(file);
    std::copy(cells, cells + CAR_CELLS, aCells);
    return CarResult::Ok;
}
