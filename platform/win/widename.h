// Names as Windows takes them: UTF-16, made from the UTF-8 that the
// machine layer uses for host names everywhere.
#pragma once
#include <string>

namespace machine {

std::wstring wideName(const std::string& aUtf8);
std::string utf8Name(const std::wstring& aWide);

// Whether some part of the path names one of the devices Windows keeps for
// itself (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9), with any
// extension and in any case: opening it would open the device.
bool hasDeviceName(const std::string& aPath);

}  // namespace machine
