// Pictures read back from PNG files: the golden pictures and the shots that
// a headless program takes. Files are read as 640 x 480 RGB.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scenes.h"

namespace scenes {

// The picture as 0xRRGGBB, or empty when the file cannot be read as a
// 640 x 480 PNG.
std::vector<std::uint32_t> readRgb(const std::string& aPath);

// The picture as colour numbers, or empty when it cannot be read or holds a
// colour outside the VGA palette.
Picture readPicture(const std::string& aPath);

}  // namespace scenes
