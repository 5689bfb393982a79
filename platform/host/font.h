// The 8 x 8 bitmap font of the graphics layer, for whoever draws its text.
#pragma once
#include <cstdint>

namespace machine {

// The 8 rows of character ch, top first; bit 7 is the leftmost pixel.
const std::uint8_t* glyphRows(unsigned char ch);

}  // namespace machine
