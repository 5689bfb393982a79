// The host's side of files, all of it POSIX: a host of another kind
// replaces this file alone.
#include "safefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

namespace {

// Opens a file that must be a regular one. A named pipe or a terminal would
// hold the open or the first read until somebody wrote to it, so nothing
// waits here, and anything but a regular file is closed again at once.
// Answers the descriptor, blocking as usual, or -1.
int openRegular(const std::string& aPath, int aFlags, struct stat& aStat) {
    const int fd = open(aPath.c_str(), aFlags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (fstat(fd, &aStat) != 0 || !S_ISREG(aStat.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A folder is opened only to name files in it, which needs no right to
// read it.
#ifdef O_PATH
constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// Finds the file a write of aPath replaces, and whether there is one yet.
// False when the path may not be written.
bool replaceTarget(const std::string& aPath, std::string& aTarget, bool& aExists) {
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
    // Folders and devices are not replaced, and are not even opened.
    return S_ISREG(st.st_mode);
}

// Puts the content into the file and closes it; false if any step failed.
bool writeContent(int aFd, const std::function<bool(std::FILE*)>& aWrite) {
    std::FILE* file = fdopen(aFd, "wb");
    if (!file) {
        close(aFd);
        return false;
    }
    bool good = aWrite(file);
    good = good && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    return std::fclose(file) == 0 && good;
}

// A new file is ".NAME.XXXXXX" and this, a name of its own that no user
// file of the folder is likely to share. It was the car save's alone at
// first, so the leftovers of those saves go too.
const std::string newFileEnd = ".carsave";
constexpr int randomLetters = 6;

bool isNewFileName(const std::string& aName) {
    return aName.size() > newFileEnd.size() + 1 && aName[0] == '.' &&
           aName.compare(aName.size() - newFileEnd.size(), newFileEnd.size(), newFileEnd) == 0;
}

// The longest name the folder takes.
size_t longestName(int aFolder) {
    const long most = fpathconf(aFolder, _PC_NAME_MAX);
    return most > 0 ? size_t(most) : size_t(NAME_MAX);
}

// Makes a new file in the folder beside the file aBase, as mkstemps does,
// and answers its descriptor (-1 with errno when it cannot) and its name.
// The name starts with as much of aBase as fits, cut between two UTF-8
// characters.
int createNewFile(int aFolder, const std::string& aBase, std::string& aName) {
    const size_t fixed = 2 + randomLetters + newFileEnd.size();  // the two dots
    const size_t most = longestName(aFolder);
    size_t kept = std::min(aBase.size(), most > fixed ? most - fixed : 0);
    while (kept > 0 && kept < aBase.size() && (static_cast<unsigned char>(aBase[kept]) & 0xC0) == 0x80) --kept;
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, int(sizeof letters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string random;
        for (int i = 0; i < randomLetters; ++i) random += letters[pick(device)];
        aName = "." + aBase.substr(0, kept) + "." + random + newFileEnd;
        const int fd = openat(aFolder, aName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Whether the name in the folder is still the file open at aFd.
bool stillNamed(int aFolder, const std::string& aName, int aFd) {
    struct stat named, held;
    return fstatat(aFolder, aName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(aFd, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// Makes the new file as createNewFile does and takes its lock, which tells
// other writes in the folder that this one is alive. Between the making and
// the lock another write may find the file unlocked and remove it as a
// killed write's leftover: it holds the lock until the file is gone, so
// once the lock is had the name tells, and a file that lost it is given up
// for a new one. Where the system has no locks, no write removes a file.
int createLockedFile(int aFolder, const std::string& aBase, std::string& aName) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = createNewFile(aFolder, aBase, aName);
        if (fd < 0 || flock(fd, LOCK_EX) != 0 || stillNamed(aFolder, aName, fd)) return fd;
        close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Removes what writes in the folder left when they were killed before their
// new file took its place. A write holds a lock on its new file for as long
// as it lives, and the system drops the lock however the write ends; a new
// file that nobody holds is left over.
void removeLeftovers(const std::string& aFolderPath, int aFolder) {
    DIR* dir = opendir(aFolderPath.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isNewFileName(name)) continue;
        const int fd = openat(aFolder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(aFolder, name.c_str(), 0);
        close(fd);
    }
    closedir(dir);
}

// Writes the content over the file's own: it stays the same file, with its
// other names, owner and permissions, but a failure part way leaves it
// broken.
ReplaceResult writeInPlace(int aFd, const std::function<bool(std::FILE*)>& aWrite) {
    if (ftruncate(aFd, 0) != 0) {
        close(aFd);
        return ReplaceResult::CantSave;
    }
    return writeContent(aFd, aWrite) ? ReplaceResult::Ok : ReplaceResult::CantSave;
}

// How a write through a new file went. Unfit: the new file could not take
// the old one's place as the same file, and nothing was changed.
enum class Swap { Done, CantCreate, Unfit, Failed };

ReplaceResult resultOf(Swap aSwap) {
    switch (aSwap) {
    case Swap::Done: return ReplaceResult::Ok;
    case Swap::Failed: return ReplaceResult::CantSave;
    default: return ReplaceResult::CantOpen;
    }
}

// Writes the content into a new file beside aBase in the folder, which
// takes aBase's place once complete, so a failure part way never leaves a
// truncated file under the name. The new file gets the owner, group and
// permissions of aOld, the file it replaces, where there is one.
Swap swapIn(int aFolder, const std::string& aBase, const struct stat* aOld,
            const std::function<bool(std::FILE*)>& aWrite) {
    std::string name;
    // The lock is held until the new file has taken the name.
    const int fd = createLockedFile(aFolder, aBase, name);
    if (fd < 0) return errno == EACCES ? Swap::Unfit : Swap::CantCreate;
    mode_t mode;
    if (aOld) {
        // The owner goes first: a change of owner clears the set-id bits.
        struct stat made;
        if (fstat(fd, &made) != 0 || ((made.st_uid != aOld->st_uid || made.st_gid != aOld->st_gid) &&
                                      fchown(fd, aOld->st_uid, aOld->st_gid) != 0)) {
            unlinkat(aFolder, name.c_str(), 0);
            close(fd);
            return Swap::Unfit;
        }
        mode = aOld->st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0 || !writeContent(dup(fd), aWrite) ||
        renameat(aFolder, name.c_str(), aFolder, aBase.c_str()) != 0) {
        unlinkat(aFolder, name.c_str(), 0);
        close(fd);
        return Swap::Failed;
    }
    close(fd);
    return Swap::Done;
}

// The replacement once the target is known: its folder open, its leftovers
// gone.
ReplaceResult replaceIn(int aFolder, const std::string& aTarget, const std::string& aBase, bool aExists,
                        const std::function<bool(std::FILE*)>& aWrite) {
    if (!aExists) return resultOf(swapIn(aFolder, aBase, nullptr, aWrite));
    // Opening it asks the system whether the user may write the file. Root
    // may write any, so the mode is asked too: a file that nobody may write
    // was protected on purpose.
    struct stat old;
    const int fd = openRegular(aTarget, O_WRONLY, old);
    if (fd < 0) return ReplaceResult::CantOpen;
    if ((old.st_mode & 0222) == 0) {
        close(fd);
        return ReplaceResult::CantOpen;
    }
    // A new file would split a file from its other names; in a folder the
    // user may not write, or for a file whose owner it cannot take, there
    // is none: such a file is written where it is.
    if (old.st_nlink == 1) {
        const Swap swap = swapIn(aFolder, aBase, &old, aWrite);
        if (swap != Swap::Unfit) {
            close(fd);
            return resultOf(swap);
        }
    }
    return writeInPlace(fd, aWrite);
}

}  // namespace

std::FILE* openRegularFile(const std::string& aPath) {
    struct stat st;
    const int fd = openRegular(aPath, O_RDONLY, st);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    return file;
}

bool sameFile(const std::string& aOne, const std::string& aOther) {
    struct stat one, other;
    return stat(aOne.c_str(), &one) == 0 && stat(aOther.c_str(), &other) == 0 && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
}

bool claimName(const std::string& aPath) {
    const int fd = open(aPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    return fd >= 0 && close(fd) == 0;
}

ReplaceResult replaceFile(const std::string& aPath, const std::function<bool(std::FILE*)>& aWrite) {
    std::string target;
    bool exists;
    if (!replaceTarget(aPath, target, exists)) return ReplaceResult::CantOpen;
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const int folderFd = open(folder.c_str(), folderFlags);
    if (folderFd < 0) return ReplaceResult::CantOpen;
    removeLeftovers(folder, folderFd);
    const ReplaceResult result = replaceIn(folderFd, target, base, exists, aWrite);
    close(folderFd);
    return result;
}
