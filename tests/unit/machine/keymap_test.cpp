// The key table against the codes of the BIOS read-key service.
#include <gtest/gtest.h>

#include <cstdio>

#include "bioskeys.h"
#include "keymap.h"

namespace {

using namespace machine;

// No modifier held. Only the modifiers column uses this name; a literal 0 in the code column means
// that the key or character has no code at all.
constexpr int none = 0;
// Bits to be joined with | in a row, as in num | shift for a keypad key pressed with both in
// force.
constexpr int shift = ModShift, ctrl = ModCtrl, alt = ModAlt, caps = ModCapsLock, num = ModNumLock;

// One row per key press: the three arguments given to biosKeyCode, the code it must answer, and a
// label for the failure message.
struct KeyCase {
    const char* key;
    // Not enough to tell a key by itself: 0x47 is both Home in the grey block and 7 on the keypad.
    int scan;
    // Tells apart keys sharing a scan code. With Num Lock on, 0x48 with this set stays KeyUp,
    // while 0x47 without it turns into the digit, 0x4737. The keypad's Enter and / have it set
    // too.
    bool grey;
    int modifiers;
    // Usually the scan code in the high byte and the character in the low one: 0x1E61 is scan 0x1E
    // with 'a', 0x61. Some combinations have a high byte of their own, as Alt 1 with 0x7800
    // although its scan code is 0x02.
    int code;
};

// Rows are checked independently, so their order is free. The mixed modifiers pin down precedence:
// Shift undoes Caps Lock on a letter (0x1E61 again) and Num Lock on the keypad (KeyHome again),
// Ctrl wins over both locks, and Caps Lock leaves digits alone, as in 0x0635.
const KeyCase keyCases[] = {
    // The keys the toolkit acts on.
    {"F9", 0x43, false, none, KeyF9},
    {"F10", 0x44, false, none, KeyF10},
    {"Enter", 0x1C, false, none, KeyEnter},
    {"Esc", 0x01, false, none, KeyEsc},
    {"Backspace", 0x0E, false, none, KeyBackspace},
    {"Del", 0x53, true, none, KeyDelete},
    {"Ins", 0x52, true, none, KeyInsert},
    {"Home", 0x47, true, none, KeyHome},
    {"End", 0x4F, true, none, KeyEnd},
    {"Left", 0x4B, true, none, KeyLeft},
    {"Right", 0x4D, true, none, KeyRight},
    // Letters with each modifier, Caps Lock swapping the case.
    {"a", 0x1E, false, none, 0x1E61},
    {"Shift a", 0x1E, false, shift, 0x1E41},
    {"Ctrl a", 0x1E, false, ctrl, 0x1E01},
    {"Alt a", 0x1E, false, alt, 0x1E00},
    {"q", 0x10, false, none, 0x1071},
    {"p", 0x19, false, none, 0x1970},
    {"l", 0x26, false, none, 0x266C},
    {"Ctrl z", 0x2C, false, ctrl, 0x2C1A},
    {"m", 0x32, false, none, 0x326D},
    {"Caps a", 0x1E, false, caps, 0x1E41},
    {"Caps Shift a", 0x1E, false, caps | shift, 0x1E61},
    {"Caps Ctrl a", 0x1E, false, caps | ctrl, 0x1E01},
    // Digits.
    {"1", 0x02, false, none, 0x0231},
    {"0", 0x0B, false, none, 0x0B30},
    {"Shift 1", 0x02, false, shift, 0x0221},
    {"Shift 2", 0x03, false, shift, 0x0340},
    {"Shift 6", 0x07, false, shift, 0x075E},
    {"Shift 0", 0x0B, false, shift, 0x0B29},
    {"Ctrl 2", 0x03, false, ctrl, 0x0300},
    {"Ctrl 6", 0x07, false, ctrl, 0x071E},
    {"Alt 1", 0x02, false, alt, 0x7800},
    {"Alt 0", 0x0B, false, alt, 0x8100},
    {"Caps 5", 0x06, false, caps, 0x0635},
    // Punctuation.
    {"-", 0x0C, false, none, 0x0C2D},
    {"Shift =", 0x0D, false, shift, 0x0D2B},
    {"Ctrl -", 0x0C, false, ctrl, 0x0C1F},
    {"Alt =", 0x0D, false, alt, 0x8300},
    {"Shift [", 0x1A, false, shift, 0x1A7B},
    {"Ctrl ]", 0x1B, false, ctrl, 0x1B1D},
    {"Ctrl \\", 0x2B, false, ctrl, 0x2B1C},
    {"Shift ;", 0x27, false, shift, 0x273A},
    {"'", 0x28, false, none, 0x2827},
    {"Shift `", 0x29, false, shift, 0x297E},
    {",", 0x33, false, none, 0x332C},
    {"Shift .", 0x34, false, shift, 0x343E},
    {"Shift /", 0x35, false, shift, 0x353F},
    // The other keys of the typing area.
    {"Ctrl Space", 0x39, false, ctrl, 0x3920},
    {"Alt Space", 0x39, false, alt, 0x3920},
    {"Ctrl Enter", 0x1C, false, ctrl, 0x1C0A},
    {"Ctrl Backspace", 0x0E, false, ctrl, 0x0E7F},
    {"Shift Esc", 0x01, false, shift, KeyEsc},
    {"Tab", 0x0F, false, none, KeyTab},
    {"Shift Tab", 0x0F, false, shift, 0x0F00},
    {"F1", 0x3B, false, none, 0x3B00},
    {"Shift F1", 0x3B, false, shift, 0x5400},
    {"Ctrl F10", 0x44, false, ctrl, 0x6700},
    {"Alt F10", 0x44, false, alt, 0x7100},
    // The grey block: Shift and Num Lock change nothing.
    {"Shift Home", 0x47, true, shift, KeyHome},
    {"Num Up", 0x48, true, num, KeyUp},
    {"Ctrl Home", 0x47, true, ctrl, 0x7700},
    {"Ctrl PgUp", 0x49, true, ctrl, 0x8400},
    {"Ctrl Left", 0x4B, true, ctrl, 0x7300},
    {"Ctrl End", 0x4F, true, ctrl, 0x7500},
    {"Ctrl PgDn", 0x51, true, ctrl, 0x7600},
    {"keypad Enter", 0x1C, true, none, KeyEnter},
    {"keypad /", 0x35, true, none, 0x352F},
    // The keypad, with and without Num Lock; Shift turns it over.
    {"keypad 7", 0x47, false, none, KeyHome},
    {"Num keypad 7", 0x47, false, num, 0x4737},
    {"Num Shift keypad 7", 0x47, false, num | shift, KeyHome},
    {"Shift keypad 7", 0x47, false, shift, 0x4737},
    {"Num keypad 5", 0x4C, false, num, 0x4C35},
    {"Num keypad 0", 0x52, false, num, 0x5230},
    {"keypad 0", 0x52, false, none, KeyInsert},
    {"Num keypad .", 0x53, false, num, 0x532E},
    {"keypad .", 0x53, false, none, KeyDelete},
    {"Ctrl keypad 7", 0x47, false, ctrl | num, 0x7700},
    {"keypad *", 0x37, false, none, 0x372A},
    {"keypad -", 0x4A, false, none, 0x4A2D},
    {"keypad +", 0x4E, false, num, 0x4E2B},
    // Combinations the service never returns.
    {"Ctrl 1", 0x02, false, ctrl, 0},
    {"Ctrl =", 0x0D, false, ctrl, 0},
    {"Alt [", 0x1A, false, alt, 0},
    {"Ctrl ;", 0x27, false, ctrl, 0},
    {"Alt /", 0x35, false, alt, 0},
    {"Alt Enter", 0x1C, false, alt, 0},
    {"Alt Esc", 0x01, false, alt, 0},
    {"Alt Backspace", 0x0E, false, alt, 0},
    {"Ctrl Tab", 0x0F, false, ctrl, 0},
    {"Ctrl Up", 0x48, true, ctrl, 0},
    {"Ctrl Del", 0x53, true, ctrl, 0},
    {"Alt Home", 0x47, true, alt, 0},
    {"Ctrl keypad /", 0x35, true, ctrl, 0},
    {"keypad 5", 0x4C, false, none, 0},
    {"Caps Lock", 0x3A, false, none, 0},
    {"Num Lock", 0x45, false, none, 0},
    {"F11", 0x57, false, none, 0},
    {"no key", 0x00, false, none, 0},
};

// One row for the opposite direction, where only a character is known and the key that types it
// has to be found.
struct CharCase {
    char c;
    // Carries the scan code of the key as well: '!' gives 0x0221, the same as Shift 1 in the table
    // above.
    int code;
};

// Carriage return and line feed both stand for Enter. The last three rows, a control character
// with no key of its own here, DEL and a character beyond ASCII, must give 0.
const CharCase charCases[] = {
    {'a', 0x1E61}, {'A', 0x1E41}, {'z', 0x2C7A}, {'Q', 0x1051}, {'1', 0x0231}, {'0', 0x0B30},
    {'!', 0x0221}, {'@', 0x0340}, {')', 0x0B29}, {'-', 0x0C2D}, {'_', 0x0C5F}, {'+', 0x0D2B},
    {'{', 0x1A7B}, {'|', 0x2B7C}, {':', 0x273A}, {'"', 0x2822}, {'~', 0x297E}, {'<', 0x333C},
    {'.', 0x342E}, {'?', 0x353F}, {' ', 0x3920}, {'\r', KeyEnter}, {'\n', KeyEnter},
    {'\t', KeyTab}, {'\b', KeyBackspace}, {'\x1B', KeyEsc}, {'\x01', 0}, {'\x7F', 0}, {'\xE9', 0},
};

// Checks the way from key to code and the way from character to code against separate tables.
// EXPECT lets the remaining rows run after a mismatch, so one run lists all the wrong ones.
TEST(KeyMap, GivesTheCodesOfTheBiosReadKeyService) {
    for (const KeyCase& k : keyCases)
        EXPECT_EQ(biosKeyCode(k.scan, k.grey, k.modifiers), k.code) << k.key;
    for (const CharCase& c : charCases) {
        // Holds "0x", two hex digits and the terminator, five bytes in all, with room to spare.
        char shown[8];
        // Printed as a number because several of the characters are unprintable. Without the cast,
        // '\xE9' would be negative where char is signed and would come out as FFFFFFE9, cut short
        // by the buffer.
        std::snprintf(shown, sizeof shown, "0x%02X", static_cast<unsigned char>(c.c));
        EXPECT_EQ(biosCodeForChar(c.c), c.code) << "character " << shown;
    }
}

// What both hosts make of a key: the character from the user's layout, the
// scan code from the key's place.
TEST(KeyMap, TakesTheCharacterFromTheLayoutAndTheScanCodeFromThePlace) {
    const struct {
        const char* what;
        // In order: scan code, grey flag, modifiers, a flag set in the rows where Ctrl or Alt acts
        // as a command, then two characters. AltGr+Q carries the Ctrl and Alt bits but leaves that
        // flag clear, so its '@' is kept and the code is 0x1040.
        KeyStroke key;
        // The two halves can come from different keys: 'y' typed at place 0x2C is 0x2C79, and with
        // Ctrl it is 0x2C19, since y is the 25th letter. Characters beyond ASCII use their code
        // page 437 byte, 0x84 for a-umlaut; without a key the scan half is 0, as in 0x0082.
        int code;
    } cases[] = {
        {"y on a German Z key", {0x2C, false, none, false, U'y', U'y'}, 0x2C79},
        {"( from a German Shift+8", {0x09, false, shift, false, U'(', 0}, 0x0928},
        {"a-umlaut", {0x28, false, none, false, U'\u00E4', 0}, 0x2884},
        {"@ from AltGr+Q", {0x10, false, alt | ctrl, false, U'@', U'q'}, 0x1040},
        {"a letter with no code page 437 place", {0x1E, false, none, false, U'\u0105', 0}, 0},
        {"a character without a key of its own", {0, false, none, false, U'\u00E9', 0}, 0x0082},
        {"Ctrl with the layout's letter", {0x2C, false, ctrl, true, U'y', U'y'}, 0x2C19},
        {"Ctrl with a key that has no Ctrl code", {0x27, false, ctrl, true, 0, 0}, 0},
        {"Alt by place", {0x2C, false, alt, true, U'y', U'y'}, 0x2C00},
        {"Ctrl+Alt by place", {0x53, true, ctrl | alt, true, 0, 0}, 0},
        {"Enter types nothing", {0x1C, false, none, false, 0, 0}, 0x1C0D},
        {"Backspace", {0x0E, false, none, false, 0, 0}, 0x0E08},
        {"Ctrl+Backspace", {0x0E, false, ctrl, true, 0, 0}, 0x0E7F},
        {"F1", {0x3B, false, none, false, 0, 0}, 0x3B00},
        {"a grey arrow", {0x4B, true, none, false, 0, 0}, 0x4B00},
        {"a dead key", {0x29, false, none, false, 0, 0}, 0},
        {"keypad 7 with Num Lock", {0x47, false, num, false, U'7', 0}, 0x4737},
        {"keypad 7 without", {0x47, false, none, false, 0, 0}, 0x4700},
        {"space", {0x39, false, none, false, U' ', 0}, 0x3920},
    };
    // Having no character does not by itself mean no code: Enter still gets 0x1C0D from its place,
    // while the dead key gives 0.
    for (const auto& c : cases) EXPECT_EQ(biosCodeOf(c.key), c.code) << c.what;
}

}  // namespace
