// The codes of the BIOS read-key service that the programs and the hosts act
// on: scan code in the high byte, character in the low byte.
#pragma once

constexpr int KeyEsc = 0x011B;
constexpr int KeyBackspace = 0x0E08;
constexpr int KeyTab = 0x0F09;
constexpr int KeyEnter = 0x1C0D;
constexpr int KeyCtrlY = 0x1519;  // the editor's redo
constexpr int KeyCtrlZ = 0x2C1A;  // the editor's undo; with Shift, redo
constexpr int KeyF5 = 0x3F00;
constexpr int KeyF9 = 0x4300;   // closes the running program
constexpr int KeyF10 = 0x4400;  // moves between windows
constexpr int KeyHome = 0x4700;
constexpr int KeyUp = 0x4800;
constexpr int KeyPageUp = 0x4900;
constexpr int KeyLeft = 0x4B00;
constexpr int KeyRight = 0x4D00;
constexpr int KeyEnd = 0x4F00;
constexpr int KeyDown = 0x5000;
constexpr int KeyPageDown = 0x5100;
constexpr int KeyInsert = 0x5200;
constexpr int KeyDelete = 0x5300;

// The scan codes of F1 and Scroll Lock: the function and lock keys between
// them type nothing.
constexpr int ScanF1 = 0x3B;
constexpr int ScanScrollLock = 0x46;

// The scan code and the character of a key code.
constexpr int scanOf(int aKey) { return (aKey >> 8) & 0xFF; }
constexpr int charOf(int aKey) { return aKey & 0xFF; }
