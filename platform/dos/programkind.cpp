#include "programkind.h"

#include <cstdint>
#include <cstring>

#include "programfiles.h"

namespace programfiles {

namespace {

// Whether the file holds aSize bytes at aAt, read into aBytes.
bool readAt(std::FILE* aFile, long aAt, unsigned char* aBytes, size_t aSize) {
    return std::fseek(aFile, aAt, SEEK_SET) == 0 && std::fread(aBytes, 1, aSize, aFile) == aSize;
}

unsigned word(const unsigned char* aBytes) { return aBytes[0] | aBytes[1] << 8; }

long fileSize(std::FILE* aFile) { return std::fseek(aFile, 0, SEEK_END) == 0 ? std::ftell(aFile) : -1; }

// The MZ header's own count of the file's bytes, in 512-byte pages and
// the bytes used of the last, must cover the header and fit in the file.
bool wholeDosHeader(std::FILE* aFile) {
    unsigned char header[0x1c];
    if (!readAt(aFile, 0, header, sizeof header)) return false;
    const unsigned lastPage = word(header + 2), pages = word(header + 4), headerParagraphs = word(header + 8);
    if (pages == 0 || lastPage >= 512) return false;
    const long stated = long(pages) * 512 - (lastPage ? 512 - long(lastPage) : 0);
    return long(headerParagraphs) * 16 >= long(sizeof header) && long(headerParagraphs) * 16 <= stated &&
           stated <= fileSize(aFile);
}

ProgramKind kindOf(std::FILE* aFile) {
    unsigned char bytes[4];
    if (!readAt(aFile, 0, bytes, 2) || bytes[0] != 'M' || bytes[1] != 'Z') return ProgramKind::Native;
    // The newer header's offset sits at 0x3c; a DOS program has anything
    // there, often a part of its code, so only a "PE" header found there
    // makes it a Windows program.
    if (readAt(aFile, 0x3c, bytes, 4)) {
        const std::uint32_t at = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24;
        if (at <= 0x7fffffff && readAt(aFile, long(at), bytes, 4) && std::memcmp(bytes, "PE\0\0", 4) == 0)
            return ProgramKind::Windows;
    }
    return wholeDosHeader(aFile) ? ProgramKind::Dos : ProgramKind::CutShort;
}

}  // namespace

ProgramKind programKind(const std::string& aPath) {
    std::FILE* file = openProgram(aPath);
    if (!file) return ProgramKind::Unreadable;
    const ProgramKind kind = kindOf(file);
    std::fclose(file);
    return kind;
}

}  // namespace programfiles
