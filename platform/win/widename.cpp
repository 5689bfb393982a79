#include "widename.h"

#include <windows.h>

namespace machine {

std::wstring wideName(const std::string& aUtf8) {
    if (aUtf8.empty()) return std::wstring();
    const int length = MultiByteToWideChar(CP_UTF8, 0, aUtf8.data(), int(aUtf8.size()), nullptr, 0);
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, aUtf8.data(), int(aUtf8.size()), &wide[0], length);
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
