#include "programkind.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace programfiles {

ProgramKind programKind(const std::string& aPath) {
    // A UTF-8 name on every system, Windows' wide names included.
    std::ifstream file(std::filesystem::u8path(aPath), std::ios::binary);
    char mark[2];
    if (!file.read(mark, 2) || mark[0] != 'M' || mark[1] != 'Z') return ProgramKind::Native;
    // The newer header's offset sits at 0x3c; a DOS program has anything
    // there, often a part of its code, so only a "PE" header found there
    // makes it a Windows program.
    unsigned char offset[4];
    if (!file.seekg(0x3c) || !file.read(reinterpret_cast<char*>(offset), 4)) return ProgramKind::Dos;
    const std::uint32_t at = offset[0] | offset[1] << 8 | offset[2] << 16 | std::uint32_t(offset[3]) << 24;
    char signature[4];
    if (!file.seekg(at) || !file.read(signature, 4)) return ProgramKind::Dos;
    return std::string(signature, 4) == std::string("PE\0\0", 4) ? ProgramKind::Windows : ProgramKind::Dos;
}

}  // namespace programfiles
