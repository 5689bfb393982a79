// The only file that sees the packaged font table: the build copies that one
// header into a folder of its own, so nothing else needs the library's headers.
#include "font.h"

#include <SDL2_gfxPrimitives_font.h>

namespace machine {

const std::uint8_t* glyphRows(unsigned char ch) {
    return reinterpret_cast<const std::uint8_t*>(&gfxPrimitivesFontdata[ch * 8]);
}

}  // namespace machine
