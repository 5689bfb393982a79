// The keyboard's state as the BIOS keeps it. A host reports which shifting
// keys are held and which locks are on, and hands over the keys pressed; the
// machine packs the shift flags from that and keeps the Insert state, which
// the BIOS toggles itself. So the same keys give the same flags on every host.
#pragma once
#include <cstdint>

namespace machine {

struct HeldKeys {
    bool rightShift = false, leftShift = false, ctrl = false, alt = false;
    bool scrollLock = false, numLock = false, capsLock = false;
};

// After every key event, and whenever the host takes the keyboard (again).
void reportHeldKeys(const HeldKeys& aKeys);
// Queues a key for the program. Insert toggles the Insert state when it goes
// down, not while it repeats, as the BIOS does.
void pressKey(std::uint16_t aCode, bool aRepeat);
// The keyboard of a program that starts: nothing held, Insert off.
void resetKeyboard();

// The BIOS shift flags (the ShiftFlag bits of bioskbd.h).
int shiftFlags();
// The held keys as the key rule takes them (KeyModifier bits of keymap.h).
int keyModifiers(const HeldKeys& aKeys);

}  // namespace machine
