// The host's side of files on Windows, kept with Windows' own means: of
// the rules in safefile.h, the file stays whole until the new one is
// complete (MoveFileExW replaces it in one step), a folder, a device and a
// file with the read-only attribute are CantOpen, a killed write's leftover
// goes with the next write, and every name is cut to fit. The new file is
// always a new file: it does not keep the old one's access rights, a link
// is replaced rather than written through, a file with other names is
// parted from them, and a folder the user may not write is CantOpen.
#include "safefile.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <random>

#include "devicename.h"
#include "widename.h"

namespace {

using machine::wideName;

// A FILE* of its own over a handle that stays the caller's.
std::FILE* streamOver(HANDLE aHandle, const char* aMode, int aFlags) {
    HANDLE copy;
    if (!DuplicateHandle(GetCurrentProcess(), aHandle, GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return nullptr;
    const int fd = _open_osfhandle(intptr_t(copy), aFlags | _O_BINARY);
    if (fd < 0) {
        CloseHandle(copy);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, aMode);
    if (!file) _close(fd);
    return file;
}

// Only files on a disk, never folders or devices.
bool isRegular(HANDLE aHandle) {
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileType(aHandle) == FILE_TYPE_DISK && GetFileInformationByHandle(aHandle, &info) &&
           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE openExisting(const std::string& aPath, DWORD aAccess) {
    if (aPath.empty() || machine::hasDeviceName(aPath)) return INVALID_HANDLE_VALUE;
    // Backup semantics let a folder be opened too, so that it is told apart.
    return CreateFileW(wideName(aPath).c_str(), aAccess, shareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A new file is ".NAME.XXXXXX.carsave" beside the file it replaces, as on
// the other hosts.
const std::wstring newFileEnd = L".carsave";

// A write's new file is open for as long as the write lives, and the
// system closes it however the write ends. Opening it with no sharing at
// all succeeds only when nobody has it open: then it is left over, and goes
// as the handle closes.
void removeLeftovers(const std::wstring& aFolder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((aFolder + L".*" + newFileEnd).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        HANDLE leftover = CreateFileW((aFolder + found.cFileName).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (leftover != INVALID_HANDLE_VALUE) CloseHandle(leftover);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// The longest name of a file that Windows' file systems take, in UTF-16
// units.
constexpr size_t longestName = 255;
constexpr int randomLetters = 6;

// Makes the new file beside the one it replaces. Its name starts with as
// much of aBase as fits, cut between two characters, so that every name
// the folder takes can be written.
HANDLE createNewFile(const std::wstring& aFolder, const std::wstring& aBase, std::wstring& aPath) {
    const size_t fixed = 2 + randomLetters + newFileEnd.size();  // the two dots
    size_t kept = std::min(aBase.size(), longestName - fixed);
    if (kept > 0 && kept < aBase.size() && aBase[kept] >= 0xDC00 && aBase[kept] <= 0xDFFF) --kept;
    static const wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, int(sizeof letters / sizeof letters[0]) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring random;
        for (int i = 0; i < randomLetters; ++i) random += letters[pick(device)];
        aPath = aFolder + L"." + aBase.substr(0, kept) + L"." + random + newFileEnd;
        HANDLE file = CreateFileW(aPath.c_str(), GENERIC_READ | GENERIC_WRITE, shareAll, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Puts the content into the file through a stream of its own; the handle
// stays open, and the content is on the disk when this answers true.
bool writeContent(HANDLE aFile, const std::function<bool(std::FILE*)>& aWrite) {
    std::FILE* file = streamOver(aFile, "wb", _O_WRONLY);
    if (!file) return false;
    const bool good = aWrite(file) && std::fflush(file) == 0;
    return std::fclose(file) == 0 && good && FlushFileBuffers(aFile);
}

// Puts the new file in the old one's place. Windows refuses while anyone
// has the old file open, and another write of the same file, or Windows'
// own look at it before a move, holds it for a moment: that is waited out,
// a second at most.
bool moveInPlace(const std::wstring& aNew, const std::wstring& aTarget) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (MoveFileExW(aNew.c_str(), aTarget.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return false;
        Sleep(10);
    }
    return false;
}

}  // namespace

std::FILE* openRegularFile(const std::string& aPath) {
    HANDLE handle = openExisting(aPath, GENERIC_READ);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    std::FILE* file = isRegular(handle) ? streamOver(handle, "rb", _O_RDONLY) : nullptr;
    CloseHandle(handle);
    return file;
}

bool sameFile(const std::string& aOne, const std::string& aOther) {
    BY_HANDLE_FILE_INFORMATION one{}, other{};
    HANDLE a = openExisting(aOne, 0), b = openExisting(aOther, 0);
    const bool same = a != INVALID_HANDLE_VALUE && b != INVALID_HANDLE_VALUE &&
                      GetFileInformationByHandle(a, &one) && GetFileInformationByHandle(b, &other) &&
                      one.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
                      one.nFileIndexHigh == other.nFileIndexHigh && one.nFileIndexLow == other.nFileIndexLow;
    if (a != INVALID_HANDLE_VALUE) CloseHandle(a);
    if (b != INVALID_HANDLE_VALUE) CloseHandle(b);
    return same;
}

bool claimName(const std::string& aPath) {
    const std::wstring name = wideName(aPath);
    if (name.empty() || machine::hasDeviceName(aPath)) return false;
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file != INVALID_HANDLE_VALUE && CloseHandle(file);
}

ReplaceResult replaceFile(const std::string& aPath, const std::function<bool(std::FILE*)>& aWrite) {
    if (aPath.empty() || aPath.back() == '\\' || aPath.back() == '/' || machine::hasDeviceName(aPath))
        return ReplaceResult::CantOpen;
    const std::wstring target = wideName(aPath);
    if (target.empty()) return ReplaceResult::CantOpen;  // not UTF-8: no name at all
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return ReplaceResult::CantOpen;
    } else {
        // A folder is not replaced, and a read-only file was protected on
        // purpose. Opening the file for writing asks Windows whether the
        // user may write it at all.
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return ReplaceResult::CantOpen;
        HANDLE old = openExisting(aPath, GENERIC_WRITE);
        if (old == INVALID_HANDLE_VALUE) return ReplaceResult::CantOpen;
        const bool regular = isRegular(old);
        CloseHandle(old);
        if (!regular) return ReplaceResult::CantOpen;
    }
    const size_t slash = target.find_last_of(L"\\/:");
    const std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
    const std::wstring base = slash == std::wstring::npos ? target : target.substr(slash + 1);
    removeLeftovers(folder);

    std::wstring newPath;
    HANDLE file = createNewFile(folder, base, newPath);
    if (file == INVALID_HANDLE_VALUE) return ReplaceResult::CantOpen;
    // The handle stays open until the new file has its name: it tells later
    // writes that this one is alive.
    const bool done = writeContent(file, aWrite) && moveInPlace(newPath, target);
    if (!done) DeleteFileW(newPath.c_str());
    CloseHandle(file);
    return done ? ReplaceResult::Ok : ReplaceResult::CantSave;
}
