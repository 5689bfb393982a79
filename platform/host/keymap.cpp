/*
 * Turns a key, by its place or by the character it typed, into a BIOS code: the scan code in the
 * high byte, the character in the low one, 0 for no code. biosCodeOf chooses the way: typed
 * characters go through biosCodeTyped, commands and keys that typed nothing through biosKeyCode
 * and its tables. biosCodeForChar works backwards, from a character to a key that types it. The
 * tables are constant and nothing is kept between calls.
 */
#include "keymap.h"

#include <cstring>

#include "codepage.h"

namespace machine {

namespace {

// Has to be turned into 0 before it is answered: cast to 16 bits as it stands, it would become the
// code 0xFFFF.
constexpr int none = -1;

// One key of the typing area: its characters and its Ctrl and Alt codes.
struct TypingKey {
    int scan;
    char plain, shifted;
    int ctrl, alt;
};

const TypingKey typingKeys[] = {
    {0x02, '1', '!', none, 0x7800},   {0x03, '2', '@', 0x0300, 0x7900},
    {0x04, '3', '#', none, 0x7A00},   {0x05, '4', '$', none, 0x7B00},
    {0x06, '5', '%', none, 0x7C00},   {0x07, '6', '^', 0x071E, 0x7D00},
    {0x08, '7', '&', none, 0x7E00},   {0x09, '8', '*', none, 0x7F00},
    {0x0A, '9', '(', none, 0x8000},   {0x0B, '0', ')', none, 0x8100},
    {0x0C, '-', '_', 0x0C1F, 0x8200}, {0x0D, '=', '+', none, 0x8300},
    {0x1A, '[', '{', 0x1A1B, none},   {0x1B, ']', '}', 0x1B1D, none},
    {0x2B, '\\', '|', 0x2B1C, none},  {0x27, ';', ':', none, none},
    {0x28, '\'', '"', none, none},    {0x29, '`', '~', none, none},
    {0x33, ',', '<', none, none},     {0x34, '.', '>', none, none},
    {0x35, '/', '?', none, none},
};

// Indexed by scan code less 0x10. The zeros fill the places between the rows, 0x1A-0x1D and
// 0x27-0x2B, so that 'a' at index 14 is scan code 0x1E and 'z' at 28 is 0x2C.
const char letterRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
constexpr int firstLetterScan = 0x10;

// Keys whose codes do not follow from a character: plain, Shift, Ctrl, Alt.
struct FixedKey {
    int scan;
    int plain, shifted, ctrl, alt;
};

const FixedKey fixedKeys[] = {
    {0x01, 0x011B, 0x011B, 0x011B, none}, {0x0E, 0x0E08, 0x0E08, 0x0E7F, none},
    {0x0F, 0x0F09, 0x0F00, none, none},   {0x1C, 0x1C0D, 0x1C0D, 0x1C0A, none},
    {0x39, 0x3920, 0x3920, 0x3920, 0x3920}, {0x37, 0x372A, 0x372A, none, none},
    {0x4A, 0x4A2D, 0x4A2D, none, none},   {0x4E, 0x4E2B, 0x4E2B, none, none},
};

// The cursor block, as the grey keys give it and the keypad with Num Lock off.
const FixedKey cursorKeys[] = {
    {0x47, 0x4700, 0x4700, 0x7700, none}, {0x48, 0x4800, 0x4800, none, none},
    {0x49, 0x4900, 0x4900, 0x8400, none}, {0x4B, 0x4B00, 0x4B00, 0x7300, none},
    {0x4D, 0x4D00, 0x4D00, 0x7400, none}, {0x4F, 0x4F00, 0x4F00, 0x7500, none},
    {0x50, 0x5000, 0x5000, none, none},   {0x51, 0x5100, 0x5100, 0x7600, none},
    {0x52, 0x5200, 0x5200, none, none},   {0x53, 0x5300, 0x5300, none, none},
};

// What the keypad types with Num Lock on.
const struct { int scan; char digit; } keypadDigits[] = {
    {0x47, '7'}, {0x48, '8'}, {0x49, '9'}, {0x4B, '4'}, {0x4C, '5'}, {0x4D, '6'},
    {0x4F, '1'}, {0x50, '2'}, {0x51, '3'}, {0x52, '0'}, {0x53, '.'},
};

// The mask keeps the sign bits of a negative char out of the scan code. Scan code 0x1E with 'a'
// gives 0x1E61.
std::uint16_t code(int scan, int ch) { return std::uint16_t(scan << 8 | (ch & 0xFF)); }

std::uint16_t pick(const FixedKey& k, int modifiers) {
    int c = (modifiers & ModAlt) ? k.alt : (modifiers & ModCtrl) ? k.ctrl
            : (modifiers & ModShift) ? k.shifted : k.plain;
    return c == none ? 0 : std::uint16_t(c);
}

char letterAt(int scan) {
    int i = scan - firstLetterScan;
    // The string's own closing zero is not counted. A gap answers 0 just as a place outside the
    // rows does.
    return i >= 0 && i < int(sizeof letterRows) - 1 ? letterRows[i] : 0;
}

}  // namespace

std::uint16_t biosKeyCode(int scan, bool grey, int modifiers) {
    const bool shift = modifiers & ModShift, ctrl = modifiers & ModCtrl, alt = modifiers & ModAlt;
    // Taken by index, so the Enter row must stay the fourth of fixedKeys.
    if (grey && scan == 0x1C) return pick(fixedKeys[3], modifiers);
    // Must come before the typing keys, where the same scan code with Shift would give '?'.
    if (grey && scan == 0x35) return (ctrl || alt) ? 0 : code(0x35, '/');
    if (char letter = letterAt(scan)) {
        if (alt) return code(scan, 0);
        // 'c' is 0x63, so Ctrl+C has the character 3 and the code 0x2E03.
        if (ctrl) return code(scan, letter - 0x60);
        // Shift and Caps Lock cancel each other: with both, the letter is small again.
        bool upper = shift != bool(modifiers & ModCapsLock);
        return code(scan, upper ? letter - 0x20 : letter);
    }
    for (const TypingKey& k : typingKeys) {
        if (k.scan != scan) continue;
        if (alt) return k.alt == none ? 0 : std::uint16_t(k.alt);
        if (ctrl) return k.ctrl == none ? 0 : std::uint16_t(k.ctrl);
        return code(scan, shift ? k.shifted : k.plain);
    }
    if (scan >= 0x3B && scan <= 0x44) {
        int i = scan - 0x3B;
        // The first function key's scan byte in each of the four runs: F3 with Ctrl is 0x5E + 2,
        // the code 0x6000.
        int base = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
        return std::uint16_t((base + i) << 8);
    }
    for (const FixedKey& k : fixedKeys)
        if (k.scan == scan) return pick(k, modifiers);
    // Shift turns the keypad's digits back into cursor keys and back again.
    bool digits = !grey && !ctrl && !alt && (bool(modifiers & ModNumLock) != shift);
    if (digits)
        for (const auto& k : keypadDigits)
            if (k.scan == scan) return code(scan, k.digit);
    // Keypad 5 has no row here, so without digits it ends at 0.
    for (const FixedKey& k : cursorKeys)
        if (k.scan == scan) return pick(k, grey ? modifiers : modifiers & ~ModShift);
    return 0;
}

std::uint16_t biosCodeTyped(int scan, char32_t aTyped) {
    const unsigned char ch = cp437FromUnicode(aTyped);
    return ch ? code(scan, ch) : 0;
}

std::uint16_t biosCodeOf(const KeyStroke& aKey) {
    if (!aKey.command && aKey.typed) return biosCodeTyped(aKey.scan, aKey.typed);
    const std::uint16_t placed = aKey.scan ? biosKeyCode(aKey.scan, aKey.grey, aKey.modifiers) : 0;
    const int ch = placed & 0xFF;
    const bool ctrlOnly = (aKey.modifiers & ModCtrl) && !(aKey.modifiers & ModAlt);
    // On a layout with Z at the US place of Y, Ctrl+Z is placed as 0x1519 and becomes 0x151A. A
    // place with no character under Ctrl is left alone, and letter must be a small one to count.
    if (ctrlOnly && ch && aKey.letter >= 'a' && aKey.letter <= 'z')
        return std::uint16_t((placed & 0xFF00) | (aKey.letter - 'a' + 1));
    // Enter, Tab, Escape and Backspace lie below 0x20 and cursor and function keys have a low byte
    // of 0, so they pass though they typed nothing; 0x7F is the code of Ctrl+Backspace, not a
    // character.
    if (!aKey.command && ch >= 0x20 && ch != 0x7F) return 0;
    return placed;
}

std::uint16_t biosCodeForChar(char c) {
    switch (c) {
    case '\r':
    case '\n': return 0x1C0D;
    case '\t': return 0x0F09;
    case '\b': return 0x0E08;
    case 0x1B: return 0x011B;
    case ' ': return 0x3920;
    default: break;
    }
    for (int scan = firstLetterScan; scan < firstLetterScan + int(sizeof letterRows) - 1; ++scan) {
        char letter = letterAt(scan);
        // Without the test of letter, a zero c would match the first gap and be answered with
        // 0x1A00.
        if (letter && c == letter) return code(scan, c);
        if (letter && c == letter - 0x20) return code(scan, c);
    }
    // The keypad is not searched: '*' gives 0x092A, from the 8 key, not 0x372A.
    for (const TypingKey& k : typingKeys)
        if (c == k.plain || c == k.shifted) return code(k.scan, c);
    return 0;
}

}  // namespace machine
