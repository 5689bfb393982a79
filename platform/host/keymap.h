// The codes of the BIOS read-key service: the keys by their place on a US
// keyboard, the characters from the user's layout.
#pragma once
#include <cstdint>

namespace machine {

enum KeyModifier {
    ModShift = 1,
    ModCtrl = 2,
    ModAlt = 4,
    ModCapsLock = 8,
    ModNumLock = 16
};

// The code for the key at the position of set-1 scan code scan, with the
// modifiers held (KeyModifier bits). grey is true for the grey cursor block
// and keypad Enter and /, which share scan codes with other keys. Answers 0
// for a combination that the service never returns.
std::uint16_t biosKeyCode(int scan, bool grey, int modifiers);

// The code of the key at the position of set-1 scan code scan that typed
// the character aTyped in the user's own layout, as that country's DOS
// keyboard driver gave it: the character in code page 437. 0 when the code
// page has no such character.
std::uint16_t biosCodeTyped(int scan, char32_t aTyped);

// The code of typing the character c on a US keyboard; 0 if no key gives it.
std::uint16_t biosCodeForChar(char c);

}  // namespace machine
