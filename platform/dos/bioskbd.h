// The BIOS keyboard (int 0x16) and the C library's kbhit.
#pragma once

// 0: waits for a key and answers its code; 1: answers the waiting key's code
// without taking it, 0 if none; 2: the shift flags.
int bioskey(int cmd);
int kbhit();
// A text field took the focus (true) or gave it up: where the keyboard is
// one that the screen shows only when asked (a touch screen's), it is shown
// meanwhile. A PC's keyboard is always there, so this asks nothing of it.
void biosTextField(bool aFocused);
