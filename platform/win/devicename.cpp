#include "devicename.h"

#include <cctype>

namespace machine {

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
