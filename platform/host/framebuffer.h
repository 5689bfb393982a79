// What the hosts see of the graphics layer: the picture as colour numbers and
// whether it changed since they last looked.
#pragma once
#include <cstdint>

namespace machine {

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;

// 640 x 480 colour numbers 0-15, row by row.
const std::uint8_t* framebuffer();

// Answers whether the picture changed since the last call, and forgets it.
bool takeFrameChanged();
void markFrameChanged();

// The standard VGA palette as 0xRRGGBB.
std::uint32_t paletteRgb(int colour);

}  // namespace machine
