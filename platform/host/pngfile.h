// The picture as a PNG file, for screenshots and test shots on a desktop.
#pragma once
#include <cstdint>

namespace machine {

// Writes 640 x 480 colour numbers as a PNG file; answers false when it cannot.
bool savePng(const char* path, const std::uint8_t* pixels);

}  // namespace machine
