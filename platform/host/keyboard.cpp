/*
 * Holds the shifting keys last reported and the Insert state, and packs them into flags when
 * asked; the keys themselves go straight on into the input queue.
 */
#include "keyboard.h"

#include "bioskbd.h"
#include "bioskeys.h"
#include "input.h"
#include "keymap.h"

namespace machine {

namespace {
HeldKeys held;
bool insert = false;
}  // namespace

void reportHeldKeys(const HeldKeys& aKeys) { held = aKeys; }

void pressKey(std::uint16_t aCode, bool aRepeat) {
    // Flips when the key is queued, not when the program reads it, so shiftFlags may run ahead of
    // the keys taken.
    if (aCode == KeyInsert && !aRepeat) insert = !insert;
    pushKey(aCode);
}

void resetKeyboard() {
    held = HeldKeys();
    insert = false;
}

int shiftFlags() {
    int f = 0;
    if (held.rightShift) f |= RightShift;
    if (held.leftShift) f |= LeftShift;
    if (held.ctrl) f |= CtrlDown;
    if (held.alt) f |= AltDown;
    if (held.scrollLock) f |= ScrollLockOn;
    if (held.numLock) f |= NumLockOn;
    if (held.capsLock) f |= CapsLockOn;
    if (insert) f |= InsertOn;
    return f;
}

int keyModifiers(const HeldKeys& aKeys) {
    int m = 0;
    // Either Shift key sets the one bit here, while shiftFlags keeps left and right apart.
    if (aKeys.leftShift || aKeys.rightShift) m |= ModShift;
    if (aKeys.ctrl) m |= ModCtrl;
    if (aKeys.alt) m |= ModAlt;
    if (aKeys.capsLock) m |= ModCapsLock;
    if (aKeys.numLock) m |= ModNumLock;
    return m;
}

}  // namespace machine
