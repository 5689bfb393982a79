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
// The editor's drawing keys: letters as typed, with Shift where they take it.
constexpr int KeyShiftH = 0x2348;
constexpr int KeyH = 0x2368;
constexpr int KeyShiftV = 0x2F56;
constexpr int KeyShiftR = 0x1352;
constexpr int KeyM = 0x326D;
constexpr int KeyShiftM = 0x324D;
constexpr int KeyG = 0x2267;
constexpr int KeyI = 0x1769;
