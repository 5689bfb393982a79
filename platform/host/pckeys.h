// Where a key sits on the PC keyboard, for hosts that know a key by its
// position as the USB HID keyboard usages number them (SDL's scancodes are
// those numbers) or by the names the web gives those same positions.
#pragma once

namespace machine {

// A key's set-1 scan code, and whether it is one of the grey keys that
// share a scan code with another key. A scan code of 0: no PC key.
struct PcKey {
    int scan;
    bool grey;
};

// The key at HID keyboard usage aUsage.
PcKey pcKeyOfUsage(int aUsage);

// The key at the position named aName ("KeyA", "Digit1", "ArrowLeft", ...).
PcKey pcKeyNamed(const char* aName);

}  // namespace machine
