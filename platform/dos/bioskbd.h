// The BIOS keyboard (int 0x16) and the C library's kbhit.
#pragma once

// 0: waits for a key and answers its code; 1: answers the waiting key's code
// without taking it, 0 if none; 2: the shift flags.
int bioskey(int cmd);
int kbhit();

// The bits of the shift flags that bioskey(2) answers.
enum ShiftFlag {
    RightShift = 0x01,
    LeftShift = 0x02,
    CtrlDown = 0x04,
    AltDown = 0x08,
    ScrollLockOn = 0x10,
    NumLockOn = 0x20,
    CapsLockOn = 0x40,
    InsertOn = 0x80,
    AnyShift = RightShift | LeftShift
};
