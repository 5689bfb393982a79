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

ProgramKind kindOf(std::FILE* aFile) {
    unsigned char bytes[4];
    if (!readAt(aFile, 0, bytes, 2) || bytes[0] != 'M' || bytes[1] != 'Z') return ProgramKind::Native;
    // The newer header's offset sits at 0x3c; a DOS program has anything
    // there, often a part of its code, so only a "PE" header found there
    // makes it a Windows program.
    if (!readAt(aFile, 0x3c, bytes, 4)) return ProgramKind::Dos;
    const std::uint32_t at = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24;
    if (at > 0x7fffffff || !readAt(aFile, long(at), bytes, 4)) return ProgramKind::Dos;
    return std::memcmp(bytes, "PE\0\0", 4) == 0 ? ProgramKind::Windows : ProgramKind::Dos;
}

}  // namespace

ProgramKind programKind(const std::string& aPath) {
    std::FILE* file = openProgram(aPath);
    if (!file) return ProgramKind::Native;
    const ProgramKind kind = kindOf(file);
    std::fclose(file);
    return kind;
}

}  // namespace programfiles
