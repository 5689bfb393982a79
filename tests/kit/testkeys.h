// BIOS key codes that tests type and the programs do not name: scan code
// in the high byte, character in the low byte.
#pragma once

constexpr int KeyA = 0x1E61;
