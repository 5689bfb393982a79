// The names Windows keeps for its devices, which a file name must never be.
#pragma once
#include <string>

namespace machine {

// Whether some part of the path names one of the devices Windows keeps for
// itself (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9), with any
// extension and in any case: opening it would open the device.
bool hasDeviceName(const std::string& aPath);

}  // namespace machine
