#include "widename.h"

#include <windows.h>

#include <cctype>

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

namespace {

bool isDeviceName(const std::string& aName) {
    // Windows also drops trailing spaces and dots before it looks: "con .txt"
    // and "nul." are the devices too.
    std::string stem = aName.substr(0, aName.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" ||
        stem == "CONOUT$")
        return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

bool hasDeviceName(const std::string& aPath) {
    size_t start = 0;
    while (start <= aPath.size()) {
        size_t end = aPath.find_first_of("\\/", start);
        if (end == std::string::npos) end = aPath.size();
        if (isDeviceName(aPath.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace machine
