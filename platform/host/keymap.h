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

// One key pressed, as a host sees it.
struct KeyStroke {
    int scan;          // its place: set-1 scan code, 0 for a key the PC has not
    bool grey;         // see biosKeyCode
    int modifiers;     // KeyModifier bits
    bool command;      // Ctrl or Alt held, not as AltGr: the key is a command
    char32_t typed;    // what it typed in the user's layout; 0 nothing
    char32_t letter;   // the letter the layout has on the key, 0 none
};

// The code a DOS keyboard driver of the user's country gave for the key:
// what it typed, by biosCodeTyped; a command by the key's place, but Ctrl
// with a letter takes the layout's letter. A key of the typing area that
// typed nothing (a dead key, whose letter comes with the next key) gives 0.
std::uint16_t biosCodeOf(const KeyStroke& aKey);

// The code of typing the character c on a US keyboard; 0 if no key gives it.
std::uint16_t biosCodeForChar(char c);

}  // namespace machine
