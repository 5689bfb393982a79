// Names and arguments as messages show them: what would work a terminal or
// split a line is escaped, all else stays as the user wrote it.
#include "cshown.h"

#include <gtest/gtest.h>

namespace {

TEST(Shown, EscapesWhatWouldWorkTheTerminalAndNothingElse) {
    struct Case {
        const char* text;
        const char* shown;
        const char* inQuotes;  // with "'" for the quotes of a plain text
    } cases[] = {
        {"cars/x.car", "cars/x.car", "'cars/x.car'"},
        {"b\xC3\xA4r \xE6\x97\xA5.car", "b\xC3\xA4r \xE6\x97\xA5.car", "'b\xC3\xA4r \xE6\x97\xA5.car'"},
        {"a \"b\" \\c", "a \"b\" \\c", "'a \"b\" \\c'"},  // quotes of its own need nothing
        {"", "", "''"},
        {"\x1B[2J", "\"\\x1B[2J\"", "\"\\x1B[2J\""},
        {"evil\x1B]0;PWNED\a", "\"evil\\x1B]0;PWNED\\x07\"", "\"evil\\x1B]0;PWNED\\x07\""},
        {"two\nlines", "\"two\\x0Alines\"", "\"two\\x0Alines\""},
        {"tab\t\r", "\"tab\\x09\\x0D\"", "\"tab\\x09\\x0D\""},
        {"del\x7F", "\"del\\x7F\"", "\"del\\x7F\""},
        // C1 controls in UTF-8: CSI, U+009B, is ESC [ to many terminals.
        {"csi\xC2\x9B" "2J", "\"csi\\xC2\\x9B2J\"", "\"csi\\xC2\\x9B2J\""},
        {"\xC2\x80\xC2\x9F\xC2\xA0", "\"\\xC2\\x80\\xC2\\x9F\xC2\xA0\"", "\"\\xC2\\x80\\xC2\\x9F\xC2\xA0\""},
        // What is not UTF-8, overlong forms too, byte by byte.
        {"a\xC0\xAF" "b", "\"a\\xC0\\xAFb\"", "\"a\\xC0\\xAFb\""},
        {"cut\xE2\x82", "\"cut\\xE2\\x82\"", "\"cut\\xE2\\x82\""},
        // Once quoted, its own quotes and backslashes are escaped too.
        {"\x1B\"\\", "\"\\x1B\\\"\\\\\"", "\"\\x1B\\\"\\\\\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(c.text), c.shown) << c.text;
        EXPECT_EQ(shown(c.text, "'"), c.inQuotes) << c.text;
    }
}

TEST(Shown, TellsTheFirstTroubleOfAText) {
    struct Case {
        const char* text;
        TextTrouble trouble;
    } cases[] = {
        {"plain.car", TextTrouble::None},
        {"b\xC3\xA4r", TextTrouble::None},
        {"a\x1B", TextTrouble::ControlCharacter},
        {"a\xC2\x9B", TextTrouble::ControlCharacter},
        {"a\xC0\xAF", TextTrouble::NotUtf8},
        {"\xFF\x1B", TextTrouble::NotUtf8},
        {"\x1B\xFF", TextTrouble::ControlCharacter},
    };
    for (const Case& c : cases) EXPECT_EQ(textTrouble(c.text), c.trouble) << c.text;
}

}  // namespace
