// The BIOS keyboard (int 0x16) and the C library's kbhit.
#pragma once

// 0: waits for a key and answers its code; 1: answers the waiting key's code
// without taking it, 0 if none; 2: the shift flags.
int bioskey(int cmd);
int kbhit();
