/*
 * Finds a key's PC scan code in one constant table, by the number or by the name of its position.
 * Both searches read the same rows, so a host that knows numbers and one that knows names get the
 * same key and, through biosKeyCode, the same code. Usage 0x04 and "KeyA" both give scan code
 * 0x1E. What the table lacks, such as F11 or the Shift keys, comes back as scan code 0.
 */
#include "pckeys.h"

#include <cstring>

namespace machine {

namespace {

// One row ties the two ways of naming a position to one key. Several rows may lead to the same
// scan code: "ArrowLeft" and "Numpad4" both give 0x4B, and grey alone tells them apart, so that
// Num Lock turns the second into a digit but not the first.
struct Position {
    int usage;
    // Null where the position has no name of its own; such a row is found by usage alone.
    const char* name;
    // Besides the cursor block, grey is set for the keypad's Enter and /, which biosKeyCode treats
    // before it looks at the main keys with those scan codes.
    PcKey key;
};

// The PC numbers the letters by row, HID alphabetically. The ISO key left
// of Z has a scan code of its own, which only a typed character gives a code.
const Position positions[] = {
    {0x04, "KeyA", {0x1E, false}}, {0x05, "KeyB", {0x30, false}}, {0x06, "KeyC", {0x2E, false}},
    {0x07, "KeyD", {0x20, false}}, {0x08, "KeyE", {0x12, false}}, {0x09, "KeyF", {0x21, false}},
    {0x0A, "KeyG", {0x22, false}}, {0x0B, "KeyH", {0x23, false}}, {0x0C, "KeyI", {0x17, false}},
    {0x0D, "KeyJ", {0x24, false}}, {0x0E, "KeyK", {0x25, false}}, {0x0F, "KeyL", {0x26, false}},
    {0x10, "KeyM", {0x32, false}}, {0x11, "KeyN", {0x31, false}}, {0x12, "KeyO", {0x18, false}},
    {0x13, "KeyP", {0x19, false}}, {0x14, "KeyQ", {0x10, false}}, {0x15, "KeyR", {0x13, false}},
    {0x16, "KeyS", {0x1F, false}}, {0x17, "KeyT", {0x14, false}}, {0x18, "KeyU", {0x16, false}},
    {0x19, "KeyV", {0x2F, false}}, {0x1A, "KeyW", {0x11, false}}, {0x1B, "KeyX", {0x2D, false}},
    {0x1C, "KeyY", {0x15, false}}, {0x1D, "KeyZ", {0x2C, false}},

    {0x1E, "Digit1", {0x02, false}}, {0x1F, "Digit2", {0x03, false}},
    {0x20, "Digit3", {0x04, false}}, {0x21, "Digit4", {0x05, false}},
    {0x22, "Digit5", {0x06, false}}, {0x23, "Digit6", {0x07, false}},
    {0x24, "Digit7", {0x08, false}}, {0x25, "Digit8", {0x09, false}},
    {0x26, "Digit9", {0x0A, false}}, {0x27, "Digit0", {0x0B, false}},

    {0x28, "Enter", {0x1C, false}},        {0x29, "Escape", {0x01, false}},
    {0x2A, "Backspace", {0x0E, false}},    {0x2B, "Tab", {0x0F, false}},
    {0x2C, "Space", {0x39, false}},        {0x2D, "Minus", {0x0C, false}},
    {0x2E, "Equal", {0x0D, false}},        {0x2F, "BracketLeft", {0x1A, false}},
    {0x30, "BracketRight", {0x1B, false}}, {0x31, "Backslash", {0x2B, false}},
    // The ISO key left of Enter: the web names it Backslash too.
    {0x32, nullptr, {0x2B, false}},        {0x33, "Semicolon", {0x27, false}},
    {0x34, "Quote", {0x28, false}},        {0x35, "Backquote", {0x29, false}},
    {0x36, "Comma", {0x33, false}},        {0x37, "Period", {0x34, false}},
    {0x38, "Slash", {0x35, false}},        {0x64, "IntlBackslash", {0x56, false}},

    {0x3A, "F1", {0x3B, false}}, {0x3B, "F2", {0x3C, false}}, {0x3C, "F3", {0x3D, false}},
    {0x3D, "F4", {0x3E, false}}, {0x3E, "F5", {0x3F, false}}, {0x3F, "F6", {0x40, false}},
    {0x40, "F7", {0x41, false}}, {0x41, "F8", {0x42, false}}, {0x42, "F9", {0x43, false}},
    {0x43, "F10", {0x44, false}},

    {0x49, "Insert", {0x52, true}},    {0x4A, "Home", {0x47, true}},
    {0x4B, "PageUp", {0x49, true}},    {0x4C, "Delete", {0x53, true}},
    {0x4D, "End", {0x4F, true}},       {0x4E, "PageDown", {0x51, true}},
    {0x4F, "ArrowRight", {0x4D, true}}, {0x50, "ArrowLeft", {0x4B, true}},
    {0x51, "ArrowDown", {0x50, true}}, {0x52, "ArrowUp", {0x48, true}},

    {0x54, "NumpadDivide", {0x35, true}},    {0x55, "NumpadMultiply", {0x37, false}},
    {0x56, "NumpadSubtract", {0x4A, false}}, {0x57, "NumpadAdd", {0x4E, false}},
    {0x58, "NumpadEnter", {0x1C, true}},     {0x59, "Numpad1", {0x4F, false}},
    {0x5A, "Numpad2", {0x50, false}},        {0x5B, "Numpad3", {0x51, false}},
    {0x5C, "Numpad4", {0x4B, false}},        {0x5D, "Numpad5", {0x4C, false}},
    {0x5E, "Numpad6", {0x4D, false}},        {0x5F, "Numpad7", {0x47, false}},
    {0x60, "Numpad8", {0x48, false}},        {0x61, "Numpad9", {0x49, false}},
    {0x62, "Numpad0", {0x52, false}},        {0x63, "NumpadDecimal", {0x53, false}},
};

}  // namespace

// No usage stands in two rows, so the order of the rows does not matter to the answer.
PcKey pcKeyOfUsage(int aUsage) {
    for (const Position& p : positions)
        if (p.usage == aUsage) return p.key;
    return {0, false};
}

PcKey pcKeyNamed(const char* aName) {
    // The null test must come first, as strcmp may not be given a null pointer. Upper and lower
    // case count: "keya" finds nothing. aName itself must not be null.
    for (const Position& p : positions)
        if (p.name && std::strcmp(p.name, aName) == 0) return p.key;
    return {0, false};
}

}  // namespace machine
