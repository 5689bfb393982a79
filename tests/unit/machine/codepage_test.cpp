#include "codepage.h"
#include "utf8.h"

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

TEST(CodePage, ShowsAHostNameInTheCodePageAndAQuestionMarkForTheRest) {
    struct Case {
        const char* utf8;
        const char* cp437;
    } cases[] = {
        {"car00", "car00"},
        {"b\xC3\xA4r", "b\x84r"},                    // the letter the code page has
        {"\xE2\x82\xAC" "5", "?5"},                  // the euro, which it lacks
        {"\xF0\x9F\x98\x80!", "?!"},                  // one character, four bytes, one mark
        {"\x1B[2J\x7F", "?[2J?"},                      // control characters
        {"a\xC3", "a?"},                               // cut short
        {"\xA4\xA4", "??"},                            // no lead byte
    };
    for (const Case& c : cases) EXPECT_EQ(machine::cp437FromUtf8(c.utf8), c.cp437) << c.utf8;
}

TEST(Utf8, ReadsTheFirstCharacterStrictly) {
    const char32_t no = machine::notUtf8;
    struct Case {
        const char* text;
        char32_t first;
        std::size_t length;
    } cases[] = {
        {"a", U'a', 1},
        {"\xC3\xA4x", U'\u00E4', 2},
        {"\xE2\x82\xAC", U'\u20AC', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},  // the last character there is
        {"\xEF\xBF\xBD", U'\uFFFD', 3},         // the replacement character itself
        {"", 0, 0},
        {"\xC3", no, 1},   // cut short
        {"\xA4x", no, 1},  // no lead byte
        // Only the shortest form of a character is that character: an
        // overlong "/", "\\" or "." is none of them.
        {"\xC0\xAF", no, 1},
        {"\xC1\x9C", no, 1},
        {"\xE0\x80\xAE", no, 1},
        {"\xF0\x80\x80\xAF", no, 1},
        {"\xE0\x9F\xBF", no, 1},      // U+07FF in three bytes
        {"\xED\xA0\x80", no, 1},      // a surrogate, U+D800
        {"\xED\xBF\xBF", no, 1},      // and U+DFFF
        {"\xF4\x90\x80\x80", no, 1},  // U+110000, past the end of Unicode
        // Lead bytes that begin nothing.
        {"\xF5\x80\x80\x80", no, 1},
        {"\xF8\x80\x80\xAF", no, 1},
        {"\xFC\x80\x80\x80\x80\xAF", no, 1},
        {"\xFF\xAF", no, 1},
    };
    for (const Case& c : cases) {
        std::size_t length = 99;
        EXPECT_EQ(machine::firstUtf8(c.text, length), c.first) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
    }
}

}  // namespace
