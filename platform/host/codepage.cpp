/*
 * Converts text between code page 437 and Unicode, with one table serving both directions for the
 * upper 128 characters; values below 0x80 pass unchanged. Towards UTF-8 each byte has a character,
 * so nothing is refused. From UTF-8, firstUtf8 cuts off one character at a time, and one without a
 * usable byte is replaced or empties the whole result.
 */
#include "codepage.h"

#include "utf8.h"

namespace machine {

namespace {

// The upper half of code page 437, 0x80 to 0xFF.
const char32_t upperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Three bytes are enough because the table's largest value is 0x25A0; there is no form here for
// 0x10000 and above. For example, 0x00E9 becomes C3 A9 and 0x2591 becomes E2 96 91.
void appendUtf8(std::string& aOut, char32_t aChar) {
    if (aChar < 0x80) {
        aOut += char(aChar);
    } else if (aChar < 0x800) {
        aOut += char(0xC0 | (aChar >> 6));
        aOut += char(0x80 | (aChar & 0x3F));
    } else {
        aOut += char(0xE0 | (aChar >> 12));
        aOut += char(0x80 | ((aChar >> 6) & 0x3F));
        aOut += char(0x80 | (aChar & 0x3F));
    }
}

}  // namespace

unsigned char cp437FromUnicode(char32_t aChar) {
    if (aChar < 0x80) return static_cast<unsigned char>(aChar);
    for (int i = 0; i < 128; ++i)
        if (upperHalf[i] == aChar) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

char32_t unicodeFromCp437(unsigned char aByte) { return aByte < 0x80 ? aByte : upperHalf[aByte - 0x80]; }

std::string utf8FromCp437(const std::string& aText) {
    std::string out;
    for (unsigned char byte : aText) appendUtf8(out, unicodeFromCp437(byte));
    return out;
}

namespace {

// Each character the code page has as its byte; any other, a control
// character and a byte that starts no character as aMissing, or, where
// aMissing is 0, the whole text as nothing.
std::string cp437FromUtf8(const std::string& aText, char aMissing) {
    std::string out;
    // The text left is never empty here, so length is at least 1 and the loop advances. A bad byte
    // counts alone: C0 AF gives two replacements.
    for (std::size_t at = 0, length = 0; at < aText.size(); at += length) {
        const char32_t c = firstUtf8(std::string_view(aText).substr(at), length);
        // Control characters are sorted out first, since cp437FromUnicode would hand those below
        // 0x80 back as valid bytes. notUtf8 is not in the table, so it yields 0 too.
        const unsigned char byte = isControl(c) ? 0 : cp437FromUnicode(c);
        if (!byte && !aMissing) return "";
        out += byte ? char(byte) : aMissing;
    }
    return out;
}

}  // namespace

// The second argument selects the helper above, so this does not call itself.
std::string cp437FromUtf8(const std::string& aText) { return cp437FromUtf8(aText, '?'); }
std::string cp437NameFromUtf8(const std::string& aText) { return cp437FromUtf8(aText, 0); }

}  // namespace machine
