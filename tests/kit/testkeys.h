// BIOS key codes that tests press and the programs do not name: scan code
// in the high byte, character in the low byte.
#pragma once

constexpr int KeyA = 0x1E61;
constexpr int KeyB = 0x3062;
constexpr int KeyC = 0x2E63;
constexpr int KeyN = 0x316E;
constexpr int KeyAltA = 0x1E00;  // a key whose character byte is zero
constexpr int KeyF1 = 0x3B00;
constexpr int KeyShiftF10 = 0x5D00;
