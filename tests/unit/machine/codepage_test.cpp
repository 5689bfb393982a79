#include "codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, EveryByteStandsForOneCharacterAndBack) {
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t c = machine::unicodeFromCp437(static_cast<unsigned char>(byte));
        EXPECT_EQ(machine::cp437FromUnicode(c), byte) << std::hex << byte;
    }
}

TEST(CodePage, KnowsTheLettersOfItsCountriesAndNothingElse) {
    struct Case {
        char32_t unicode;
        int byte;
    } cases[] = {
        {U'A', 'A'}, {U'~', '~'}, {U'\u00E4', 0x84}, {U'\u00C4', 0x8E}, {U'\u00F6', 0x94},
        {U'\u00FC', 0x81}, {U'\u00DF', 0xE1}, {U'\u00E9', 0x82}, {U'\u00F1', 0xA4}, {U'\u00A3', 0x9C},
        {U'\u20AC', 0}, {U'\u00E3', 0}, {U'\u0142', 0},  // the euro, a-tilde, l-stroke: none
    };
    for (const Case& c : cases) EXPECT_EQ(machine::cp437FromUnicode(c.unicode), c.byte) << std::hex << c.unicode;
}

TEST(CodePage, ReadsTheFirstCharacterOfUtf8) {
    struct Case {
        const char* text;
        char32_t first;
        std::size_t length;
    } cases[] = {
        {"a", U'a', 1},
        {"\xC3\xA4x", U'\u00E4', 2},
        {"\xE2\x82\xAC", U'\u20AC', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"\xC3", U'\uFFFD', 1},   // cut short
        {"\xA4x", U'\uFFFD', 1},  // no lead byte
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        std::size_t length = 99;
        EXPECT_EQ(machine::firstUtf8(c.text, length), c.first) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
    }
}

}  // namespace
