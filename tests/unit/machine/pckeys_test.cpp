// The key positions against the set-1 scan codes of the PC keyboard, looked
// up both ways a host knows a key: by HID usage and by position name.
#include <gtest/gtest.h>

#include <string>

#include "pckeys.h"

namespace {

using machine::PcKey;
using machine::pcKeyNamed;
using machine::pcKeyOfUsage;

struct Position {
    const char* name;
    int usage;
    int scan;
    bool grey;
};

const Position positions[] = {
    {"Escape", 0x29, 0x01, false},     {"Digit1", 0x1E, 0x02, false},
    {"Digit9", 0x26, 0x0A, false},     {"Digit0", 0x27, 0x0B, false},
    {"Minus", 0x2D, 0x0C, false},      {"Equal", 0x2E, 0x0D, false},
    {"Backspace", 0x2A, 0x0E, false},  {"Tab", 0x2B, 0x0F, false},
    {"BracketLeft", 0x2F, 0x1A, false}, {"BracketRight", 0x30, 0x1B, false},
    {"Enter", 0x28, 0x1C, false},      {"Semicolon", 0x33, 0x27, false},
    {"Quote", 0x34, 0x28, false},      {"Backquote", 0x35, 0x29, false},
    {"Backslash", 0x31, 0x2B, false},  {"Comma", 0x36, 0x33, false},
    {"Period", 0x37, 0x34, false},     {"Slash", 0x38, 0x35, false},
    {"NumpadMultiply", 0x55, 0x37, false}, {"Space", 0x2C, 0x39, false},
    {"F1", 0x3A, 0x3B, false},         {"F9", 0x42, 0x43, false},
    {"F10", 0x43, 0x44, false},
    {"Home", 0x4A, 0x47, true},        {"ArrowUp", 0x52, 0x48, true},
    {"PageUp", 0x4B, 0x49, true},      {"NumpadSubtract", 0x56, 0x4A, false},
    {"ArrowLeft", 0x50, 0x4B, true},   {"Numpad5", 0x5D, 0x4C, false},
    {"ArrowRight", 0x4F, 0x4D, true},  {"NumpadAdd", 0x57, 0x4E, false},
    {"End", 0x4D, 0x4F, true},         {"ArrowDown", 0x51, 0x50, true},
    {"PageDown", 0x4E, 0x51, true},    {"Insert", 0x49, 0x52, true},
    {"Delete", 0x4C, 0x53, true},
    // The keypad's cursor keys are the grey keys' codes, but not grey.
    {"Numpad7", 0x5F, 0x47, false},    {"Numpad8", 0x60, 0x48, false},
    {"Numpad9", 0x61, 0x49, false},    {"Numpad4", 0x5C, 0x4B, false},
    {"Numpad6", 0x5E, 0x4D, false},    {"Numpad1", 0x59, 0x4F, false},
    {"Numpad2", 0x5A, 0x50, false},    {"Numpad3", 0x5B, 0x51, false},
    {"Numpad0", 0x62, 0x52, false},    {"NumpadDecimal", 0x63, 0x53, false},
    // Grey twins of typing keys.
    {"NumpadEnter", 0x58, 0x1C, true}, {"NumpadDivide", 0x54, 0x35, true},
    // The ISO key left of Z.
    {"IntlBackslash", 0x64, 0x56, false},
};

TEST(PcKeys, PositionsByNameAndByUsage) {
    for (const Position& p : positions) {
        SCOPED_TRACE(p.name);
        const PcKey byName = pcKeyNamed(p.name), byUsage = pcKeyOfUsage(p.usage);
        EXPECT_EQ(byName.scan, p.scan);
        EXPECT_EQ(byName.grey, p.grey);
        EXPECT_EQ(byUsage.scan, p.scan);
        EXPECT_EQ(byUsage.grey, p.grey);
    }
}

// HID numbers the letters alphabetically from 4, the PC by their rows.
TEST(PcKeys, LettersByRow) {
    const struct { const char* row; int firstScan; } rows[] = {
        {"QWERTYUIOP", 0x10}, {"ASDFGHJKL", 0x1E}, {"ZXCVBNM", 0x2C}};
    int seen = 0;
    for (const auto& r : rows)
        for (int i = 0; r.row[i]; ++i, ++seen) {
            const char letter = r.row[i];
            SCOPED_TRACE(std::string(1, letter));
            const PcKey byName = pcKeyNamed(("Key" + std::string(1, letter)).c_str());
            const PcKey byUsage = pcKeyOfUsage(0x04 + (letter - 'A'));
            EXPECT_EQ(byName.scan, r.firstScan + i);
            EXPECT_EQ(byUsage.scan, r.firstScan + i);
            EXPECT_FALSE(byName.grey || byUsage.grey);
        }
    EXPECT_EQ(seen, 26);
}

// Keys the read-key service has no code for, and names of no key, are no PC
// key at all: a host pushes nothing for them.
TEST(PcKeys, NoKey) {
    for (const char* name : {"F11", "F12", "ShiftLeft", "ControlRight", "CapsLock", "NumLock",
                             "keyA", "Key", "", "Backslash "})
        EXPECT_EQ(pcKeyNamed(name).scan, 0) << name;
    for (int usage : {0x00, 0x03, 0x39, 0x44, 0x45, 0x53, 0xE0, 0xE1, 0xFF, -1})
        EXPECT_EQ(pcKeyOfUsage(usage).scan, 0) << usage;
    // The ISO key left of Enter has the position of the US backslash.
    EXPECT_EQ(pcKeyOfUsage(0x32).scan, 0x2B);
}

}  // namespace
