#include "carfile.h"

#include <fcntl.h>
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

// Finds the file a save of path replaces, and the permission bits the new
// file gets: those of the file replaced, or what fopen gives a new file.
// False when the path may not be written as a car file.
bool saveTarget(const std::string& aPath, std::string& aTarget, mode_t& aMode) {
    if (aPath.empty() || aPath.back() == '/') return false;
    aTarget = aPath;
    struct stat st;
    if (lstat(aPath.c_str(), &st) != 0) {
        if (errno != ENOENT) return false;
        mode_t mask = umask(0);
        umask(mask);
        aMode = 0666 & ~mask;
        return true;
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
    // Folders and devices are no car files; a file the user may not write
    // must not be swapped for a new one behind its back.
    if (!S_ISREG(st.st_mode) || access(aTarget.c_str(), W_OK) != 0) return false;
    aMode = st.st_mode & 07777;
    return true;
}

// Writes the cells into the fresh file and closes it; false if any step failed.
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
    mode_t mode;
    if (!saveTarget(aPath, target, mode)) return CarResult::CantOpen;

    // The new file is written beside the old one under a name of its own and
    // takes the old one's place only once it is complete, so a failure part
    // way (a full disk) never leaves a truncated car under the name.
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = folder + "." + base + ".XXXXXX";
    int fd = mkstemp(&temp[0]);
    if (fd < 0) return CarResult::CantOpen;
    if (fchmod(fd, mode) != 0) {
        close(fd);
        unlink(temp.c_str());
        return CarResult::CantSave;
    }
    if (!writeCells(fd, aCells) || std::rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return CarResult::CantSave;
    }
    return CarResult::Ok;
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
