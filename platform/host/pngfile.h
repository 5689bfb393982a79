// The picture as a PNG file, for screenshots and test shots on a desktop.
#pragma once
#include <cstdint>
#include <string>

namespace machine {

// Writes 640 x 480 colour numbers as a PNG file, by the rules of
// replaceFile (safefile.h); answers false when it cannot, and then no new
// file is there.
bool savePng(const char* path, const std::uint8_t* pixels);

// Saves the framebuffer in the current folder under the first free name
// screenNNN.png, so that a screenshot never replaces an earlier one, nor
// one another program takes at the same moment; answers the name, or ""
// when none could be written.
std::string saveScreenshot();

}  // namespace machine
