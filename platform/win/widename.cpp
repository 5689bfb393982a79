#include "widename.h"

#include <windows.h>

#include "utf8.h"

namespace machine {

// Read with the machine's own UTF-8 reader, as every name is on every
// system: a name that is not UTF-8 names nothing here either.
std::wstring wideName(const std::string& aUtf8) {
    std::wstring wide;
    for (std::size_t at = 0, length = 0; at < aUtf8.size(); at += length) {
        const char32_t c = firstUtf8(std::string_view(aUtf8).substr(at), length);
        if (c == notUtf8) return std::wstring();
        if (c < 0x10000) {
            wide += wchar_t(c);
        } else {
            wide += wchar_t(0xD800 + ((c - 0x10000) >> 10));
            wide += wchar_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return wide;
}

std::string utf8Name(const std::wstring& aWide) {
    if (aWide.empty()) return std::string();
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, aWide.data(), int(aWide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, aWide.data(), int(aWide.size()), &utf8[0], length, nullptr, nullptr);
    return utf8;
}

}  // namespace machine
